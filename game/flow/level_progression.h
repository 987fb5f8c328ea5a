// The player's way through the level sets: how many levels each set has and how many are unlocked,
// where the next, previous or a chosen index leads (never back into the story's opening), and the
// progress kept in the saved game, reached only through its progress interface: best times, skips,
// unlocking and the reset. It also keeps the level clock, whose time a finished level records.
#pragma once

#include "game/common/level_catalogue.h"
#include "game/common/level_params_services.h"
#include "game/common/levels_type.h"
#include "game/flow/level_clock.h"

namespace game::flow {

// The authored sizes of the sets.
struct LevelSetSizes {
  int storyLevelsCount = 1;
  // The story's opening: navigation never wraps back into it and the levels button is hidden on it.
  int storyHiddenLevelsCount = 2;
  // The story level from which the puzzles are open.
  int puzzlesUnlockLevel = 97;
  int puzzlesLevelsCount = 1;
  // Encyclopedia entries that have a level of their own.
  int encyclopediaLevelsCount = 0;

  // Takes the numbered sets' sizes from the content; a set the content lacks keeps its authored count.
  void SetLevelCounts(const common::LevelCounts& counts);
  // The unlocked entries that have a level here: a count from a game with more entries (a cloud copy
  // made by a newer version) stops at the last one this game can show. Unknown sizes hold nothing back.
  int CountShownEncyclopediaEntries(int unlockedEntries) const;
};

class LevelProgression {
 public:
  explicit LevelProgression(const LevelSetSizes& sizes) : _sizes(sizes) {}

  // None (a tool without a saved game) reads as no records and keeps nothing.
  void SetProgress(common::ILevelProgress* progress) { _progress = progress; }
  common::ILevelProgress* GetProgress() const { return _progress; }

  common::LevelsType GetLevelsType() const { return _levelsType; }
  // The set a loaded unit belongs to; nothing is stored.
  void AdoptLevelsType(common::LevelsType levelsType) { _levelsType = levelsType; }
  // The player picked a set: it is stored on the device. False when it was the set already.
  bool ChooseLevelsType(common::LevelsType levelsType);
  // Start-up: the set stored last; a value that is no set is logged, read as the story and stored so.
  void TakeSavedLevelsType();

  int GetLevelsCount() const;
  int GetHiddenLevelsCount() const;
  int GetStoredLevelsCount() const;
  int GetUnlockedLevelsCount() const;
  // The first unfinished level, or the last one once all are finished.
  int GetInitialLevelIndex() const;
  int GetNextLevelIndexFrom(int levelIndex) const;
  int GetPreviousLevelIndexFrom(int levelIndex) const;
  // Wrapped into the unlocked levels, except an encyclopedia entry, which is used as it is.
  int GetChosenLevelIndex(int levelIndex, bool isEncyclopedia) const;
  bool WasLevelSkipped(int levelIndex) const;

  // Marks the first unfinished level skipped, so the one after it is playable.
  void UnlockLastLevel();
  void UnlockAllLevels();
  // Story again, and the saved progress forgotten.
  void ResetProgress();
  // Records `levelIndex` as finished at `now`: a new record unlocks the next level, a better time
  // replaces the best and clears a skip.
  void StoreLevelResult(int levelIndex, double now);

  LevelClock& GetLevelClock() { return _levelClock; }
  const LevelClock& GetLevelClock() const { return _levelClock; }

 private:
  const LevelSetSizes& _sizes;
  common::ILevelProgress* _progress = nullptr;
  common::LevelsType _levelsType = common::LevelsType::Story;
  LevelClock _levelClock;
};

}  // namespace game::flow
