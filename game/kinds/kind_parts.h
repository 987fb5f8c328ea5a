// What a kind's file registers its look, sounds and report with. The registry hands them only tiles
// whose class is the kind's own (TileKindRegistry::KindOf), so they take that class.
#pragma once

#include <nlohmann/json.hpp>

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

template <class T>
flow::TileReport ReportOf(void (*report)(const T& tile, nlohmann::ordered_json& state)) {
  return [report](const board::Tile& tile, nlohmann::ordered_json& state) {
    report(static_cast<const T&>(tile), state);
  };
}

}  // namespace game::kinds
