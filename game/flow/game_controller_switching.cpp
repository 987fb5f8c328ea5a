// The level controller's level switch: hiding, unloading, loading and showing, the single pending
// request, the levels state, pausing and the speed of the level animations.
#include <algorithm>
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_content.h"
#include "game/player/zimbor.h"
#include "game/presentation/camera_controller.h"

namespace game::flow {

namespace {

engine::scene::Object& GetRootObject(engine::scene::Object& object) {
  engine::scene::Object* root = &object;
  while (engine::scene::Transform* parent = root->transform.GetParent()) root = &parent->GetObject();
  return *root;
}

}  // namespace

// ---- Loading ----

void GameController::LoadLevel() {
  LoadLevel(GetSceneNameFromLevelIndex(_levelIndex));
}

std::shared_ptr<engine::scene::UnitOperation> GameController::LoadLevel(const std::string& unitName) {
  _isLevelLoadingInProgress = true;
  if (_restoreCameraPosition) {
    _restoreCameraPosition = false;
    if (presentation::CameraController* camera = presentation::CameraController::instance)
      camera->SetY(camera->GetInitialY());
  }
  OffsetGameObjects();
  AdoptUnitName(unitName);
  _currentSceneName = unitName;
  _levelLoad = GetScene().LoadUnitAsync(unitName, engine::scene::LoadMode::Additive);
  return _levelLoad;
}

bool GameController::TakeUnitToUnloadOnArrival(engine::scene::Unit& unit) {
  if (!_unloadOnArrival || unit.GetName() != _unloadingSceneName) return false;
  _unloadOnArrival = false;
  GetScene().UnloadUnitAsync(unit.GetName());
  return true;
}

void GameController::AdoptUnitName(const std::string& unitName) {
  const std::optional<common::LevelUnit> unit = common::ParseLevelUnitName(unitName);
  // The chapters and the locked unit carry no index. The levels state is the caller's: a special unit
  // is opened through its own request, which sets it.
  if (!unit || unit->index <= 0) return;
  if (unit->kind == common::LevelUnit::Kind::Story) _levelsType = common::LevelsType::Story;
  if (unit->kind == common::LevelUnit::Kind::Puzzles) _levelsType = common::LevelsType::Puzzles;
  _levelIndex = unit->index;
  _nextLevelIndex = unit->index;
}

void GameController::OnSceneUnloaded(const std::string& unitName) {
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

void GameController::NextLevel() {
  if (!CanLevelBeUnloaded()) {
    _pendingLevelSwitchType = PendingLevelSwitchType::Next;
    return;
  }
  _nextLevelIndex = GetNextLevelIndexFrom(_nextLevelIndex);
  StartLevelSwitch();
}

void GameController::PreviousLevel() {
  if (!CanLevelBeUnloaded()) {
    _pendingLevelSwitchType = PendingLevelSwitchType::Previous;
    return;
  }
  _nextLevelIndex = GetPreviousLevelIndexFrom(_nextLevelIndex);
  StartLevelSwitch();
}

void GameController::SetLevelIndex(int levelIndex) {
  if (!CanLevelBeUnloaded()) {
    _pendingLevelSwitchType = PendingLevelSwitchType::LevelIndex;
    _pendingLevelIndex = levelIndex;
    return;
  }
  _nextLevelIndex = GetChosenLevelIndex(levelIndex);
  StartLevelSwitch();
}

void GameController::RestartLevel(bool unloadImmediately) {
  if (_isLevelLoadingInProgress) return;
  if (unloadImmediately) {
    _restoreCameraPosition = true;
    FinishLevelImmediately();
    return;
  }
  StartLevelSwitch();
}

void GameController::UnloadLevel() {
  StartLevelSwitch();
}

void GameController::UnloadLevelImmediately() {
  FinishLevelImmediately();
}

void GameController::FinishLevel(bool silentEnding) {
  _silentEnding = silentEnding;
  _withUnloadDelay = true;
  // Only story and puzzle levels count towards progress.
  if (_levelsState == common::LevelsState::Gameplay) StoreLevelInfoInSavedGame();
  onLevelFinished.Invoke(silentEnding);
  // An encyclopedia entry plays again; everything else goes on to the next level.
  if (_levelsState == common::LevelsState::EncyclopediaOpened) {
    RestartLevel(false);
    return;
  }
  NextLevel();
}

bool GameController::TryApplyPendingLevelSwitch() {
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

// ---- The switch ----

void GameController::StartLevelSwitch() {
  if (_levelSwitchRoutine.IsSet()) StopRoutine(_levelSwitchRoutine);
  _levelSwitchRoutine = StartRoutine(UnloadLevelWorker());
}

bool GameController::IsZimborAnimating() const {
  const player::Zimbor* zimbor = _zimbor.Get();
  return zimbor && zimbor->IsAnimating();
}

engine::time::Routine GameController::UnloadLevelWorker() {
  _isLevelLoadingInProgress = true;
  if (!IsZimborAnimating() && _objectsPreventingUnloadAnimation <= 0) {
    co_await engine::time::NextFrame{};
  } else {
    _isWaitingBeforeUnloadAnimation = true;
    // A mechanism carrying a guest must be able to finish even behind a paused screen.
    if (_isGamePaused && _objectsPreventingUnloadAnimation > 0) RunTimeForPreventingObjects();
    while (IsZimborAnimating() || _objectsPreventingUnloadAnimation > 0) co_await engine::time::NextFrame{};
    _isWaitingBeforeUnloadAnimation = false;
    RestorePauseAfterPreventingObjects();
  }
  if (player::Zimbor* zimbor = _zimbor.Get()) zimbor->OnSwitchingLevel();
  onLevelHiding.Invoke();
  const engine::time::RoutineHandle hiding = _unloadSceneAnimator.Start(_silentEnding);
  co_await hiding;
  _silentEnding = false;
  _levelSwitchRoutine = {};
}

void GameController::FinishLevelImmediately() {
  // Whatever runs of a switch or an animation would move objects that are about to go.
  if (_levelSwitchRoutine.IsSet()) StopRoutine(_levelSwitchRoutine);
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

void GameController::OnLevelRemoved() {
  // Its objects are gone: nothing of the level cycle may touch them again. Whoever took it away loads
  // what comes next.
  if (_levelSwitchRoutine.IsSet()) StopRoutine(_levelSwitchRoutine);
  _levelSwitchRoutine = {};
  _loadSceneAnimator.Stop();
  _unloadSceneAnimator.Stop();
  _isWaitingBeforeUnloadAnimation = false;
  RestorePauseAfterPreventingObjects();
  _isLevelLoadingInProgress = false;
  _pendingLevelSwitchType = PendingLevelSwitchType::None;
  _withUnloadDelay = false;
  _silentEnding = false;
  _isLevelSetupAfterLoadingAnimationPending = false;
  _zimbor = nullptr;
  _currentSceneName.clear();
}

void GameController::OnLevelUnloadingAnimationFinished() {
  if (player::Zimbor* zimbor = _zimbor.Get()) GetScene().Destroy(GetRootObject(zimbor->GetObject()));
  _zimbor = nullptr;
  engine::scene::Scene& scene = GetScene();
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
  if (_levelTexts) _levelTexts->ClearText();
  CommitLevelsState();
  _withUnloadDelay = false;
  _levelIndex = _nextLevelIndex;
  // With no level on the board (none loaded yet, or it is already on its way out) the next one loads
  // at once instead of after the unload.
  if (_unloadingSceneName.empty()) LoadLevel();
}

void GameController::OnLevelLoadingAnimationFinished() {
  _levelClock.Restart(GetScene().GetClock().UnscaledTime());
  _isLevelLoadingInProgress = false;
  // A request made while the level came in takes over: the level is not started, it hides again.
  if (TryApplyPendingLevelSwitch()) return;
  SetupLevelAfterLoadingAnimation();
}

// ---- Levels state ----

void GameController::SetNewLevelsState(common::LevelsState levelsState) {
  _previousLevelsState = _levelsState;
  _levelsState = levelsState;
}

void GameController::SetLevelsState(common::LevelsState levelsState, common::LevelsState previousLevelsState) {
  _levelsState = levelsState;
  _previousLevelsState = previousLevelsState;
}

void GameController::CommitLevelsState() {
  if (common::IsOpenedLevelsState(_levelsState)) return;
  SetNewLevelsState(common::GetCommittedLevelsState(_levelsState));
}

bool GameController::IsEncyclopediaLevelLoaded() const {
  return _levelsState == common::LevelsState::EncyclopediaOpening || _levelsState == common::LevelsState::EncyclopediaOpened;
}

bool GameController::IsLockedLevelLoaded() const {
  return _levelsState == common::LevelsState::LockedLevelOpening || _levelsState == common::LevelsState::LockedLevelOpened;
}

// ---- Pausing and animation speed ----

void GameController::SetTimeRunning(bool running) {
  engine::time::Clock& clock = GetScene().GetClock();
  clock.SetTimeScale(running ? 1.0f : 0.0f);
  clock.SetFixedDeltaTime(running ? _fixedDeltaTime : 0.0f);
}

void GameController::SetPaused(bool paused) {
  _isGamePaused = paused;
  // While a switch waits for a mechanism, time runs whatever the screens ask.
  SetTimeRunning(!paused || _isTimeRunningForPreventingObjects);
  if (!_levelSounds) return;
  if (paused) {
    _levelSounds->OnPaused();
  } else {
    _levelSounds->OnUnpaused();
  }
}

void GameController::RunTimeForPreventingObjects() {
  _isTimeRunningForPreventingObjects = true;
  SetTimeRunning(true);
}

void GameController::RestorePauseAfterPreventingObjects() {
  if (!_isTimeRunningForPreventingObjects) return;
  _isTimeRunningForPreventingObjects = false;
  if (_isGamePaused) SetTimeRunning(false);
}

void GameController::SetLevelAnimationSpeedMultiplier(float speedMultiplier) {
  _loadSceneAnimator.animationsSpeedMultiplier = speedMultiplier;
  _unloadSceneAnimator.animationsSpeedMultiplier = speedMultiplier;
  // Faster animations sound higher and, up to twice the speed, quieter.
  const float volume = glm::mix(1.0f, FAST_ANIMATIONS_VOLUME, std::clamp(speedMultiplier - 1.0f, 0.0f, 1.0f));
  if (_levelSounds) _levelSounds->SetTileLoadUnloadPitchAndVolume(speedMultiplier, volume);
}

}  // namespace game::flow
