/*
 * Finds problems in a level that can still parse and build. The content checks first record which
 * cells are filled and where tile tops are; the elevator and tool checks then read those records,
 * so the filling pass has to precede them. The text check chains parsing, the content checks, a
 * search for placeholder kinds and a real build, and only a failed parse ends it early.
 */
#include "game/flow/level_checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/scene/scene.h"
#include "game/flow/level_builder.h"
#include "game/flow/level_parser.h"

namespace game::flow {
namespace {

constexpr const char* START_TILE_KIND = "StartTile";
constexpr const char* ELEVATOR_TILE_KIND = "ElevatorTile";

using Cell = std::tuple<int, int, int>;

// Maps and sets need an ordering, which glm vectors lack and a tuple provides.
Cell ToCell(const glm::ivec3& position) {
  return {position.x, position.y, position.z};
}

std::string Describe(const glm::ivec3& position) {
  return std::to_string(position.x) + " " + std::to_string(position.y) + " " + std::to_string(position.z);
}

// The first assignment of the name counts; the fallback stands in for a field the file leaves out.
int IntField(const TileDescription& tile, const std::string& name, int fallback) {
  for (const FieldAssignment& field : tile.fields) {
    if (field.name == name) return field.value.integer;
  }
  return fallback;
}

// A height below 1 counts as 1, so a tile fills at least its own cell.
int TileHeight(const TileDescription& tile) {
  return std::max(IntField(tile, "tileHeight", 1), 1);
}

// `what` is the tile's kind or the word "tool"; the elevator check compares against that word, so
// it must match the one passed for tools.
struct Occupant {
  std::string what;
  int line = 0;
};

}  // namespace

std::vector<LevelError> CheckLevelContent(const LevelDescription& level) {
  std::vector<LevelError> errors;
  auto error = [&](int line, std::string message) {
    errors.push_back({level.file, line, std::move(message)});
  };

  if (!level.hasLevelInfo) {
    error(1,
          "the level has no 'level' line: every level needs one for its LevelInfo (even a bare 'level "
          "colorsPreset=0')");
  }

  const bool hasStart = std::any_of(level.tiles.begin(), level.tiles.end(),
                                    [](const TileDescription& tile) { return tile.kind == START_TILE_KIND; });
  if (!hasStart) error(1, "the level has no StartTile: Zimbor has nowhere to start");

  const TileDescription* firstStart = nullptr;
  for (const TileDescription& tile : level.tiles) {
    if (tile.kind != START_TILE_KIND) continue;
    if (!firstStart) {
      firstStart = &tile;
      continue;
    }
    error(tile.line, "a second StartTile (the first is on line " + std::to_string(firstStart->line) +
                         "): Zimbor starts on one tile");
  }

  // Every cell a tile or a tool fills, with the first thing that filled it.
  std::map<Cell, Occupant> cells;
  std::set<Cell> tileTops;  // the cell right above each tile, where a tool can rest
  // The first thing to claim a cell keeps it; a later one is reported and gets false.
  auto occupy = [&](const glm::ivec3& position, const std::string& what, int line) {
    const auto [found, inserted] = cells.try_emplace(ToCell(position), Occupant{what, line});
    if (inserted) return true;
    error(line, what + " overlaps the " + found->second.what + " of line " +
                    std::to_string(found->second.line) + " at " + Describe(position));
    return false;
  };
  for (const TileDescription& tile : level.tiles) {
    const int height = TileHeight(tile);
    // A tile at y 0 with height 2 fills y 0 and 1, and its top cell is y 2. A tall tile is
    // reported once for each cell that is already taken.
    for (int layer = 0; layer < height; ++layer) {
      occupy(tile.position + glm::ivec3(0, layer, 0), tile.kind, tile.line);
    }
    tileTops.insert(ToCell(tile.position + glm::ivec3(0, height, 0)));
  }
  std::set<Cell> toolCells;
  std::set<const ToolDescription*> misplaced;  // already reported as overlapping
  for (const ToolDescription& tool : level.tools) {
    if (!occupy(tool.position, "tool", tool.line)) misplaced.insert(&tool);
    // Added even when the tool overlaps something, so tools stacked above it can still trace their
    // support through it.
    toolCells.insert(ToCell(tool.position));
  }

  // An elevator's base travels from minElevation to maxElevation: a tile in a cell on the way would end
  // up inside it (tools resting on it ride along).
  for (const TileDescription& tile : level.tiles) {
    if (tile.kind != ELEVATOR_TILE_KIND) continue;
    const int height = TileHeight(tile);
    const int lowest = IntField(tile, "minElevation", 0);
    // The elevations are levels of the base in the grid, not offsets from the tile, so the body's
    // remaining layers are added to the highest. With height 2 and maxElevation 3 the top layer
    // reached is 3 + 2 - 1 = 4.
    const int highest = IntField(tile, "maxElevation", 1) + height - 1;
    for (int layer = lowest; layer <= highest; ++layer) {
      // The elevator's own cells are in the map too and would otherwise be reported as obstacles.
      if (layer >= tile.position.y && layer < tile.position.y + height) continue;
      const glm::ivec3 cell(tile.position.x, layer, tile.position.z);
      const auto found = cells.find(ToCell(cell));
      if (found == cells.end() || found->second.what == "tool") continue;
      // The problem is placed on the obstacle's line, with the elevator's line in the message.
      error(found->second.line, "the " + found->second.what + " at " + Describe(cell) +
                                    " lies in the travel of the ElevatorTile of line " +
                                    std::to_string(tile.line));
    }
  }

  // Like the game's search below a tool: down through tools until a tile or nothing. A stack written on
  // one line is reported once, at its bottom tool.
  std::set<Cell> reportedStacks;  // line, x, z
  for (const ToolDescription& tool : level.tools) {
    if (misplaced.contains(&tool)) continue;
    glm::ivec3 cell = tool.position;
    bool supported = false;
    // Tools at y 3, 2 and 1 over a tile whose top cell is y 1: the search from 3 passes 2 and ends
    // supported at 1. Each step down needs another tool in the cell below, so the loop ends.
    while (true) {
      if (tileTops.contains(ToCell(cell))) {
        supported = true;
        break;
      }
      cell.y -= 1;
      if (!toolCells.contains(ToCell(cell))) break;
    }
    if (supported) continue;
    // The key includes the line, so tools in the same column written on different lines are
    // reported separately.
    if (!reportedStacks.insert({tool.line, tool.position.x, tool.position.z}).second) continue;
    error(tool.line, "the tool at " + Describe(tool.position) +
                         " has no tile below it: a tool rests on the top of a tile or on another tool");
  }

  // Stable, so problems on one line keep the order in which the checks found them.
  std::stable_sort(errors.begin(), errors.end(),
                   [](const LevelError& a, const LevelError& b) { return a.line < b.line; });
  return errors;
}

std::vector<LevelError> CheckLevelText(std::string_view text, const std::string& file,
                                       const TileKindRegistry& registry) {
  ParsedLevel parsed = ParseLevel(text, file, registry);
  // After a failed parse the description may be incomplete, and checking it would add misleading
  // problems.
  if (!parsed.IsValid()) return std::move(parsed.errors);
  std::vector<LevelError> errors = CheckLevelContent(parsed.level);
  for (const TileDescription& tile : parsed.level.tiles) {
    const TileKind* kind = registry.Find(tile.kind);
    // A null kind is passed over here because the build below reports it.
    if (kind && kind->placeholder)
      errors.push_back({file, tile.line, tile.kind + " has no behaviour yet: it plays as a plain tile"});
  }
  // Built for real, so whatever the game would meet when loading it is met here first.
  engine::scene::Scene scene;
  // The scene is local, so everything built for the check goes away on return.
  engine::scene::Unit& unit = scene.CreateUnit("LevelCheck");
  for (LevelError& error : BuildLevel(parsed.level, unit, registry)) errors.push_back(std::move(error));
  return errors;
}

}  // namespace game::flow
