#include "game/flow/game_controller.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/unit.h"
#include "game/flow/level_content.h"
#include "game/flow/level_info.h"

namespace game::flow {

using engine::scene::Object;
using engine::scene::Unit;

GameController* GameController::instance(const engine::scene::Scene& scene) {
  return scene.GetService<GameController>();
}

GameController::~GameController() = default;

void GameController::Awake() {
  if (!GetScene().ClaimService(this)) {
    GetScene().Destroy(GetObject());
    return;
  }
  // The board's level events come here.
  GetScene().SetService<board::ILevelEvents>(this);
  // Pausing sets the fixed step to 0; resuming restores the platform's own.
  _switcher.SetFixedDeltaTime(GetScene().GetClock().GetFixedDeltaTime());
  _unitLoadedListener = GetScene().onUnitLoaded.Add([this](Unit& unit) { OnSceneLoaded(unit); });
  _unitUnloadedListener =
      GetScene().onUnitUnloaded.Add([this](const std::string& name) { OnSceneUnloaded(name); });
}

void GameController::OnDestroy() {
  if (instance(GetScene()) != this) return;
  GetScene().onUnitLoaded.Remove(_unitLoadedListener);
  GetScene().onUnitUnloaded.Remove(_unitUnloadedListener);
  GetScene().ReleaseService(this);
  GetScene().ReleaseService<board::ILevelEvents>(this);
}

// ---- Phase 1: content loaded ----

void GameController::OnSceneLoaded(Unit& unit) {
  // The main content (and anything else that is not a level) loads without a board.
  if (!IsLevelUnitName(unit.GetName())) return;
  // A level that was ended while it loaded is not set up.
  if (_switcher.TakeUnitToUnloadOnArrival(unit)) return;
  _switcher.ForgetObjectsPreventingUnloadAnimation();
  _board.ReadLoadedLevel(unit);
  SetupLevelSpecificParams(_board.GetCurrentLevelInfo());
  // The index the player is about to be on: a request made while the level loaded is already aimed at.
  onLevelShowing.Invoke(GetCurrentLevelIndex());

  float wait = INITIAL_WAIT_BEFORE_SHOW;
  if (_longerWaitBeforeShowAnimation) {
    wait = LONGER_WAIT_BEFORE_SHOW;
    _longerWaitBeforeShowAnimation = false;
  }
  _switcher.StartShowing(wait);
}

void GameController::SetupLevelSpecificParams(const LevelInfo* levelInfo) {
  // An encyclopedia level always shows in the encyclopedia's colours and changes no progress.
  if (IsEncyclopediaLevelLoaded()) {
    if (_levelColors) _levelColors->SetEncyclopediaPreset();
    return;
  }
  if (!levelInfo) {
    if (_levelColors) _levelColors->SetPreset(0);
    return;
  }
  const int preset = levelInfo->colorsPreset;
  if (preset >= 0 && _levelColors) _levelColors->SetPreset(preset);

  if (common::ILevelProgress* progress = _progression.GetProgress()) {
    bool savedGameChanged = false;
    // On the first level not finished yet, the screens take this level's colours from now on.
    const bool isFirstUnfinished = GetLevelIndex() == progress->GetLevelRecordsCount(GetLevelsType()) + 1;
    if (isFirstUnfinished && preset >= 0 && progress->GetInitialColorPreset() != preset) {
      progress->SetInitialColorPreset(preset);
      savedGameChanged = true;
    }
    // The count of unlocked encyclopedia entries only ever grows.
    const int unlocked = levelInfo->unlockedEncyclopediaEntriesCount;
    if (unlocked > 0 && unlocked > progress->GetUnlockedEncyclopediaEntries()) {
      progress->SetUnlockedEncyclopediaEntries(unlocked);
      progress->Save();
    } else if (savedGameChanged) {
      progress->Save();
    }
  }
  if (levelInfo->unlockedAchievement != persistence::Achievement::None && _achievementReports) {
    _achievementReports->ReportAchievement(levelInfo->unlockedAchievement);
  }
}

// ---- Phase 2: the board ----

void GameController::SetupScene() {
  SetupScene(GetTiles());
}

void GameController::SetupScene(const std::vector<board::Tile*>& tiles) {
  _board.SetupScene(tiles, tileLayerMask, zimborTemplate);
}

// ---- Phase 4: the level starts ----

void GameController::SetupLevelAfterLoadingAnimation() {
  onLevelShown.Invoke(GetLevelIndex());
  // The chapters and the encyclopedia levels run whatever screen is current.
  const common::LevelsState state = GetLevelsState();
  const bool runsBehindAnyScreen =
      state == common::LevelsState::ChaptersOpened || state == common::LevelsState::EncyclopediaOpened;
  if (!_inGameplay && !runsBehindAnyScreen) {
    _isLevelSetupAfterLoadingAnimationPending = true;
    return;
  }
  _board.StartLevel();
  _isLevelSetupAfterLoadingAnimationPending = false;
}

void GameController::OnGameplayActive() {
  _inGameplay = true;
  if (_isLevelSetupAfterLoadingAnimationPending) SetupLevelAfterLoadingAnimation();
  _progression.GetLevelClock().Resume(GetScene().GetClock().UnscaledTime());
}

void GameController::OnGameplayInactive() {
  _inGameplay = false;
  _progression.GetLevelClock().Pause(GetScene().GetClock().UnscaledTime());
}

// ---- Catalogue and progress ----

void GameController::SetLevelsType(common::LevelsType levelsType) {
  if (_progression.ChooseLevelsType(levelsType)) SetInitialLevelIndex();
}

void GameController::SetInitialLevelsType() {
  _progression.TakeSavedLevelsType();
}

void GameController::SetInitialLevelIndex() {
  _switcher.SetLevelIndices(_progression.GetInitialLevelIndex());
}

void GameController::ResetProgress() {
  _switcher.ResetToFirstLevel();
  _progression.ResetProgress();
}

void GameController::ReachChapterEnd() {
  // The chapter's last level is done like any other: its time is kept and the level after it opens.
  if (GetLevelsState() == common::LevelsState::Gameplay) StoreLevelInfoInSavedGame();
  onLevelFinished.Invoke(true);
  onChapterEndReached.Invoke();
}

void GameController::StoreLevelInfoInSavedGame() {
  _progression.StoreLevelResult(GetLevelIndex(), GetScene().GetClock().UnscaledTime());
}

engine::scene::Object* GameController::GetLevelSpecificUI(LevelSpecificUI ui) const {
  switch (ui) {
    case LevelSpecificUI::SwipeToMove:
      return swipeToMoveUI.Get();
    case LevelSpecificUI::LevelRestart:
      return levelRestartUI.Get();
    case LevelSpecificUI::LevelsMenu:
      return levelsMenuUI.Get();
    case LevelSpecificUI::Encyclopedia:
      return encyclopediaUI.Get();
    case LevelSpecificUI::ToBeContinued:
      return toBeContinuedUI.Get();
    case LevelSpecificUI::ThankYou:
      return thankYouUI.Get();
    case LevelSpecificUI::CameraRotation:
      return cameraRotationUI.Get();
    default:
      return nullptr;
  }
}

LevelSpecificUI GameController::GetCurrentLevelSpecificUI() const {
  const LevelInfo* info = GetCurrentLevelInfo();
  return info ? info->levelSpecificUI : LevelSpecificUI::None;
}

engine::scene::Object* GameController::GetCurrentLevelSpecificUIObject() const {
  return GetLevelSpecificUI(GetCurrentLevelSpecificUI());
}

// ---- Pivot ----

void GameController::SetLevelPivot(const glm::vec3& pivot) {
  _levelPivot = pivot;
  onLevelPivotChanged.Invoke(pivot);
}

// ---- Shift of main-content objects ----

void GameController::SetupOffsetedGameObjects() {
  _gameObjectsToOffsetOriginalPositions.clear();
  for (const auto& ref : gameObjectsToOffset) {
    const Object* object = ref.Get();
    _gameObjectsToOffsetOriginalPositions.push_back(object ? object->transform.GetPosition()
                                                           : glm::vec3(0.0f));
  }
}

void GameController::OffsetGameObjects() {
  for (const auto& ref : gameObjectsToOffset) {
    if (Object* object = ref.Get()) object->transform.Translate(glm::vec3(0.0f, -levelOffset, 0.0f));
  }
}

void GameController::RestoreOffsetedGameObjectsPosition() {
  const std::size_t count =
      std::min(gameObjectsToOffset.size(), _gameObjectsToOffsetOriginalPositions.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (Object* object = gameObjectsToOffset[i].Get())
      object->transform.SetPosition(_gameObjectsToOffsetOriginalPositions[i]);
  }
}

// ---- The watch on switches that never end ----

void GameController::Update() {
  _switcher.CheckSwitchEndsInTime(GetScene().GetClock().UnscaledTime());
}

}  // namespace game::flow
