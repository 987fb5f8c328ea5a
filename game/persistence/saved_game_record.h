// Everything the game remembers between runs, as plain fields with their first-run defaults: settings,
// progress in both level sets, encyclopedia and face-part unlocks, achievements, Zimbor's face and a
// few one-time flags. The field order is the key order of the save file. The saved game manager
// carries these fields; the record alone is what the file and the cloud merge work on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/json.h"
#include "game/common/levels_type.h"
#include "game/persistence/achievement.h"
#include "game/persistence/achievement_data.h"
#include "game/persistence/level_data.h"
#include "game/persistence/setting_choices.h"
#include "game/persistence/zimbor_customizations.h"

namespace game::persistence {

struct SavedGameRecord {
  // True until the gameplay screen has been active once; start-up asks for the language while it holds.
  bool firstLaunch = true;
  // The colour preset the screens start with, before any level is loaded.
  int initialColorPreset = 0;
  bool soundsEnabled = true;
  bool musicEnabled = true;
  bool showStory = true;
  ZimborTextsOption zimborTextsOption = ZimborTextsOption::Often;
  SupportedLanguages language = SupportedLanguages::English;
  bool roundedCorners = true;
  ResolutionCap resolutionCap = ResolutionCap::CapAt720p;
  bool showWardrobeIntro = true;
  // The face Zimbor wears now.
  ZimborCustomizations currentZimborCustomizations;
  // Per category, how many items and colours are unlocked; these counts only ever grow.
  ZimborCustomizations unlockedZimborCustomizations;
  // The highest encyclopedia entry opened; 0 for none.
  int lastUnlockedEncyclopediaEntry = 0;
  int unlockedEncyclopediaEntries = 2;
  common::LevelsType levelsType = common::LevelsType::Story;
  bool arePuzzlesUnlocked = false;
  // Entry k belongs to story level k+1; one entry per level completed or skipped.
  std::vector<LevelData> levelsData;
  // The same for the puzzle set.
  std::vector<LevelData> puzzlesLevelsData;
  bool signInToSocialServices = true;
  // Entry k belongs to the achievement with value k; grows on demand.
  std::vector<AchievementData> achievementsData;
  bool showLevelsButton = false;
  bool showPuzzlesLevelsPopup = false;
  // The device's screen size before any resolution cap, recorded at every start.
  int nativeWidth = 0;
  int nativeHeight = 0;
  // Hints shown in each level over all its plays: entry k belongs to story level k+1. The lists grow
  // as hints are used, also past the levels finished; files from before them hold none.
  std::vector<int32_t> levelsHintsUsed;
  // The same for the puzzle set.
  std::vector<int32_t> puzzlesLevelsHintsUsed;

  // The progress list of a set; nothing for a value that names no set.
  std::vector<LevelData>* GetLevelsData(common::LevelsType type);
  const std::vector<LevelData>* GetLevelsData(common::LevelsType type) const;

  // The hints list of a set; nothing for a value that names no set.
  std::vector<int32_t>* GetHintsUsed(common::LevelsType type);
  const std::vector<int32_t>* GetHintsUsed(common::LevelsType type) const;
  // Hints shown in a level (1-based index) so far; 0 for a level never helped.
  int GetHintsUsed(common::LevelsType type, int levelIndex) const;
  // One more hint shown in that level; nothing for an index that names no level.
  void AddHintUsed(common::LevelsType type, int levelIndex);
  // The level was completed and no hint was ever shown in it.
  bool WasSolvedWithoutHints(common::LevelsType type, int levelIndex) const;

  // The entry of an achievement, adding default entries up to it; nothing for None or an unknown value.
  AchievementData* GetAchievementData(Achievement achievement);

  bool operator==(const SavedGameRecord&) const = default;

  engine::json::Json ToJson() const;
  // Keys that are present replace fields, absent keys leave them, unknown keys are ignored.
  void ReadJson(const engine::json::Json& object, engine::json::Errors* errors);
};

}  // namespace game::persistence
