// A level's board in words a test or a tool can check without pictures: Zimbor, every tile's kind,
// cell and state, every tool, and one hash of it all. The report holds whole cells, axes, flags and
// names only, never a raw float, timing or an address, so the native and the browser builds give the
// same hash for the same level and moves, and any change in how a run ends changes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::player {
class Zimbor;
}

namespace game::flow {

class GameController;

// Zimbor's cell, his turn (each Euler angle snapped to a quarter), the tile he is on and his tool.
nlohmann::ordered_json DescribeZimbor(const player::Zimbor& zimbor);

// {"tiles": [...], "tools": [...]}. Tiles come in the level's order, each with its "kind", its "cell"
// (null once it has left the board), whether it is "active", and what its kind reports of its own state
// (TileKind::report: "pressed", "lit" and "color", "filled", "fallen" ...). Tools each have their
// "color", their "cell" and whether Zimbor "carried" them, sorted so that how the scene keeps them
// does not matter.
nlohmann::ordered_json DescribeBoard(const GameController& controller);

// The hash of how the level stands: whether it is completed, Zimbor's cell, the axes his top and right
// faces point along and his tool, and the board as DescribeBoard gives it; FNV-1a 64 over that as
// compact JSON, in 16 hex digits.
std::string HashLevelState(const GameController& controller, bool completed);

// FNV-1a 64 of the text, as 16 lowercase hex digits.
std::string HashText(std::string_view text);

}  // namespace game::flow
