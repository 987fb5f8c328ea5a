#include "game/persistence/saved_game_record.h"

namespace game::persistence {

namespace {

// The last achievement value; entries beyond it would belong to nothing.
constexpr int32_t LAST_ACHIEVEMENT = static_cast<int32_t>(Achievement::ThePuzzleMaster);

}  // namespace

std::vector<LevelData>* SavedGameRecord::GetLevelsData(common::LevelsType type) {
  if (type == common::LevelsType::Story) return &levelsData;
  if (type == common::LevelsType::Puzzles) return &puzzlesLevelsData;
  return nullptr;
}

const std::vector<LevelData>* SavedGameRecord::GetLevelsData(common::LevelsType type) const {
  return const_cast<SavedGameRecord*>(this)->GetLevelsData(type);
}

AchievementData* SavedGameRecord::GetAchievementData(Achievement achievement) {
  const auto index = static_cast<int32_t>(achievement);
  if (index < 0 || index > LAST_ACHIEVEMENT) return nullptr;
  if (achievementsData.size() <= static_cast<std::size_t>(index)) achievementsData.resize(index + 1);
  return &achievementsData[index];
}

engine::json::Json SavedGameRecord::ToJson() const {
  using engine::json::WriteField;
  engine::json::Json object = engine::json::Json::object();
  WriteField(object, "firstLaunch", firstLaunch);
  WriteField(object, "initialColorPreset", initialColorPreset);
  WriteField(object, "soundsEnabled", soundsEnabled);
  WriteField(object, "musicEnabled", musicEnabled);
  WriteField(object, "showStory", showStory);
  WriteField(object, "zimborTextsOption", zimborTextsOption);
  WriteField(object, "language", language);
  WriteField(object, "roundedCorners", roundedCorners);
  WriteField(object, "resolutionCap", resolutionCap);
  WriteField(object, "showWardrobeIntro", showWardrobeIntro);
  WriteField(object, "currentZimborCustomizations", currentZimborCustomizations);
  WriteField(object, "unlockedZimborCustomizations", unlockedZimborCustomizations);
  WriteField(object, "lastUnlockedEncyclopediaEntry", lastUnlockedEncyclopediaEntry);
  WriteField(object, "unlockedEncyclopediaEntries", unlockedEncyclopediaEntries);
  WriteField(object, "levelsType", levelsType);
  WriteField(object, "arePuzzlesUnlocked", arePuzzlesUnlocked);
  WriteField(object, "levelsData", levelsData);
  WriteField(object, "puzzlesLevelsData", puzzlesLevelsData);
  WriteField(object, "signInToSocialServices", signInToSocialServices);
  WriteField(object, "achievementsData", achievementsData);
  WriteField(object, "showLevelsButton", showLevelsButton);
  WriteField(object, "showPuzzlesLevelsPopup", showPuzzlesLevelsPopup);
  WriteField(object, "nativeWidth", nativeWidth);
  WriteField(object, "nativeHeight", nativeHeight);
  return object;
}

void SavedGameRecord::ReadJson(const engine::json::Json& object, engine::json::Errors* errors) {
  using engine::json::ReadField;
  ReadField(object, "firstLaunch", firstLaunch, errors);
  ReadField(object, "initialColorPreset", initialColorPreset, errors);
  ReadField(object, "soundsEnabled", soundsEnabled, errors);
  ReadField(object, "musicEnabled", musicEnabled, errors);
  ReadField(object, "showStory", showStory, errors);
  ReadField(object, "zimborTextsOption", zimborTextsOption, errors);
  ReadField(object, "language", language, errors);
  ReadField(object, "roundedCorners", roundedCorners, errors);
  ReadField(object, "resolutionCap", resolutionCap, errors);
  ReadField(object, "showWardrobeIntro", showWardrobeIntro, errors);
  ReadField(object, "currentZimborCustomizations", currentZimborCustomizations, errors);
  ReadField(object, "unlockedZimborCustomizations", unlockedZimborCustomizations, errors);
  ReadField(object, "lastUnlockedEncyclopediaEntry", lastUnlockedEncyclopediaEntry, errors);
  ReadField(object, "unlockedEncyclopediaEntries", unlockedEncyclopediaEntries, errors);
  ReadField(object, "levelsType", levelsType, errors);
  ReadField(object, "arePuzzlesUnlocked", arePuzzlesUnlocked, errors);
  ReadField(object, "levelsData", levelsData, errors);
  ReadField(object, "puzzlesLevelsData", puzzlesLevelsData, errors);
  ReadField(object, "signInToSocialServices", signInToSocialServices, errors);
  ReadField(object, "achievementsData", achievementsData, errors);
  ReadField(object, "showLevelsButton", showLevelsButton, errors);
  ReadField(object, "showPuzzlesLevelsPopup", showPuzzlesLevelsPopup, errors);
  ReadField(object, "nativeWidth", nativeWidth, errors);
  ReadField(object, "nativeHeight", nativeHeight, errors);
}

}  // namespace game::persistence
