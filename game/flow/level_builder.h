// Turns a level description into the objects of a content unit: one object per tile with its kind's
// behaviour, authored fields and collider, one per tool, the LevelInfo, and the decorations. References
// by label are resolved once every tile and tool exists. The board set-up (neighbours, wiring, tools on
// tiles, Zimbor) is the level controller's work afterwards.
#pragma once

#include <vector>

#include "engine/scene/unit.h"
#include "game/flow/level_description.h"
#include "game/flow/tile_kind_registry.h"

namespace game::flow {

// Checks the whole description first: with any problem it creates nothing and returns the problems.
std::vector<LevelError> BuildLevel(const LevelDescription& level, engine::scene::Unit& unit,
                                   const TileKindRegistry& registry = TileKindRegistry::Game());

}  // namespace game::flow
