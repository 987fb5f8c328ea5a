// Levels as content units: the unit named "001", "P001", "E001", "Chapters" or "Locked" is the file
// content/levels/<name>.level, read through the game's resources, parsed and built into the unit when
// the scene loads it. A broken file leaves no unit behind and its problems go to the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "game/common/level_catalogue.h"
#include "game/flow/level_description.h"
#include "game/flow/tile_kind_registry.h"

namespace game::flow {

using common::IsLevelUnitName;
using common::LEVEL_FILE_EXTENSION;
using common::LEVELS_RESOURCE_TYPE;

// Parses and builds a level file's text into the unit; false with the problems when it is broken. The
// tiles of `floorInPlaceOf` (indices in the file's order) are built as plain floor (floor_swap.h).
bool LoadLevelText(std::string_view text, const std::string& file, engine::scene::Unit& unit,
                   std::vector<LevelError>& errors,
                   const TileKindRegistry& registry = TileKindRegistry::Game(),
                   const std::vector<int>& floorInPlaceOf = {});

// A unit builder for level units; units with other names (the main content) go to `otherUnits`, or fail
// when there is none.
engine::scene::UnitBuilder MakeLevelUnitBuilder(engine::resources::Resources resources,
                                                engine::scene::UnitBuilder otherUnits = {},
                                                const TileKindRegistry& registry = TileKindRegistry::Game());

// Installs that builder on the scene, so scene.LoadUnitAsync("001") builds level 1 on a later frame.
void InstallLevelContent(engine::scene::Scene& scene,
                         engine::resources::Resources resources = engine::resources::Resources(),
                         engine::scene::UnitBuilder otherUnits = {});

}  // namespace game::flow
