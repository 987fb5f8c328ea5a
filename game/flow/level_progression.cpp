/*
 * Turns the size of the current set and the number of records the saved game holds for it into
 * unlocked counts and wrapped level indices, and writes finished or skipped levels back as
 * records. No count is cached: each is worked out again from the sizes and the progress interface
 * when asked for. Without that interface the record count is zero and nothing is stored, but the
 * chosen set and the level clock still change.
 */
#include "game/flow/level_progression.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace game::flow {

void LevelSetSizes::SetLevelCounts(const common::LevelCounts& counts) {
  if (counts.story > 0) storyLevelsCount = counts.story;
  if (counts.puzzles > 0) puzzlesLevelsCount = counts.puzzles;
  // Taken even when zero, unlike the two above, because zero here means an unknown size and
  // CountShownEncyclopediaEntries then applies no limit.
  encyclopediaLevelsCount = counts.encyclopedia;
}

int LevelSetSizes::CountShownEncyclopediaEntries(int unlockedEntries) const {
  if (encyclopediaLevelsCount <= 0) return unlockedEntries;
  // With 10 entry levels, 12 unlocked entries show as 10 and 7 stay 7.
  return std::min(unlockedEntries, encyclopediaLevelsCount);
}

bool LevelProgression::ChooseLevelsType(common::LevelsType levelsType) {
  if (levelsType == _levelsType) return false;
  _levelsType = levelsType;
  if (_progress) _progress->SaveLevelsTypeLocally(levelsType);
  return true;
}

void LevelProgression::TakeSavedLevelsType() {
  if (!_progress) return;
  const common::LevelsType saved = _progress->GetSavedLevelsType();
  // The saved value may be a number outside the enum, so it is compared with the known sets before
  // it is adopted.
  if (saved == common::LevelsType::Story || saved == common::LevelsType::Puzzles) {
    _levelsType = saved;
    return;
  }
  // A damaged save: the story is played, and the repaired set is stored so this is said only once.
  engine::LogError("Unknown levels type " + std::to_string(static_cast<int>(saved)) +
                   " in the saved game; playing the story");
  _levelsType = common::LevelsType::Story;
  _progress->SaveLevelsTypeLocally(_levelsType);
}

int LevelProgression::GetLevelsCount() const {
  return _levelsType == common::LevelsType::Puzzles ? _sizes.puzzlesLevelsCount : _sizes.storyLevelsCount;
}

int LevelProgression::GetHiddenLevelsCount() const {
  return _levelsType == common::LevelsType::Story ? _sizes.storyHiddenLevelsCount : 0;
}

int LevelProgression::GetStoredLevelsCount() const {
  return _progress ? _progress->GetLevelRecordsCount(_levelsType) : 0;
}

int LevelProgression::GetUnlockedLevelsCount() const {
  return common::CountUnlockedLevels(GetLevelsCount(), GetStoredLevelsCount());
}

int LevelProgression::GetInitialLevelIndex() const {
  // With 10 levels, 4 records lead to level 5; 10 records would give 11, which is held at 10.
  return std::min(GetLevelsCount(), GetStoredLevelsCount() + 1);
}

int LevelProgression::GetNextLevelIndexFrom(int levelIndex) const {
  // Puzzles have no opening, so they wrap to their first level.
  return common::WrapNextLevelIndex(levelIndex, GetUnlockedLevelsCount(), GetHiddenLevelsCount());
}

int LevelProgression::GetPreviousLevelIndexFrom(int levelIndex) const {
  return common::WrapPreviousLevelIndex(levelIndex, GetUnlockedLevelsCount(), GetHiddenLevelsCount());
}

int LevelProgression::GetChosenLevelIndex(int levelIndex, bool isEncyclopedia) const {
  // An encyclopedia index is an entry of its own, not a level of the set.
  if (isEncyclopedia) return levelIndex;
  return common::WrapLevelIndex(levelIndex, GetUnlockedLevelsCount());
}

bool LevelProgression::WasLevelSkipped(int levelIndex) const {
  if (!_progress) return false;
  const std::optional<common::LevelRecord> record = _progress->GetLevelRecord(_levelsType, levelIndex);
  // A level without a record counts as not skipped.
  return record && record->wasSkipped;
}

void LevelProgression::UnlockLastLevel() {
  if (!_progress) return;
  // With 4 records this writes level 5. The completion time keeps its default, the same one
  // StoreLevelResult starts from when a level has no record.
  _progress->SetLevelRecord(_levelsType, GetStoredLevelsCount() + 1, common::LevelRecord{.wasSkipped = true});
  _progress->Save();
}

void LevelProgression::UnlockAllLevels() {
  if (_progress) _progress->UnlockAllLevels(_sizes.storyLevelsCount, _sizes.puzzlesLevelsCount);
}

void LevelProgression::ResetProgress() {
  _levelsType = common::LevelsType::Story;
  if (_progress) _progress->ResetProgress();
}

void LevelProgression::StoreLevelResult(int levelIndex, double now) {
  // Comes before the early return, so the clock takes in this stretch even when nothing can be
  // stored, and before the time is read below.
  _levelClock.AddRunningStretch(now);
  if (!_progress || levelIndex < 1) return;
  // A level further on than the records reach gets records up to it, which unlocks the one after it.
  const bool appended = GetStoredLevelsCount() < levelIndex;
  // Starting from the stored record keeps its other fields when only the time and the skip change.
  common::LevelRecord record =
      _progress->GetLevelRecord(_levelsType, levelIndex).value_or(common::LevelRecord{});
  const float time = static_cast<float>(_levelClock.GetCurrentLevelTime());
  // Strictly less: against a best of 30, a run of 25 is stored and another 30 is not.
  if (time < record.completionTime) {
    record.wasSkipped = false;
    record.completionTime = time;
    _progress->SetLevelRecord(_levelsType, levelIndex, record);
    _progress->Save();
    return;
  }
  // A level that already had its place keeps its old record after a slower run; a newly reached
  // one is written regardless, since the record is what unlocks the next level.
  if (!appended) return;
  _progress->SetLevelRecord(_levelsType, levelIndex, record);
  _progress->Save();
}

}  // namespace game::flow
