// The state of a level's board at rest, as a flat list of numbers with a hash: where Zimbor stands and
// how it is turned, its tool and the tool's side, where every tool lies, and every tile's own state
// (pressed buttons, lit wires and antennas, filled gaps, fallen volatile tiles, arrows, activity). Two
// boards with equal states allow the same moves with the same outcomes, so the solver searches each
// state once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"

namespace game::board {
class Tile;
class Tool;
}  // namespace game::board

namespace game::player {
class Zimbor;
}

namespace game::flow {
class GameController;
}

namespace game::flow::solver {

class BoardState {
 public:
  BoardState() = default;

  std::uint64_t GetHash() const { return _hash; }
  // Zimbor, then the tools (sorted), then every tile in the level's order.
  const std::vector<std::int32_t>& GetValues() const { return _values; }
  // The numbers grouped by what they describe, one line each (for a person reading a search).
  std::string Describe() const;

  bool operator==(const BoardState& other) const { return _hash == other._hash && _values == other._values; }

 private:
  friend class BoardStateReader;

  std::vector<std::int32_t> _values;
  // Where each group starts in _values: Zimbor, tools, tiles.
  std::size_t _toolsStart = 0;
  std::size_t _tilesStart = 0;
  std::uint64_t _hash = 0;
};

struct BoardStateHash {
  std::size_t operator()(const BoardState& state) const { return static_cast<std::size_t>(state.GetHash()); }
};

// What a state leaves out because it never changes which moves are possible.
struct BoardStateOptions {
  // Zimbor's turn only decides which way its face looks; where its tool sits is kept on its own.
  bool includeZimborOrientation = true;
  // Arrows only light the way; their move count is kept up to the end of their range.
  bool includeArrows = true;
};

// Reads the states of one loaded level. It looks the level's tiles and tools up once, when it is
// bound, so a capture costs no search of the scene; bind it again after every load.
class BoardStateReader {
 public:
  explicit BoardStateReader(BoardStateOptions options = {}) : _options(options) {}

  // Takes the tiles and tools of the controller's loaded level, in the scene's order (the same for
  // every load of the same level).
  void Bind(const GameController& controller);
  BoardState Capture() const;
  // Nothing that a state records is still on its way: no wire is lighting or going dark, every antenna
  // shows what its power says, no gap is swallowing a tool.
  bool IsAtRest() const;

 private:
  struct ToolEntry {
    // A shredded tool is gone: its entry no longer counts.
    engine::WeakRef<board::Tool> tool;
    // Tools a button asks for by name are told apart; all others only by colour.
    std::int32_t identity = 0;
  };

  void CaptureZimbor(std::vector<std::int32_t>& values) const;
  void CaptureTools(std::vector<std::int32_t>& values) const;
  void CaptureTile(const board::Tile& tile, std::vector<std::int32_t>& values) const;

  BoardStateOptions _options;
  const GameController* _controller = nullptr;
  // Each tile adds its own state (Tile::GetSolverState and the queries beside it).
  std::vector<const board::Tile*> _tiles;
  std::vector<ToolEntry> _tools;
  // A tile builds tools: the bound list misses those built since.
  bool _toolsMayAppear = false;
};

}  // namespace game::flow::solver
