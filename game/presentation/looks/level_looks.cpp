/*
 * Collects a unit's tiles and tools in one pass, then dresses the tiles with a shared lookup of
 * the board's cells, and the tools after them.
 */
#include "game/presentation/looks/level_looks.h"

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/unit.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/presentation/looks/tile_models.h"
#include "game/presentation/looks/tool_model.h"

namespace game::presentation::looks {

void DressLevel(engine::scene::Unit& unit, const TileLooks& looks) {
  std::vector<board::Tile*> tiles;
  std::vector<board::Tool*> tools;
  // A copy of the list: dressing adds part objects to the unit.
  std::vector<engine::scene::Object*> objects;
  objects.reserve(unit.GetObjects().size());
  for (const auto& object : unit.GetObjects()) objects.push_back(object.get());
  for (engine::scene::Object* object : objects) {
    // An object about to go gets no look, and its tile is not found as a neighbour either.
    if (object->IsDestroyPending()) continue;
    if (board::Tile* tile = object->GetBehaviour<board::Tile>()) tiles.push_back(tile);
    if (board::Tool* tool = object->GetBehaviour<board::Tool>()) tools.push_back(tool);
  }
  // Needs the complete tile list, so a tile can find neighbours that come later in it.
  const BoardCells board(tiles, looks.joinsConductors);
  for (board::Tile* tile : tiles) looks.dress(*tile, board);
  for (board::Tool* tool : tools) DressTool(*tool);
}

}  // namespace game::presentation::looks
