// The look of every tile kind. A tile draws its column (tileHeight cells high, from the bottom of its
// base cell to its top) with a renderer on its own object, and the pieces its kind animates (a button's
// cap, a conductor, an antenna and its glow, the goal's glow, an arrow) as the child parts the kind
// adopts at set-up, so the kind's togglers animate exactly what the player sees. Meshes and materials
// are shared per look. Colours the level left at their unauthored white take the palette's.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace game::board {
class Tile;
}

namespace game::presentation::looks {

// The board by cell, for the looks that reach towards their neighbours (conductors).
class BoardCells {
 public:
  BoardCells() = default;
  explicit BoardCells(const std::vector<board::Tile*>& tiles);
  // The tile at column (x, z) whose top layer is topLevel, or nullptr.
  board::Tile* At(int x, int z, int topLevel) const;

 private:
  std::map<std::tuple<int, int, int>, board::Tile*> _byTop;
};

// Gives a tile its kind's model and parts. Parts already given (authored fields, or children of the
// part's name) are kept. Calling it again changes nothing.
void DressTile(board::Tile& tile, const BoardCells& board);

// A plain floor column of that height; `alternate` is the second of the two floor tints.
std::shared_ptr<const engine::render::Mesh> GetFloorMesh(int tileHeight, bool alternate);
// The material every column is drawn with (its colours are in the vertex colours).
std::shared_ptr<engine::render::Material> GetBoardMaterial();

}  // namespace game::presentation::looks
