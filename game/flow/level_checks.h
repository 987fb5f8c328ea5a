// What `zimbor-cli check` asks of a level beyond what loading needs: every tool rests on a tile (the
// game would only log "Can't find tile for tool" and play on), no two things fill the same cell, at
// most one start tile, and a LevelInfo. Worked out from the description alone, without building.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/flow/level_description.h"
#include "game/flow/tile_kind_registry.h"

namespace game::flow {

std::vector<LevelError> CheckLevelContent(const LevelDescription& level);

// Everything `check` reports for one file: what loading would meet (parse, then a build into a scratch
// scene) and the content checks above; empty for a good level.
std::vector<LevelError> CheckLevelText(std::string_view text, const std::string& file,
                                       const TileKindRegistry& registry = TileKindRegistry::Game());

}  // namespace game::flow
