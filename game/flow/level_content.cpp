/*
 * Takes level text through parsing, an optional floor swap and building, and wraps that as a
 * builder the scene can call with a unit. Problems travel as a list until the builder joins them
 * into the single string the scene expects. Models and sounds are added only by the builder, after
 * a successful build; loading text directly leaves them out.
 */
#include "game/flow/level_content.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "game/flow/floor_swap.h"
#include "game/flow/level_builder.h"
#include "game/flow/level_parser.h"

namespace game::flow {
namespace {

// One problem per line with no trailing line break; an empty list gives an empty string.
std::string JoinErrors(const std::vector<LevelError>& errors) {
  std::string text;
  for (const LevelError& error : errors) {
    if (!text.empty()) text += '\n';
    text += error.ToString();
  }
  return text;
}

}  // namespace

// `errors` is replaced, not added to, so it ends up empty on success.
bool LoadLevelText(std::string_view text, const std::string& file, engine::scene::Unit& unit,
                   std::vector<LevelError>& errors, const TileKindRegistry& registry,
                   const std::vector<int>& floorInPlaceOf) {
  ParsedLevel parsed = ParseLevel(text, file, registry);
  if (!parsed.IsValid()) {
    errors = std::move(parsed.errors);
    return false;
  }
  // Must come between parsing and building: the indices refer to the parsed tile order, and the
  // build then validates the swapped tiles like any others.
  if (!floorInPlaceOf.empty()) PutFloorInPlaceOf(parsed.level, floorInPlaceOf, registry);
  errors = BuildLevel(parsed.level, unit, registry);
  return errors.empty();
}

engine::scene::UnitBuilder MakeLevelUnitBuilder(engine::resources::Resources resources,
                                                engine::scene::UnitBuilder otherUnits,
                                                const TileKindRegistry& registry) {
  // The resources are moved into the builder, but the registry is held by reference and must
  // outlive it.
  return [resources = std::move(resources), otherUnits = std::move(otherUnits), &registry](
             engine::scene::Unit& unit, std::string& error) {
    const std::string& name = unit.GetName();
    if (!IsLevelUnitName(name)) {
      // The other builder's result and error text are passed on unchanged.
      if (otherUnits) return otherUnits(unit, error);
      error = "no content unit named " + name;
      return false;
    }
    const std::string fileName = name + std::string(LEVEL_FILE_EXTENSION);
    const std::optional<std::string> text = resources.LoadText(LEVELS_RESOURCE_TYPE, fileName);
    // A file that can't be loaded gets its own message, apart from the parse and build problems of
    // one that can.
    if (!text) {
      error = "no level file " + std::string(LEVELS_RESOURCE_TYPE) + "/" + fileName;
      return false;
    }
    std::vector<LevelError> errors;
    if (LoadLevelText(*text, std::string(LEVELS_RESOURCE_TYPE) + "/" + fileName, unit, errors, registry)) {
      // The game's levels get their models and sounds here, before the board's set-up adopts them.
      registry.DressLevel(unit);
      registry.AssignSounds(unit);
      return true;
    }
    error = JoinErrors(errors);
    return false;
  };
}

// Uses the default registry, the game's own; a caller needing another one has to make the builder
// and set it on the scene itself.
void InstallLevelContent(engine::scene::Scene& scene, engine::resources::Resources resources,
                         engine::scene::UnitBuilder otherUnits) {
  scene.SetUnitBuilder(MakeLevelUnitBuilder(std::move(resources), std::move(otherUnits)));
}

}  // namespace game::flow
