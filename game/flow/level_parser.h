// Reads a level file (the format of content/levels/README.md) into a LevelDescription. Every problem
// is reported as "file:line: message" and the parser goes on with the next line, so one run lists all
// the mistakes of a file. Kinds, fields and their value types come from the tile kind registry;
// references by label are checked once the whole file has been read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/flow/level_description.h"
#include "game/flow/tile_kind_registry.h"

namespace game::flow {

struct ParsedLevel {
  LevelDescription level;
  std::vector<LevelError> errors;

  bool IsValid() const { return errors.empty(); }
};

// Limits that keep a damaged file from asking for absurd boards.
inline constexpr int MAX_COORDINATE = 4096;
inline constexpr int MAX_TILE_HEIGHT = 256;
inline constexpr int MAX_TOOL_STACK = 64;

// `file` is only used in messages.
ParsedLevel ParseLevel(std::string_view text, const std::string& file,
                       const TileKindRegistry& registry = TileKindRegistry::Game());

// Every reference by label (fields and wires) names an object of the right sort: a tile, a tool, or a
// tile of the class the field asks for. The parser runs it on what it read; the builder runs it again.
std::vector<LevelError> CheckLevelReferences(const LevelDescription& level,
                                             const TileKindRegistry& registry = TileKindRegistry::Game());

}  // namespace game::flow
