// The collider layers of the board. Tiles sit on their own layer, so the neighbour search and Zimbor's
// ray casts see only tiles; tools sit on another, which the search for the tile under a tool also sees.
#pragma once

#include "engine/physics/physics_world.h"

namespace game::board {

inline constexpr int TILE_LAYER = 8;
inline constexpr int TOOL_LAYER = 9;
inline constexpr engine::physics::LayerMask TILE_LAYER_MASK = engine::physics::LayerBit(TILE_LAYER);
inline constexpr engine::physics::LayerMask TOOL_LAYER_MASK = engine::physics::LayerBit(TOOL_LAYER);

}  // namespace game::board
