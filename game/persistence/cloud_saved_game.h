// The reduced copy of the saved game kept with the game services: the progress a player carries from
// one device to another (face parts, encyclopedia, both level sets with the hints shown in them, the
// levels button). Settings, achievements and one-time flags stay on the device.
#pragma once

#include <cstdint>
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
  // Hints shown per level (saved_game_record.h); a cloud copy written before them holds none.
  std::vector<int32_t> levelsHintsUsed;
  std::vector<int32_t> puzzlesLevelsHintsUsed;

  // The fields as the device holds them now.
  static CloudSavedGame From(const SavedGameRecord& record);

  bool operator==(const CloudSavedGame&) const = default;

  engine::json::Json ToJson() const;
  void ReadJson(const engine::json::Json& object, engine::json::Errors* errors);
};

}  // namespace game::persistence
