// The colliders through which the board's ray casts find tiles and tools: a tile's box covers its
// cells, one cell wide and tileHeight cells high from its base level up; a tool's box is its one cell.
// The level loader attaches them once a tile's or tool's authored fields are set.
#pragma once

#include "engine/physics/box_collider.h"

namespace game::board {

class Tile;
class Tool;

// On the tile layer; reuses a collider already on the object.
engine::physics::BoxCollider& AttachTileCollider(Tile& tile);
// On the tool layer; reuses a collider already on the object.
engine::physics::BoxCollider& AttachToolCollider(Tool& tool);

}  // namespace game::board
