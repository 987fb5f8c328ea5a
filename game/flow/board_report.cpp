/*
 * Describes a level's board as JSON and condenses that JSON into a hash. HashLevelState joins
 * DescribeBoard's result with a shorter account of Zimbor, writes it out as text and passes it to
 * HashText. The JSON type keeps its keys in the order they are added, so adding, renaming or
 * moving a key that reaches the hash changes the hash of every level.
 */
#include "game/flow/board_report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include <glm/glm.hpp>

#include "game/animation/grid_rounding.h"
#include "game/animation/utils.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/flow/game_controller.h"
#include "game/flow/tile_kind_registry.h"
#include "game/player/zimbor.h"

namespace game::flow {

namespace {

using Json = nlohmann::ordered_json;

// Rounds before the cast, because a cast alone would cut 1.9999 down to 1. The int also drops the
// sign of a rounded zero: -0.0001 is reported as 0, not as -0.0, which would be different text and
// so a different hash.
Json Cell(const glm::vec3& position) {
  return {static_cast<int>(animation::RoundHalfToEven(position.x)),
          static_cast<int>(animation::RoundHalfToEven(position.y)),
          static_cast<int>(animation::RoundHalfToEven(position.z))};
}

std::string ToolColorName(board::ToolColor color) {
  return NameOf(ToolColorNames(), color);
}

// The axis a unit vector lies closest to, as "+x", "-y" and so on.
std::string AxisName(const glm::vec3& vector) {
  // Equal magnitudes go to x before y and y before z, so the answer is fixed even for a diagonal
  // vector. The sign comes from the winning component: (0.1, -0.99, 0) gives "-y".
  const glm::vec3 magnitude = glm::abs(vector);
  int axis = 2;
  if (magnitude.x >= magnitude.y && magnitude.x >= magnitude.z) {
    axis = 0;
  } else if (magnitude.y >= magnitude.z) {
    axis = 1;
  }
  return std::string(vector[axis] >= 0.0f ? "+" : "-") + "xyz"[axis];
}

Json DescribeTile(const TileKindRegistry& kinds, const board::Tile& tile) {
  const TileKind* kind = kinds.KindOf(tile);
  Json described;
  // A placeholder kind's tiles are plain tiles.
  described["kind"] = kind ? kind->name : "Tile";
  // Where a fallen tile has got to in its fall is no state of the board.
  described["cell"] = tile.HasLeftBoard() ? Json(nullptr) : Cell(tile.GetPosition());
  described["active"] = tile.IsActive();
  // The kind adds its own keys after the three shared ones; a tile for which KindOf finds nothing
  // keeps just those three.
  if (kind && kind->report) kind->report(tile, described);
  return described;
}

}  // namespace

Json DescribeZimbor(const player::Zimbor& zimbor) {
  const engine::scene::Transform& transform = zimbor.GetTransform();
  Json described;
  described["cell"] = Cell(transform.GetPosition());
  const glm::vec3 euler = transform.GetEulerAngles();
  described["rotation"] = {animation::Utils::SnapAngle(euler.x), animation::Utils::SnapAngle(euler.y),
                           animation::Utils::SnapAngle(euler.z)};
  if (const board::Tile* tile = zimbor.GetCurrentTile()) {
    Json describedTile;
    describedTile["cell"] = Cell(tile->GetTransform().GetPosition());
    describedTile["name"] = tile->GetObject().GetName();
    described["tile"] = describedTile;
  } else {
    described["tile"] = nullptr;
  }
  if (const board::Tool* tool = zimbor.GetTool()) {
    Json carried;
    carried["color"] = ToolColorName(tool->toolColor);
    std::ostringstream direction;
    direction << zimbor.GetToolDirection();
    carried["direction"] = direction.str();
    described["tool"] = carried;
  } else {
    described["tool"] = nullptr;
  }
  return described;
}

Json DescribeBoard(const GameController& controller) {
  const TileKindRegistry& kinds = TileKindRegistry::Game();
  Json tiles = Json::array();
  for (const board::Tile* tile : controller.GetTiles()) tiles.push_back(DescribeTile(kinds, *tile));

  const player::Zimbor* zimbor = controller.GetZimbor();
  std::vector<Json> tools;
  for (const board::Tool* tool : controller.GetTools()) {
    Json described;
    described["color"] = ToolColorName(tool->toolColor);
    described["cell"] = Cell(tool->GetTransform().GetPosition());
    described["carried"] = zimbor && zimbor->GetTool() == tool;
    tools.push_back(std::move(described));
  }
  // Ordering by the written text needs no rule for comparing tools: all have the same keys in the
  // same order, so colour decides first, then the cell. Two tools with equal text are
  // interchangeable in the report.
  std::sort(tools.begin(), tools.end(), [](const Json& a, const Json& b) { return a.dump() < b.dump(); });

  Json board;
  board["tiles"] = std::move(tiles);
  board["tools"] = tools;
  return board;
}

std::string HashLevelState(const GameController& controller, bool completed) {
  Json state;
  state["completed"] = completed;
  // Zimbor's turn as the axes his faces point along: Euler angles of a turned cube are not the same
  // numbers everywhere once two of its axes line up.
  if (const player::Zimbor* zimbor = controller.GetZimbor()) {
    const engine::scene::Transform& transform = zimbor->GetTransform();
    Json described;
    described["cell"] = Cell(transform.GetPosition());
    described["up"] = AxisName(transform.Up());
    described["right"] = AxisName(transform.Right());
    // Only the tool is taken from the full description; its Euler angles stay out of the hash.
    described["tool"] = DescribeZimbor(*zimbor)["tool"];
    state["zimbor"] = std::move(described);
  } else {
    state["zimbor"] = nullptr;
  }
  state["board"] = DescribeBoard(controller);
  return HashText(state.dump());
}

std::string HashText(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC3 would widen to a negative number and flip the
    // upper bits too, so the cast keeps the hash alike on every platform. The multiplication wraps
    // modulo 2^64 by design.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // Sixteen digits and the closing zero; the format pads a small hash with leading zeros.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace game::flow
