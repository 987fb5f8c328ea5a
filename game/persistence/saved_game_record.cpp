/*
 * Finds a level's or an achievement's data in the saved lists and turns the record into JSON and
 * back. The level methods pick a list by the set's type, then turn the 1-based level index into a
 * 0-based position. Looking up hints or a solved level leaves the lists alone, while counting a
 * hint or asking for an achievement's entry may lengthen one. Nothing here writes to storage, so a
 * caller that changes the record has to save it. One field table serves both JSON directions, so a
 * field left out of it is neither written nor read.
 */
#include "game/persistence/saved_game_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/json/record_fields.h"

namespace game::persistence {

namespace {

// The last achievement value; entries beyond it would belong to nothing.
constexpr int32_t LAST_ACHIEVEMENT = static_cast<int32_t>(Achievement::ThePuzzleMaster);

using engine::json::RecordField;

// Every field, in the save file's key order.
constexpr engine::json::RecordFields RECORD_FIELDS(
    RecordField{"firstLaunch", &SavedGameRecord::firstLaunch},
    RecordField{"initialColorPreset", &SavedGameRecord::initialColorPreset},
    RecordField{"soundsEnabled", &SavedGameRecord::soundsEnabled},
    RecordField{"musicEnabled", &SavedGameRecord::musicEnabled},
    RecordField{"showStory", &SavedGameRecord::showStory},
    RecordField{"zimborTextsOption", &SavedGameRecord::zimborTextsOption},
    RecordField{"language", &SavedGameRecord::language},
    RecordField{"roundedCorners", &SavedGameRecord::roundedCorners},
    RecordField{"resolutionCap", &SavedGameRecord::resolutionCap},
    RecordField{"showWardrobeIntro", &SavedGameRecord::showWardrobeIntro},
    RecordField{"currentZimborCustomizations", &SavedGameRecord::currentZimborCustomizations},
    RecordField{"unlockedZimborCustomizations", &SavedGameRecord::unlockedZimborCustomizations},
    RecordField{"lastUnlockedEncyclopediaEntry", &SavedGameRecord::lastUnlockedEncyclopediaEntry},
    RecordField{"unlockedEncyclopediaEntries", &SavedGameRecord::unlockedEncyclopediaEntries},
    RecordField{"levelsType", &SavedGameRecord::levelsType},
    RecordField{"arePuzzlesUnlocked", &SavedGameRecord::arePuzzlesUnlocked},
    RecordField{"levelsData", &SavedGameRecord::levelsData},
    RecordField{"puzzlesLevelsData", &SavedGameRecord::puzzlesLevelsData},
    RecordField{"signInToSocialServices", &SavedGameRecord::signInToSocialServices},
    RecordField{"achievementsData", &SavedGameRecord::achievementsData},
    RecordField{"showLevelsButton", &SavedGameRecord::showLevelsButton},
    RecordField{"showPuzzlesLevelsPopup", &SavedGameRecord::showPuzzlesLevelsPopup},
    RecordField{"nativeWidth", &SavedGameRecord::nativeWidth},
    RecordField{"nativeHeight", &SavedGameRecord::nativeHeight},
    RecordField{"levelsHintsUsed", &SavedGameRecord::levelsHintsUsed},
    RecordField{"puzzlesLevelsHintsUsed", &SavedGameRecord::puzzlesLevelsHintsUsed});

// Level indices past this are no level of a set: a hint there is not counted.
constexpr int MAX_LEVEL_INDEX = 100000;

}  // namespace

std::vector<LevelData>* SavedGameRecord::GetLevelsData(common::LevelsType type) {
  if (type == common::LevelsType::Story) return &levelsData;
  if (type == common::LevelsType::Puzzles) return &puzzlesLevelsData;
  return nullptr;
}

// The cast lets both overloads share one choice of list, so the non-const one must go on changing
// nothing.
const std::vector<LevelData>* SavedGameRecord::GetLevelsData(common::LevelsType type) const {
  return const_cast<SavedGameRecord*>(this)->GetLevelsData(type);
}

std::vector<int32_t>* SavedGameRecord::GetHintsUsed(common::LevelsType type) {
  if (type == common::LevelsType::Story) return &levelsHintsUsed;
  if (type == common::LevelsType::Puzzles) return &puzzlesLevelsHintsUsed;
  return nullptr;
}

const std::vector<int32_t>* SavedGameRecord::GetHintsUsed(common::LevelsType type) const {
  return const_cast<SavedGameRecord*>(this)->GetHintsUsed(type);
}

int SavedGameRecord::GetHintsUsed(common::LevelsType type, int levelIndex) const {
  const std::vector<int32_t>* hints = GetHintsUsed(type);
  // Index 0 has to be turned away here, as it would become position -1 below. With three entries,
  // level 3 reads position 2 and level 4 gives 0 without growing the list.
  if (!hints || levelIndex < 1 || static_cast<std::size_t>(levelIndex) > hints->size()) return 0;
  // A count below zero in an edited file counts as none.
  return std::max((*hints)[static_cast<std::size_t>(levelIndex - 1)], 0);
}

void SavedGameRecord::AddHintUsed(common::LevelsType type, int levelIndex) {
  std::vector<int32_t>* hints = GetHintsUsed(type);
  // The upper limit keeps a stray index from making the list huge, since the resize below fills
  // every position up to it.
  if (!hints || levelIndex < 1 || levelIndex > MAX_LEVEL_INDEX) return;
  if (hints->size() < static_cast<std::size_t>(levelIndex))
    hints->resize(static_cast<std::size_t>(levelIndex));
  // Taken only after the resize, which may move the entries. For level 5 and a list of two, the
  // list grows to five and position 4 goes from 0 to 1.
  int32_t& count = (*hints)[static_cast<std::size_t>(levelIndex - 1)];
  // A negative count restarts from zero, so -3 becomes 1, in step with GetHintsUsed, which reads
  // it as 0.
  count = std::max(count, 0);
  // At the largest 32-bit value the count stays put, because going past it would be signed
  // overflow.
  if (count < std::numeric_limits<int32_t>::max()) ++count;
}

bool SavedGameRecord::WasSolvedWithoutHints(common::LevelsType type, int levelIndex) const {
  const std::vector<LevelData>* levels = GetLevelsData(type);
  if (!levels || levelIndex < 1 || static_cast<std::size_t>(levelIndex) > levels->size()) return false;
  const LevelData& level = (*levels)[static_cast<std::size_t>(levelIndex - 1)];
  // An entry alone is no solution: its time must be finite. A level beyond the end of the hints
  // list has 0 hints and passes the second test.
  return std::isfinite(level.completionTime) && GetHintsUsed(type, levelIndex) == 0;
}

// The pointer leads into achievementsData, so it must not be kept across anything that lengthens
// that list.
AchievementData* SavedGameRecord::GetAchievementData(Achievement achievement) {
  const auto index = static_cast<int32_t>(achievement);
  if (index < 0 || index > LAST_ACHIEVEMENT) return nullptr;
  // Value 3 on an empty list adds positions 0 to 3. The range test comes first because -1 would
  // ask for size 0 here and empty the list.
  if (achievementsData.size() <= static_cast<std::size_t>(index)) achievementsData.resize(index + 1);
  return &achievementsData[index];
}

engine::json::Json SavedGameRecord::ToJson() const {
  return RECORD_FIELDS.Write(*this);
}

// Reads into the record as it stands, so a caller who wants defaults for absent keys starts from a
// fresh record.
void SavedGameRecord::ReadJson(const engine::json::Json& object, engine::json::Errors* errors) {
  RECORD_FIELDS.Read(object, *this, errors);
}

}  // namespace game::persistence
