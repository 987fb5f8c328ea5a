// What applying a level's own parameters asks of the long-lived managers around the level controller:
// the colour presets, the progress kept in the saved game and the achievement reports of the game
// services. Each is a narrow interface that the manager implements; the controller skips a service
// that has not been given to it.
#pragma once

#include "game/flow/levels_type.h"
#include "game/persistence/achievement.h"

namespace game::flow {

class ILevelColors {
 public:
  virtual ~ILevelColors() = default;
  // An entry of the presets, 0 being the first.
  virtual void SetPreset(int presetIndex) = 0;
  virtual void SetEncyclopediaPreset() = 0;
};

class ILevelProgress {
 public:
  virtual ~ILevelProgress() = default;
  // Stored level records of a set: one per level finished or skipped.
  virtual int GetLevelRecordsCount(LevelsType levelsType) const = 0;
  // The preset the screens are coloured with at start-up, before any level is loaded.
  virtual int GetInitialColorPreset() const = 0;
  virtual void SetInitialColorPreset(int preset) = 0;
  virtual int GetUnlockedEncyclopediaEntries() const = 0;
  virtual void SetUnlockedEncyclopediaEntries(int count) = 0;
  // On the device, and in the cloud copy when signed in.
  virtual void Save() = 0;
};

class IAchievementReports {
 public:
  virtual ~IAchievementReports() = default;
  virtual void ReportAchievement(persistence::Achievement achievement) = 0;
};

}  // namespace game::flow
