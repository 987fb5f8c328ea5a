/*
 * Switches a path marker from ordinary tile to mere track: one flag, set together with disabling
 * walking and the collider, makes neighbour queries return null and entry checks fail.
 */
#include "game/mechanisms/moving_platform_path_tile.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"

namespace game::mechanisms {

void MovingPlatformPathTile::TakeOffBoard() {
  _isTakenOffBoard = true;
  walkable = false;
  if (auto* collider = GetObject().GetBehaviour<engine::physics::BoxCollider>()) collider->SetEnabled(false);
}

board::Tile::TileList* MovingPlatformPathTile::GetNeighborsForDirection(board::TileDirection worldDirection) {
  return _isTakenOffBoard ? nullptr : Tile::GetNeighborsForDirection(worldDirection);
}

}  // namespace game::mechanisms
