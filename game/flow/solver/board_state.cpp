#include "game/flow/solver/board_state.h"

#include <algorithm>
#include <array>
#include <sstream>

#include <glm/glm.hpp>

#include "engine/scene/transform.h"
#include "game/animation/grid_rounding.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/flow/game_controller.h"
#include "game/player/zimbor.h"

namespace game::flow::solver {

using board::Tile;
using board::Tool;

namespace {

// The board's cell of a position: every coordinate rounded the board's way.
glm::ivec3 CellOf(const glm::vec3& position) {
  return {static_cast<int>(animation::RoundHalfToEven(position.x)),
          static_cast<int>(animation::RoundHalfToEven(position.y)),
          static_cast<int>(animation::RoundHalfToEven(position.z))};
}

// Which of the six axis directions a unit vector is closest to: 0..5 for +x, -x, +y, -y, +z, -z.
std::int32_t AxisOf(const glm::vec3& vector) {
  const glm::vec3 magnitude = glm::abs(vector);
  if (magnitude.x >= magnitude.y && magnitude.x >= magnitude.z) return vector.x >= 0.0f ? 0 : 1;
  if (magnitude.y >= magnitude.z) return vector.y >= 0.0f ? 2 : 3;
  return vector.z >= 0.0f ? 4 : 5;
}

void PushCell(std::vector<std::int32_t>& values, const glm::ivec3& cell) {
  values.push_back(cell.x);
  values.push_back(cell.y);
  values.push_back(cell.z);
}

// FNV-1a over the numbers' bytes: cheap, and good enough to spread states over a hash table.
std::uint64_t HashValues(const std::vector<std::int32_t>& values) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const std::int32_t value : values) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= bits & 0xffu;
      hash *= 1099511628211ull;
      bits >>= 8;
    }
  }
  return hash;
}

}  // namespace

std::string BoardState::Describe() const {
  std::ostringstream out;
  auto group = [&](const char* name, std::size_t begin, std::size_t end) {
    out << name << ':';
    for (std::size_t i = begin; i < end && i < _values.size(); ++i) out << ' ' << _values[i];
    out << '\n';
  };
  group("zimbor", 0, _toolsStart);
  group("tools", _toolsStart, _tilesStart);
  group("tiles", _tilesStart, _values.size());
  return out.str();
}

void BoardStateReader::Bind(const GameController& controller) {
  _controller = &controller;
  _tiles.clear();
  _tools.clear();
  std::vector<const Tool*> namedTools;
  _toolsMayAppear = false;
  for (Tile* tile : controller.GetTiles()) {
    if (const Tool* named = tile->GetToolAskedForByName()) namedTools.push_back(named);
    _toolsMayAppear = _toolsMayAppear || tile->MakesTools();
    _tiles.push_back(tile);
  }
  for (Tool* tool : controller.GetTools()) {
    const auto named = std::find(namedTools.begin(), namedTools.end(), tool);
    const auto identity =
        named == namedTools.end() ? 0 : static_cast<std::int32_t>(named - namedTools.begin()) + 1;
    _tools.push_back({engine::WeakRef<Tool>(tool), identity});
  }
}

BoardState BoardStateReader::Capture() const {
  BoardState state;
  std::vector<std::int32_t>& values = state._values;
  values.reserve(8 + _tools.size() * 6 + _tiles.size() * 6);
  CaptureZimbor(values);
  state._toolsStart = values.size();
  CaptureTools(values);
  state._tilesStart = values.size();
  for (const Tile* tile : _tiles) CaptureTile(*tile, values);
  state._hash = HashValues(values);
  return state;
}

bool BoardStateReader::IsAtRest() const {
  return std::none_of(_tiles.begin(), _tiles.end(), [](const Tile* tile) { return tile->IsSettling(); });
}

void BoardStateReader::CaptureZimbor(std::vector<std::int32_t>& values) const {
  const player::Zimbor* zimbor = _controller ? _controller->GetZimbor() : nullptr;
  if (!zimbor) {
    values.push_back(0);
    return;
  }
  values.push_back(1);
  const engine::scene::Transform& transform = zimbor->GetTransform();
  PushCell(values, CellOf(transform.GetPosition()));
  // Where the cube's own up and right axes point: one of its 24 turns.
  values.push_back(_options.includeZimborOrientation ? AxisOf(transform.Up()) * 6 + AxisOf(transform.Right())
                                                     : 0);
  values.push_back(zimbor->HasTool() ? 1 + static_cast<std::int32_t>(zimbor->GetToolDirection()) : 0);
  values.push_back(zimbor->IsLevelCompleted() ? 1 : 0);
}

void BoardStateReader::CaptureTools(std::vector<std::int32_t>& values) const {
  const player::Zimbor* zimbor = _controller ? _controller->GetZimbor() : nullptr;
  // Tools of one colour are interchangeable: sorted, two of them swapping places is the same board.
  std::vector<std::array<std::int32_t, 6>> tools;
  tools.reserve(_tools.size());
  std::vector<ToolEntry> current;
  if (_toolsMayAppear && _controller) {
    // Built tools are like any other of their colour; the named ones stay told apart.
    for (Tool* tool : _controller->GetTools()) {
      const auto bound = std::find_if(_tools.begin(), _tools.end(),
                                      [tool](const ToolEntry& entry) { return entry.tool.Get() == tool; });
      current.push_back({engine::WeakRef<Tool>(tool), bound == _tools.end() ? 0 : bound->identity});
    }
  }
  for (const ToolEntry& entry : _toolsMayAppear ? current : _tools) {
    const Tool* tool = entry.tool.Get();
    if (!tool) continue;
    const glm::ivec3 cell = CellOf(tool->GetTransform().GetPosition());
    const bool carried = zimbor && zimbor->GetTool() == tool;
    tools.push_back({static_cast<std::int32_t>(tool->toolColor), entry.identity, carried ? 1 : 0, cell.x,
                     cell.y, cell.z});
  }
  std::sort(tools.begin(), tools.end());
  values.push_back(static_cast<std::int32_t>(tools.size()));
  for (const auto& tool : tools) values.insert(values.end(), tool.begin(), tool.end());
}

void BoardStateReader::CaptureTile(const Tile& tile, std::vector<std::int32_t>& values) const {
  const bool counted = _options.includeArrows || !tile.IsSolverStateCosmetic();
  values.push_back(counted ? tile.GetSolverState() : 0);
  values.push_back((tile.IsActive() ? 1 : 0) | (tile.IsPermanentlyActive() ? 2 : 0) |
                   (tile.GetActiveInputsCount() << 2));
  // Tiles that move (a sinking tool button now; lifts and platforms later) are where they rest; a
  // fallen tile is gone, wherever its fall has taken it.
  PushCell(values, tile.HasLeftBoard() ? glm::ivec3(0) : CellOf(tile.GetPosition()));
}

}  // namespace game::flow::solver
