// Plain floor in place of chosen tiles of a level, before it is built: the way to learn whether a
// level needs a mechanism. The floor keeps what every tile has (its height, fences, whether it can be
// walked on, its label) and loses its kind and the kind's own fields; a reference the other tiles made
// to it that only its kind could answer is dropped, so the level still builds.
#pragma once

#include <vector>

#include "game/flow/level_description.h"
#include "game/flow/tile_kind_registry.h"

namespace game::flow {

// `tiles` are indices into level.tiles; indices out of range are left alone.
void PutFloorInPlaceOf(LevelDescription& level, const std::vector<int>& tiles,
                       const TileKindRegistry& registry);

}  // namespace game::flow
