/*
 * Loads a level into a session by name, either a level unit or a sample read from its own file. A
 * sample's text is first added to the session as SAMPLE_UNIT and then loaded like any other unit.
 */
#include "game/flow/named_level.h"

#include <filesystem>

#include "engine/resources/resources.h"
#include "game/common/level_catalogue.h"
#include "game/flow/level_content.h"
#include "game/flow/level_session.h"

namespace game::flow {

bool IsSampleName(std::string_view level) {
  return level.starts_with(SAMPLES_PREFIX);
}

bool AddSample(LevelSession& session, const std::string& sample, std::string& error) {
  const std::filesystem::path file =
      engine::resources::Resources().Root() / common::LEVELS_RESOURCE_TYPE / (sample + ".level");
  std::string text;
  // The prefix is tested first, so other names are never read from disk.
  if (!IsSampleName(sample) || !engine::resources::ReadTextFile(file, text)) {
    error = "there is no level '" + sample + "'";
    return false;
  }
  session.AddLevelText(SAMPLE_UNIT, std::move(text), sample + ".level");
  return true;
}

bool LoadNamedLevel(LevelSession& session, const std::string& level, std::string& error) {
  std::string unit = level;
  if (IsSampleName(level)) {
    if (!AddSample(session, level, error)) return false;
    unit = SAMPLE_UNIT;
  } else if (!IsLevelUnitName(level)) {
    error = "there is no level '" + level + "'";
    return false;
  }
  if (session.Load(unit, error)) return true;
  // Names the requested level, since a sample was loaded under SAMPLE_UNIT.
  error = level + ": " + error;
  return false;
}

}  // namespace game::flow
