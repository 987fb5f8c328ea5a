// What the level controller asks of the long-lived managers around it: the colour presets, the progress
// kept in the saved game and the achievement reports of the game services when a level's parameters are
// applied; the level-loading sound channel and the machine loops while levels show, hide and pause; and
// Zimbor's speech bubble while a level hides; and the screens start-up hands over to. Each is a narrow
// interface that the manager implements; the controller skips a service that has not been given to it.
#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "game/common/levels_type.h"
#include "game/persistence/achievement.h"

namespace game::common {

class ILevelColors {
 public:
  virtual ~ILevelColors() = default;
  // An entry of the presets, 0 being the first.
  virtual void SetPreset(int presetIndex) = 0;
  virtual void SetEncyclopediaPreset() = 0;
};

// One level's progress in a set: its best time (infinity until completed) and whether it was skipped.
struct LevelRecord {
  float completionTime = std::numeric_limits<float>::infinity();
  bool wasSkipped = false;
};

class ILevelProgress {
 public:
  virtual ~ILevelProgress() = default;
  // The set played last, as stored on the device.
  virtual LevelsType GetSavedLevelsType() const = 0;
  // Stored on the device only.
  virtual void SaveLevelsTypeLocally(LevelsType levelsType) = 0;
  virtual bool IsFirstLaunch() const = 0;
  // Stored level records of a set: one per level finished or skipped.
  virtual int GetLevelRecordsCount(LevelsType levelsType) const = 0;
  // Nothing beyond the stored records.
  virtual std::optional<LevelRecord> GetLevelRecord(LevelsType levelsType, int levelIndex) const = 0;
  // Missing records before it are added empty, so the list reaches levelIndex.
  virtual void SetLevelRecord(LevelsType levelsType, int levelIndex, const LevelRecord& record) = 0;
  // Records for every level of both sets, the puzzles and the levels button open; saved.
  virtual void UnlockAllLevels(int storyLevelsCount, int puzzlesLevelsCount) = 0;
  // Back to a fresh start of the story; saved.
  virtual void ResetProgress() = 0;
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

class ILevelSounds {
 public:
  virtual ~ILevelSounds() = default;
  // On the level load and unload channel.
  virtual void PlayTileLoadUnloadSfx(std::shared_ptr<const engine::audio::AudioClip> clip) = 0;
  virtual void SetTileLoadUnloadPitchAndVolume(float pitch, float volume) = 0;
  // Every machine loop falls silent (the level is hiding).
  virtual void StopAllLoops() = 0;
  virtual void OnPaused() = 0;
  virtual void OnUnpaused() = 0;
  // While held no effect plays: the board is rebuilt out of sight.
  virtual void HoldEffects(bool /*held*/) {}
};

class ILevelTexts {
 public:
  virtual ~ILevelTexts() = default;
  // The level has gone: its bubble goes with it.
  virtual void ClearText() = 0;
  // Off while the level hides, so the bubble stops following Zimbor; on again afterwards.
  virtual void SetUpdateTextPivot(bool updateTextPivot) = 0;
};

class IGameStates {
 public:
  virtual ~IGameStates() = default;
  // Start-up is done: the gameplay screen comes up and the first level loads behind it.
  virtual void StartWithGameplayState() = 0;
  // The very first launch: the language choice comes first; closing it calls
  // GameController::OnGameCanBeStarted.
  virtual void StartWithLanguagesMenuState() = 0;
};

}  // namespace game::common
