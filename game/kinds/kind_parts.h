// What a kind's file registers its look and sounds with. The registry hands a kind's look and sounds
// only tiles whose class is the kind's own (TileKindRegistry::KindOf), so they take that class.
#pragma once

#include "game/flow/tile_kind_registry.h"
#include "game/presentation/looks/tile_models.h"
#include "game/presentation/sounds/assign_sounds.h"

namespace game::kinds {

template <class T>
flow::TileLook LookOf(void (*dress)(T& tile, const presentation::looks::BoardCells& board)) {
  return [dress](board::Tile& tile, const presentation::looks::BoardCells& board) {
    dress(static_cast<T&>(tile), board);
  };
}

template <class T>
flow::TileSounds SoundsOf(void (*give)(T& tile)) {
  return [give](board::Tile& tile) { give(static_cast<T&>(tile)); };
}

}  // namespace game::kinds
