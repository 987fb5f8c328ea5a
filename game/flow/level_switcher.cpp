#include "game/flow/level_switcher.h"

#include <algorithm>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/common/level_catalogue.h"
#include "game/flow/board_builder.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_content.h"
#include "game/flow/level_progression.h"
#include "game/player/zimbor.h"
#include "game/presentation/camera_controller.h"

namespace game::flow {

// ---- Loading ----

std::string LevelSwitcher::GetSceneNameFromLevelIndex(int levelIndex) const {
  return common::MakeLevelUnitName(_levelsState, _progression.GetLevelsType(), levelIndex);
}

void LevelSwitcher::SetLevelIndices(int levelIndex) {
  _levelIndex = levelIndex;
  _nextLevelIndex = levelIndex;
}

void LevelSwitcher::LoadLevel() {
  LoadLevel(GetSceneNameFromLevelIndex(_levelIndex));
}

std::shared_ptr<engine::scene::UnitOperation> LevelSwitcher::LoadLevel(const std::string& unitName) {
  _isLevelLoadingInProgress = true;
  if (_restoreCameraPosition) {
    _restoreCameraPosition = false;
    if (presentation::CameraController* camera =
            presentation::CameraController::instance(_controller.GetScene()))
      camera->SetY(camera->GetInitialY());
  }
  _controller.OffsetGameObjects();
  AdoptUnitName(unitName);
  _currentSceneName = unitName;
  _levelLoad = _controller.GetScene().LoadUnitAsync(unitName, engine::scene::LoadMode::Additive);
  if (_levelLoadWatch.IsSet()) _controller.StopRoutine(_levelLoadWatch);
  _levelLoadWatch = _controller.StartRoutine(WatchLevelLoad(_levelLoad));
  return _levelLoad;
}

engine::time::Routine LevelSwitcher::WatchLevelLoad(std::shared_ptr<engine::scene::UnitOperation> load) {
  // The wait holds a plain pointer: the routine's own copy keeps the operation alive.
  const engine::scene::UnitOperation* operation = load.get();
  co_await engine::time::WaitUntil{[operation] { return operation->isDone; }};
  _levelLoadWatch = {};
  if (!load->succeeded) OnLevelLoadFailed(*load);
}

void LevelSwitcher::OnLevelLoadFailed(const engine::scene::UnitOperation& load) {
  engine::LogError("Can't load the level unit " + load.unitName + ": " + load.error);
  // A level that was being left anyway: what comes after it loads now, with nothing to unload.
  if (_unloadOnArrival && load.unitName == _unloadingSceneName) {
    _unloadOnArrival = false;
    _unloadingSceneName.clear();
    LoadLevel();
    return;
  }
  if (&load != _levelLoad.get()) return;
  _currentSceneName.clear();
  // Back to plain play, whatever special unit was asked for.
  SetNewLevelsState(common::LevelsState::Gameplay);
  const std::string fallback = !_lastShownLevelUnit.empty()
                                   ? _lastShownLevelUnit
                                   : common::MakeLevelUnitName(_levelsState, _progression.GetLevelsType(), 1);
  if (fallback != load.unitName) {
    LoadLevel(fallback);
    return;
  }
  // Not even the fallback loads: the switch ends with no board, and the main content comes back up.
  _isLevelLoadingInProgress = false;
  _pendingLevelSwitchType = PendingLevelSwitchType::None;
  _controller.RestoreOffsetedGameObjectsPosition();
}

bool LevelSwitcher::TakeUnitToUnloadOnArrival(engine::scene::Unit& unit) {
  if (!_unloadOnArrival || unit.GetName() != _unloadingSceneName) return false;
  _unloadOnArrival = false;
  _controller.GetScene().UnloadUnitAsync(unit.GetName());
  return true;
}

void LevelSwitcher::AdoptUnitName(const std::string& unitName) {
  const std::optional<common::LevelUnit> unit = common::ParseLevelUnitName(unitName);
  // The chapters and the locked unit carry no index. The levels state is the caller's: a special unit
  // is opened through its own request, which sets it.
  if (!unit || unit->index <= 0) return;
  if (unit->kind == common::LevelUnit::Kind::Story) _progression.AdoptLevelsType(common::LevelsType::Story);
  if (unit->kind == common::LevelUnit::Kind::Puzzles)
    _progression.AdoptLevelsType(common::LevelsType::Puzzles);
  SetLevelIndices(unit->index);
}

void LevelSwitcher::OnSceneUnloaded(const std::string& unitName) {
  // The main content is not a level.
  if (!IsLevelUnitName(unitName)) return;
  if (unitName != _unloadingSceneName) {
    if (unitName == _currentSceneName) OnLevelRemoved();
    return;
  }
  _unloadingSceneName.clear();
  // The scene frees a unit's objects and what only they held together with the unit, so nothing is
  // left to release here.
  LoadLevel();
}

// ---- Requests ----

void LevelSwitcher::NextLevel() {
  if (!CanLevelBeUnloaded()) {
    _pendingLevelSwitchType = PendingLevelSwitchType::Next;
    return;
  }
  _nextLevelIndex = _progression.GetNextLevelIndexFrom(_nextLevelIndex);
  StartLevelSwitch();
}

void LevelSwitcher::PreviousLevel() {
  if (!CanLevelBeUnloaded()) {
    _pendingLevelSwitchType = PendingLevelSwitchType::Previous;
    return;
  }
  _nextLevelIndex = _progression.GetPreviousLevelIndexFrom(_nextLevelIndex);
  StartLevelSwitch();
}

void LevelSwitcher::SetLevelIndex(int levelIndex) {
  if (!CanLevelBeUnloaded()) {
    _pendingLevelSwitchType = PendingLevelSwitchType::LevelIndex;
    _pendingLevelIndex = levelIndex;
    return;
  }
  _nextLevelIndex = _progression.GetChosenLevelIndex(levelIndex, IsEncyclopediaLevelLoaded());
  StartLevelSwitch();
}

void LevelSwitcher::RestartLevel(bool unloadImmediately) {
  if (_isLevelLoadingInProgress) return;
  if (unloadImmediately) {
    _restoreCameraPosition = true;
    FinishLevelImmediately();
    return;
  }
  StartLevelSwitch();
}

void LevelSwitcher::UnloadLevel() {
  StartLevelSwitch();
}

void LevelSwitcher::UnloadLevelImmediately() {
  FinishLevelImmediately();
}

void LevelSwitcher::FinishLevel(bool silentEnding) {
  _silentEnding = silentEnding;
  _withUnloadDelay = true;
  // Only story and puzzle levels count towards progress.
  if (_levelsState == common::LevelsState::Gameplay) _controller.StoreLevelInfoInSavedGame();
  _controller.onLevelFinished.Invoke(silentEnding);
  // An encyclopedia entry plays again; everything else goes on to the next level.
  if (_levelsState == common::LevelsState::EncyclopediaOpened) {
    RestartLevel(false);
    return;
  }
  // A switch already waiting for Zimbor's last roll goes to the level after the finished one instead
  // of wherever it was going, and nothing is left to queue behind it.
  if (!CanLevelBeUnloaded() && _levelsState == common::LevelsState::Gameplay) {
    _pendingLevelSwitchType = PendingLevelSwitchType::None;
    _nextLevelIndex = _progression.GetNextLevelIndexFrom(_levelIndex);
    return;
  }
  NextLevel();
}

bool LevelSwitcher::TryApplyPendingLevelSwitch() {
  const PendingLevelSwitchType pending = _pendingLevelSwitchType;
  if (pending == PendingLevelSwitchType::None) return false;
  // Cleared first: the request it makes starts a switch rather than queueing itself again.
  _pendingLevelSwitchType = PendingLevelSwitchType::None;
  switch (pending) {
    case PendingLevelSwitchType::Next:
      NextLevel();
      break;
    case PendingLevelSwitchType::Previous:
      PreviousLevel();
      break;
    case PendingLevelSwitchType::Restart:
      RestartLevel(false);
      break;
    case PendingLevelSwitchType::LevelIndex:
      SetLevelIndex(_pendingLevelIndex);
      break;
    case PendingLevelSwitchType::None:
      break;
  }
  return true;
}

int LevelSwitcher::GetCurrentLevelIndex() const {
  switch (_pendingLevelSwitchType) {
    case PendingLevelSwitchType::Next:
      return _progression.GetNextLevelIndexFrom(_nextLevelIndex);
    case PendingLevelSwitchType::Previous:
      return _progression.GetPreviousLevelIndexFrom(_nextLevelIndex);
    case PendingLevelSwitchType::LevelIndex:
      return _pendingLevelIndex;
    default:
      return _nextLevelIndex;
  }
}

void LevelSwitcher::ResetToFirstLevel() {
  _progression.AdoptLevelsType(common::LevelsType::Story);
  _board.ForgetCurrentLevelInfo();
  _nextLevelIndex = 1;
  // A request made for the old progress has no meaning in the new one.
  _pendingLevelSwitchType = PendingLevelSwitchType::None;
  _restoreCameraPosition = true;
  _isLevelLoadingInProgress = true;
  FinishLevelImmediately();
}

// ---- The switch ----

void LevelSwitcher::StartLevelSwitch() {
  if (_levelSwitchRoutine.IsSet()) _controller.StopRoutine(_levelSwitchRoutine);
  _levelSwitchRoutine = _controller.StartRoutine(UnloadLevelWorker());
}

engine::time::Routine LevelSwitcher::UnloadLevelWorker() {
  _isLevelLoadingInProgress = true;
  if (!_board.IsZimborAnimating() && _objectsPreventingUnloadAnimation <= 0) {
    co_await engine::time::NextFrame{};
  } else {
    _isWaitingBeforeUnloadAnimation = true;
    // A mechanism carrying a guest, and Zimbor's roll, must be able to finish even behind a paused
    // screen: both run on fixed steps.
    if (_isGamePaused) RunTimeForPreventingObjects();
    while (_board.IsZimborAnimating() || _objectsPreventingUnloadAnimation > 0)
      co_await engine::time::NextFrame{};
    _isWaitingBeforeUnloadAnimation = false;
    RestorePauseAfterPreventingObjects();
  }
  if (player::Zimbor* zimbor = _board.GetZimbor()) zimbor->OnSwitchingLevel();
  _controller.onLevelHiding.Invoke();
  const engine::time::RoutineHandle hiding = _unloadSceneAnimator.Start(_silentEnding);
  co_await hiding;
  _silentEnding = false;
  _levelSwitchRoutine = {};
}

void LevelSwitcher::FinishLevelImmediately() {
  // Whatever runs of a switch or an animation would move objects that are about to go.
  if (_levelSwitchRoutine.IsSet()) _controller.StopRoutine(_levelSwitchRoutine);
  _levelSwitchRoutine = {};
  _loadSceneAnimator.Stop();
  _unloadSceneAnimator.Stop();
  _isWaitingBeforeUnloadAnimation = false;
  RestorePauseAfterPreventingObjects();
  // There is no hiding for the quiet variant to apply to.
  _silentEnding = false;
  _isLevelLoadingInProgress = true;
  OnLevelUnloadingAnimationFinished();
}

void LevelSwitcher::OnLevelRemoved() {
  // Its objects are gone: nothing of the level cycle may touch them again. Whoever took it away loads
  // what comes next.
  if (_levelSwitchRoutine.IsSet()) _controller.StopRoutine(_levelSwitchRoutine);
  _levelSwitchRoutine = {};
  _loadSceneAnimator.Stop();
  _unloadSceneAnimator.Stop();
  _isWaitingBeforeUnloadAnimation = false;
  RestorePauseAfterPreventingObjects();
  _isLevelLoadingInProgress = false;
  _pendingLevelSwitchType = PendingLevelSwitchType::None;
  _withUnloadDelay = false;
  _silentEnding = false;
  _controller.ForgetDeferredLevelStart();
  _board.ForgetZimbor();
  _currentSceneName.clear();
}

void LevelSwitcher::OnLevelUnloadingAnimationFinished() {
  _board.DestroyZimbor();
  engine::scene::Scene& scene = _controller.GetScene();
  const bool isLevelUnit = !_currentSceneName.empty() && IsLevelUnitName(_currentSceneName) &&
                           _unloadingSceneName != _currentSceneName;
  const bool hasLevelUnit = isLevelUnit && scene.FindUnit(_currentSceneName);
  if (hasLevelUnit) {
    _unloadingSceneName = _currentSceneName;
    scene.UnloadUnitAsync(_currentSceneName);
  } else if (isLevelUnit && _levelLoad && !_levelLoad->isDone && _levelLoad->unitName == _currentSceneName) {
    // Still on its way in: it goes again as soon as it arrives, unseen.
    _unloadingSceneName = _currentSceneName;
    _unloadOnArrival = true;
  }
  if (common::ILevelTexts* texts = _controller.GetLevelTexts()) texts->ClearText();
  // A start deferred behind another screen belonged to the level that has gone.
  _controller.ForgetDeferredLevelStart();
  const common::LevelsState leftState = _levelsState;
  CommitLevelsState();
  // The encyclopedia opened or closed while this level was leaving: the index this switch was going
  // to belongs to the other kind of unit, so the entry (or the level to return to) asked for since
  // is the one to load.
  const bool entersOrLeavesEncyclopedia = leftState == common::LevelsState::EncyclopediaOpening ||
                                          leftState == common::LevelsState::EncyclopediaClosing;
  if (entersOrLeavesEncyclopedia && _pendingLevelSwitchType == PendingLevelSwitchType::LevelIndex) {
    _pendingLevelSwitchType = PendingLevelSwitchType::None;
    _nextLevelIndex = _progression.GetChosenLevelIndex(_pendingLevelIndex, IsEncyclopediaLevelLoaded());
  }
  _withUnloadDelay = false;
  _levelIndex = _nextLevelIndex;
  // With no level on the board (none loaded yet, or it is already on its way out) the next one loads
  // at once instead of after the unload.
  if (_unloadingSceneName.empty()) LoadLevel();
}

void LevelSwitcher::OnLevelLoadingAnimationFinished() {
  _progression.GetLevelClock().Restart(_controller.GetScene().GetClock().UnscaledTime());
  _isLevelLoadingInProgress = false;
  _guard.OnSwitchEnded();
  if (const std::optional<common::LevelUnit> unit = common::ParseLevelUnitName(_currentSceneName);
      unit &&
      (unit->kind == common::LevelUnit::Kind::Story || unit->kind == common::LevelUnit::Kind::Puzzles))
    _lastShownLevelUnit = _currentSceneName;
  // A request made while the level came in takes over: the level is not started, it hides again.
  if (TryApplyPendingLevelSwitch()) return;
  _controller.SetupLevelAfterLoadingAnimation();
}

// ---- Levels state and the special units ----

void LevelSwitcher::SetNewLevelsState(common::LevelsState levelsState) {
  _previousLevelsState = _levelsState;
  _levelsState = levelsState;
}

void LevelSwitcher::SetLevelsState(common::LevelsState levelsState, common::LevelsState previousLevelsState) {
  _levelsState = levelsState;
  _previousLevelsState = previousLevelsState;
}

void LevelSwitcher::CommitLevelsState() {
  if (common::IsOpenedLevelsState(_levelsState)) return;
  SetNewLevelsState(common::GetCommittedLevelsState(_levelsState));
}

bool LevelSwitcher::IsEncyclopediaLevelLoaded() const {
  return _levelsState == common::LevelsState::EncyclopediaOpening ||
         _levelsState == common::LevelsState::EncyclopediaOpened;
}

bool LevelSwitcher::IsLockedLevelLoaded() const {
  return _levelsState == common::LevelsState::LockedLevelOpening ||
         _levelsState == common::LevelsState::LockedLevelOpened;
}

void LevelSwitcher::LoadEncyclopediaLevel(int encyclopediaLevelIndex, bool saveCurrentLevel) {
  // From one entry to the next the encyclopedia simply stays open.
  if (_levelsState == common::LevelsState::Gameplay)
    SetNewLevelsState(common::LevelsState::EncyclopediaOpening);
  // Asked for during a switch, the way back leads to the level the player was going to.
  if (saveCurrentLevel) _levelBeforeEncyclopedia = GetCurrentLevelIndex();
  SetLevelIndex(encyclopediaLevelIndex);
}

void LevelSwitcher::CloseEncyclopediaLevel() {
  SetNewLevelsState(common::LevelsState::EncyclopediaClosing);
  SetLevelIndex(_levelBeforeEncyclopedia);
}

void LevelSwitcher::LoadChaptersLevel(bool afterChapterEnd) {
  SetNewLevelsState(common::LevelsState::ChaptersOpening);
  RestartLevel(afterChapterEnd);
}

void LevelSwitcher::CloseChaptersLevel() {
  SetNewLevelsState(common::LevelsState::ChaptersClosing);
  RestartLevel(false);
}

void LevelSwitcher::LoadLockedLevel() {
  SetNewLevelsState(common::LevelsState::LockedLevelOpening);
  RestartLevel(false);
}

void LevelSwitcher::CloseLockedLevel(int levelIndex) {
  if (levelIndex >= 0) SetLevelIndex(levelIndex);
  SetNewLevelsState(common::LevelsState::LockedLevelClosing);
  // Does nothing when the chosen level's switch has already started.
  RestartLevel(false);
}

// ---- The watch on switches that never end ----

void LevelSwitcher::CheckSwitchEndsInTime(double now) {
  _guard.Watch(!CanLevelBeUnloaded() || IsShowingLevel(), _currentSceneName, now,
               [this] { return DescribeSwitch(); });
}

std::string LevelSwitcher::DescribeSwitch() const {
  const std::string unit = _currentSceneName.empty() ? "no level" : _currentSceneName;
  if (_isWaitingBeforeUnloadAnimation) {
    return "still waiting to hide " + unit +
           (_board.IsZimborAnimating() ? " for Zimbor's roll and " : " for ") +
           std::to_string(_objectsPreventingUnloadAnimation) + " mechanism(s) moving guests";
  }
  if (IsHidingLevel()) return "still hiding " + unit;
  if (IsShowingLevel()) return "still showing " + unit;
  if (!_unloadingSceneName.empty()) return "still unloading " + _unloadingSceneName;
  return "still loading " + unit;
}

// ---- Pausing and animation speed ----

void LevelSwitcher::SetTimeRunning(bool running) {
  engine::time::Clock& clock = _controller.GetScene().GetClock();
  clock.SetTimeScale(running ? 1.0f : 0.0f);
  clock.SetFixedDeltaTime(running ? _fixedDeltaTime : 0.0f);
}

void LevelSwitcher::SetPaused(bool paused) {
  _isGamePaused = paused;
  // While a switch waits for a mechanism, time runs whatever the screens ask.
  SetTimeRunning(!paused || _isTimeRunningForPreventingObjects);
  common::ILevelSounds* sounds = _controller.GetLevelSounds();
  if (!sounds) return;
  if (paused) {
    sounds->OnPaused();
  } else {
    sounds->OnUnpaused();
  }
}

void LevelSwitcher::RunTimeForPreventingObjects() {
  _isTimeRunningForPreventingObjects = true;
  SetTimeRunning(true);
}

void LevelSwitcher::RestorePauseAfterPreventingObjects() {
  if (!_isTimeRunningForPreventingObjects) return;
  _isTimeRunningForPreventingObjects = false;
  if (_isGamePaused) SetTimeRunning(false);
}

void LevelSwitcher::SetLevelAnimationSpeedMultiplier(float speedMultiplier) {
  _loadSceneAnimator.animationsSpeedMultiplier = speedMultiplier;
  _unloadSceneAnimator.animationsSpeedMultiplier = speedMultiplier;
  // Faster animations sound higher and, up to twice the speed, quieter.
  const float volume = glm::mix(1.0f, FAST_ANIMATIONS_VOLUME, std::clamp(speedMultiplier - 1.0f, 0.0f, 1.0f));
  if (common::ILevelSounds* sounds = _controller.GetLevelSounds())
    sounds->SetTileLoadUnloadPitchAndVolume(speedMultiplier, volume);
}

}  // namespace game::flow
