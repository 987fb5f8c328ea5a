/*
 * Turns a unit name, a file path or a level's text into a level source, and hands any text the
 * source holds to a session.
 */
#include "game/flow/solver/level_source.h"

#include <filesystem>

#include "engine/resources/resources.h"
#include "game/flow/level_content.h"

namespace game::flow::solver {

// The folder never counts: "drafts/003.level" is played as unit "003".
LevelSource LevelSource::FromText(std::string text, const std::string& file) {
  const std::string stem = std::filesystem::path(file).stem().string();
  return {IsLevelUnitName(stem) ? stem : "001", std::move(text), file, {}};
}

// A unit name wins over a file of that name; on failure the source is left untouched.
bool LevelSource::FromArgument(const std::string& argument, LevelSource& source, std::string& error) {
  if (IsLevelUnitName(argument)) {
    source = FromUnit(argument);
    return true;
  }
  std::string text;
  if (!engine::resources::ReadTextFile(argument, text)) {
    error = "'" + argument + "' is neither a level unit nor a readable file";
    return false;
  }
  source = FromText(std::move(text), argument);
  return true;
}

bool LevelSource::LoadText() {
  if (!text.empty()) return true;
  const std::optional<std::string> file = engine::resources::Resources().LoadText(
      LEVELS_RESOURCE_TYPE, unitName + std::string(LEVEL_FILE_EXTENSION));
  if (!file) return false;
  text = *file;
  return true;
}

// Without a text nothing is handed over, so floorInPlaceOf has no effect then.
void LevelSource::AddTo(LevelSession& session) const {
  if (!text.empty()) session.AddLevelText(unitName, text, shownAs, floorInPlaceOf);
}

}  // namespace game::flow::solver
