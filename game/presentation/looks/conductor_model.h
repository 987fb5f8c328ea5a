// The conductor drawn on wires and on the wireless tiles: a node in the middle and an arm towards
// every side where a neighbour on the same top layer takes part in the signals, so the arms of
// neighbours meet across the seam.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace game::board {
class Tile;
}

namespace game::presentation::looks {

class BoardCells;
class LookCache;

// The local sides (bit 1 << side) the tile's conductor reaches out to.
int ConductorSides(const board::Tile& tile, const BoardCells& board);
engine::render::Mesh ConductorModel(int sides, float nodeSize);
// The dark and lit pair every conductor shares.
std::shared_ptr<engine::render::Material> ConductorMaterial(LookCache& looks);

}  // namespace game::presentation::looks
