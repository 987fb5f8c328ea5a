#include "game/persistence/cloud_saved_game.h"

#include "game/persistence/saved_game_record.h"

namespace game::persistence {

CloudSavedGame CloudSavedGame::From(const SavedGameRecord& record) {
  CloudSavedGame cloud;
  cloud.currentZimborCustomizations = record.currentZimborCustomizations;
  cloud.unlockedZimborCustomizations = record.unlockedZimborCustomizations;
  cloud.lastUnlockedEncyclopediaEntry = record.lastUnlockedEncyclopediaEntry;
  cloud.unlockedEncyclopediaEntries = record.unlockedEncyclopediaEntries;
  cloud.arePuzzlesUnlocked = record.arePuzzlesUnlocked;
  cloud.levelsData = record.levelsData;
  cloud.puzzlesLevelsData = record.puzzlesLevelsData;
  cloud.showLevelsButton = record.showLevelsButton;
  return cloud;
}

engine::json::Json CloudSavedGame::ToJson() const {
  using engine::json::WriteField;
  engine::json::Json object = engine::json::Json::object();
  WriteField(object, "currentZimborCustomizations", currentZimborCustomizations);
  WriteField(object, "unlockedZimborCustomizations", unlockedZimborCustomizations);
  WriteField(object, "lastUnlockedEncyclopediaEntry", lastUnlockedEncyclopediaEntry);
  WriteField(object, "unlockedEncyclopediaEntries", unlockedEncyclopediaEntries);
  WriteField(object, "arePuzzlesUnlocked", arePuzzlesUnlocked);
  WriteField(object, "levelsData", levelsData);
  WriteField(object, "puzzlesLevelsData", puzzlesLevelsData);
  WriteField(object, "showLevelsButton", showLevelsButton);
  return object;
}

void CloudSavedGame::ReadJson(const engine::json::Json& object, engine::json::Errors* errors) {
  using engine::json::ReadField;
  ReadField(object, "currentZimborCustomizations", currentZimborCustomizations, errors);
  ReadField(object, "unlockedZimborCustomizations", unlockedZimborCustomizations, errors);
  ReadField(object, "lastUnlockedEncyclopediaEntry", lastUnlockedEncyclopediaEntry, errors);
  ReadField(object, "unlockedEncyclopediaEntries", unlockedEncyclopediaEntries, errors);
  ReadField(object, "arePuzzlesUnlocked", arePuzzlesUnlocked, errors);
  ReadField(object, "levelsData", levelsData, errors);
  ReadField(object, "puzzlesLevelsData", puzzlesLevelsData, errors);
  ReadField(object, "showLevelsButton", showLevelsButton, errors);
}

}  // namespace game::persistence
