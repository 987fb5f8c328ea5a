// The plain floor tile: a column in the tint of its cell, silent, with no state of its own.
#include "game/board/tile.h"
#include "game/flow/tile_kind_registry.h"
#include "game/presentation/looks/tile_models.h"

namespace game::kinds {

void RegisterTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<board::Tile>("Tile");
  kind.look = [](board::Tile& tile, const presentation::looks::BoardCells&) {
    presentation::looks::DressFloor(tile);
  };
  kind.joinsConductors = false;
  kind.isMechanism = false;
  kind.silent = true;
  kind.stateless = true;
}

}  // namespace game::kinds
