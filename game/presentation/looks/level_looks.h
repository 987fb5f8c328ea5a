// Dresses a level built from its file: every tile gets its kind's model and the parts its kind
// animates, every tool its block. It runs after the level's objects and fields exist and before the
// board's set-up, which makes the kinds' shared material pairs from these looks. The looks of the
// kinds come from whoever knows the kinds (the tile kind registry), so this knows none of them.
#pragma once

#include <functional>

namespace engine::scene {
class Unit;
}

namespace game::board {
class Tile;
}

namespace game::presentation::looks {

class BoardCells;

struct TileLooks {
  // Gives the tile its kind's look.
  std::function<void(board::Tile& tile, const BoardCells& board)> dress;
  // Conductors beside the tile reach out to it.
  std::function<bool(const board::Tile& tile)> joinsConductors;
};

void DressLevel(engine::scene::Unit& unit, const TileLooks& looks);

}  // namespace game::presentation::looks
