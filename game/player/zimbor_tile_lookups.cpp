// Zimbor's ray casts against the tile colliders: the tile just below a point, and the tile of a column
// that reaches a given level. They find where a carried tool hangs or comes to rest.
#include <span>

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/player/zimbor.h"

namespace game::player {

using board::Tile;
using engine::physics::Ray;
using engine::physics::RaycastHit;

namespace {

constexpr glm::vec3 DOWN{0.0f, -1.0f, 0.0f};
constexpr float JUST_BELOW_RAY_LENGTH = 1.0f;
// A column is searched from 20 layers above the point to 20 below it.
constexpr float COLUMN_RAY_HALF_LENGTH = 20.0f;

Tile* TileOf(const RaycastHit& hit) {
  return hit.collider ? hit.collider->GetObject().GetBehaviour<Tile>() : nullptr;
}

}  // namespace

Tile* Zimbor::FindTileJustBelowPosition(const glm::vec3& position) {
  RaycastHit hit;
  if (!GetScene().GetPhysics().Raycast(Ray{position, DOWN}, JUST_BELOW_RAY_LENGTH, tileLayerMask, hit)) {
    return nullptr;
  }
  return TileOf(hit);
}

Tile* Zimbor::FindTileAtPositionIntersectingTileLevel(const glm::vec3& position, int tileLevel) {
  const Ray ray{position + glm::vec3(0.0f, COLUMN_RAY_HALF_LENGTH, 0.0f), DOWN};
  const int count = GetScene().GetPhysics().RaycastAll(ray, 2.0f * COLUMN_RAY_HALF_LENGTH, tileLayerMask,
                                                       std::span(_raycastResults));
  for (int i = 0; i < count; ++i) {
    Tile* tile = TileOf(_raycastResults[static_cast<std::size_t>(i)]);
    if (tile && tile->IntersectsTileLevel(tileLevel)) return tile;
  }
  return nullptr;
}

Tile* Zimbor::GetTileBelowToolAfterMove(board::TileDirection moveDirection) {
  if (_tileBelowTool) {
    if (Tile* next = _tileBelowTool->GetNeighborIntersectingSameOrOffsetedTileLevel(moveDirection, 1))
      return next;
  }
  if (!_tool) return nullptr;
  const glm::vec3 position =
      _tool->GetTransform().GetPosition() + board::TileDirectionUtils::GetDirectionVector(moveDirection);
  return FindTileAtPositionIntersectingTileLevel(position, _tool->GetEffectiveTileLevel());
}

}  // namespace game::player
