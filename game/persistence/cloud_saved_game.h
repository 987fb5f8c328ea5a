// The reduced copy of the saved game kept with the game services: the progress a player carries from
// one device to another (face parts, encyclopedia, both level sets, the levels button). Settings,
// achievements and one-time flags stay on the device.
#pragma once

#include <vector>

#include "engine/json/json.h"
#include "game/persistence/level_data.h"
#include "game/persistence/zimbor_customizations.h"

namespace game::persistence {

struct SavedGameRecord;

struct CloudSavedGame {
  ZimborCustomizations currentZimborCustomizations;
  ZimborCustomizations unlockedZimborCustomizations;
  int lastUnlockedEncyclopediaEntry = 0;
  int unlockedEncyclopediaEntries = 2;
  bool arePuzzlesUnlocked = false;
  std::vector<LevelData> levelsData;
  std::vector<LevelData> puzzlesLevelsData;
  bool showLevelsButton = false;

  // The eight fields as the device holds them now.
  static CloudSavedGame From(const SavedGameRecord& record);

  bool operator==(const CloudSavedGame&) const = default;

  engine::json::Json ToJson() const;
  void ReadJson(const engine::json::Json& object, engine::json::Errors* errors);
};

}  // namespace game::persistence
