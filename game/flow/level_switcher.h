// The level switch: the current level hides (after Zimbor and the mechanisms that move guests have
// finished), its unit unloads, the next one loads, is built and shows. One pending request at most
// waits for a running switch. It also keeps the levels state (normal levels, or the encyclopedia, the
// chapters or the locked unit), the pause that the screens ask for, and the animations' speed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "engine/time/routine.h"
#include "game/common/levels_state.h"
#include "game/flow/level_switch_guard.h"
#include "game/flow/load_scene_animator.h"
#include "game/flow/unload_scene_animator.h"

namespace game::flow {

class BoardBuilder;
class GameController;
class LevelProgression;

// The one request kept while a switch runs.
enum class PendingLevelSwitchType : int32_t { None = 0, Next = 1, Previous = 2, Restart = 3, LevelIndex = 4 };

class LevelSwitcher {
 public:
  // At animation speed 1 the level-loading channel plays at full volume, from speed 2 up at half.
  static constexpr float FAST_ANIMATIONS_VOLUME = 0.5f;

  LevelSwitcher(GameController& controller, LevelProgression& progression, BoardBuilder& board)
      : _controller(controller), _progression(progression), _board(board) {}

  // The platform's fixed step, which resuming from a pause restores.
  void SetFixedDeltaTime(float fixedDeltaTime) { _fixedDeltaTime = fixedDeltaTime; }

  // ---- Loading ----
  void LoadLevel();
  std::shared_ptr<engine::scene::UnitOperation> LoadLevel(const std::string& unitName);
  void OnSceneUnloaded(const std::string& unitName);
  // A unit that was ended while it loaded: unloaded at once instead of set up.
  bool TakeUnitToUnloadOnArrival(engine::scene::Unit& unit);
  const std::string& GetCurrentLevelUnitName() const { return _currentSceneName; }
  std::string GetSceneNameFromLevelIndex(int levelIndex) const;
  int GetLevelIndex() const { return _levelIndex; }
  int GetNextLevelIndex() const { return _nextLevelIndex; }
  // Both the loaded index and the next one (start-up, a new set).
  void SetLevelIndices(int levelIndex);
  void SetNextLevelIndex(int levelIndex) { _nextLevelIndex = levelIndex; }

  // ---- Requests ----
  void NextLevel();
  void PreviousLevel();
  void SetLevelIndex(int levelIndex);
  void RestartLevel(bool unloadImmediately);
  void UnloadLevel();
  void UnloadLevelImmediately();
  void FinishLevel(bool silentEnding);
  bool TryApplyPendingLevelSwitch();
  PendingLevelSwitchType GetPendingLevelSwitchType() const { return _pendingLevelSwitchType; }
  int GetPendingLevelIndex() const { return _pendingLevelIndex; }
  // The index the player is on, or is about to be on when a request is pending.
  int GetCurrentLevelIndex() const;
  // Back to story level 1 at once, the current level's settings forgotten.
  void ResetToFirstLevel();

  // ---- The running switch ----
  void OnLevelLoadingAnimationFinished();
  void OnLevelUnloadingAnimationFinished();
  void StartShowing(float waitDuration) { _loadSceneAnimator.Start(waitDuration); }
  bool IsShowingLevel() const { return _loadSceneAnimator.IsWorking(); }
  bool IsHidingLevel() const { return _unloadSceneAnimator.IsWorking(); }
  bool IsLevelLoadingInProgress() const { return _isLevelLoadingInProgress; }
  bool IsWaitingToUnloadLevel() const { return _isWaitingBeforeUnloadAnimation; }
  bool CanLevelBeUnloaded() const { return !_isLevelLoadingInProgress && !_isWaitingBeforeUnloadAnimation; }
  bool IsFinishedWithUnloadDelay() const { return _withUnloadDelay; }
  bool IsSilentEnding() const { return _silentEnding; }

  void AddObjectPreventingUnloadAnimation() { ++_objectsPreventingUnloadAnimation; }
  void RemoveObjectPreventingUnloadAnimation() { --_objectsPreventingUnloadAnimation; }
  int GetObjectsPreventingUnloadAnimation() const { return _objectsPreventingUnloadAnimation; }
  // What held the last level's switch back went with it.
  void ForgetObjectsPreventingUnloadAnimation() { _objectsPreventingUnloadAnimation = 0; }

  // ---- The watch on switches that never end (level_switch_guard.h) ----
  void SetStuckSwitchGuard(bool armed) { _guard.SetArmed(armed); }
  bool IsStuckSwitchGuardArmed() const { return _guard.IsArmed(); }
  // Once a frame, with the unscaled time.
  void CheckSwitchEndsInTime(double now);

  // ---- Pausing and animation speed ----
  void SetPaused(bool paused);
  bool IsPaused() const { return _isGamePaused; }
  void SetLevelAnimationSpeedMultiplier(float speedMultiplier);
  float GetLevelAnimationSpeedMultiplier() const { return _loadSceneAnimator.animationsSpeedMultiplier; }

  // ---- Levels state and the special units ----
  common::LevelsState GetLevelsState() const { return _levelsState; }
  common::LevelsState GetPreviousLevelsState() const { return _previousLevelsState; }
  void SetNewLevelsState(common::LevelsState levelsState);
  void SetLevelsState(common::LevelsState levelsState, common::LevelsState previousLevelsState);
  bool IsEncyclopediaLevelLoaded() const;
  bool IsLockedLevelLoaded() const;
  void LoadEncyclopediaLevel(int encyclopediaLevelIndex, bool saveCurrentLevel);
  void CloseEncyclopediaLevel();
  void LoadChaptersLevel(bool afterChapterEnd);
  void CloseChaptersLevel();
  void LoadLockedLevel();
  void CloseLockedLevel(int levelIndex);
  int GetLevelBeforeEncyclopedia() const { return _levelBeforeEncyclopedia; }
  void SetLevelBeforeEncyclopedia(int levelIndex) { _levelBeforeEncyclopedia = levelIndex; }

 private:
  // Waits for Zimbor and the mechanisms that move guests, hides the level and ends it.
  engine::time::Routine UnloadLevelWorker();
  void StartLevelSwitch();
  // Ends the level at once, without hiding (what runs of a switch is dropped).
  void FinishLevelImmediately();
  // Lets time run while mechanisms finish during a paused switch, and pauses again afterwards.
  void RunTimeForPreventingObjects();
  void RestorePauseAfterPreventingObjects();
  void SetTimeRunning(bool running);
  void CommitLevelsState();
  // The level's unit was unloaded by someone else: the switch and the animations stop.
  void OnLevelRemoved();
  // Takes the set and the index from a unit name loaded directly.
  void AdoptUnitName(const std::string& unitName);
  // Waits for a level's load to end and takes care of it when it failed.
  engine::time::Routine WatchLevelLoad(std::shared_ptr<engine::scene::UnitOperation> load);
  // The unit is named in the log, and the last level that appeared (or the set's first) loads instead.
  void OnLevelLoadFailed(const engine::scene::UnitOperation& load);
  // Where a switch stands, for the guard's report.
  std::string DescribeSwitch() const;

  GameController& _controller;
  LevelProgression& _progression;
  BoardBuilder& _board;
  LoadSceneAnimator _loadSceneAnimator{_controller};
  UnloadSceneAnimator _unloadSceneAnimator{_controller};

  float _fixedDeltaTime = 0.02f;
  bool _isGamePaused = true;
  bool _withUnloadDelay = false;
  common::LevelsState _previousLevelsState = common::LevelsState::Gameplay;
  common::LevelsState _levelsState = common::LevelsState::Gameplay;
  std::string _currentSceneName;
  // The unit asked to unload; its going is what lets the next level load.
  std::string _unloadingSceneName;
  std::shared_ptr<engine::scene::UnitOperation> _levelLoad;
  bool _unloadOnArrival = false;
  int _levelIndex = 1;
  int _nextLevelIndex = 1;
  bool _isLevelLoadingInProgress = false;
  bool _isWaitingBeforeUnloadAnimation = false;
  // The paused game runs while mechanisms finish before hiding; it pauses again afterwards.
  bool _isTimeRunningForPreventingObjects = false;
  engine::time::RoutineHandle _levelSwitchRoutine;
  PendingLevelSwitchType _pendingLevelSwitchType = PendingLevelSwitchType::None;
  int _pendingLevelIndex = 1;
  int _objectsPreventingUnloadAnimation = 0;
  bool _silentEnding = false;
  bool _restoreCameraPosition = false;
  int _levelBeforeEncyclopedia = 1;
  engine::time::RoutineHandle _levelLoadWatch;
  // The last story or puzzle level that appeared: what a failed load falls back to.
  std::string _lastShownLevelUnit;
  LevelSwitchGuard _guard;
};

}  // namespace game::flow
