// The level controller's start in a real run: a short real-time wait, the saved set and level, the
// camera among the objects lowered while a level loads, then either the language choice (first launch)
// or the gameplay screen with the first level loading behind it.
#include "engine/scene/object.h"
#include "game/flow/game_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"

namespace game::flow {

void GameController::Start() {
  if (startsGameOnStart) StartRoutine(StartUpRoutine());
}

engine::time::Routine GameController::StartUpRoutine() {
  co_await engine::time::WaitRealSeconds{START_UP_WAIT};
  presentation::CameraController* camera = presentation::CameraController::instance(GetScene());
  // A narrower screen sees farther up and down, so the level drops in from higher to stay out of view.
  if (camera) levelOffset *= camera->GetSizeCorrection();
  SetInitialLevelsType();
  SetInitialLevelIndex();
  // The camera sinks with the main content while a level comes in, so the new level rises into view.
  if (camera) gameObjectsToOffset.emplace_back(&camera->GetObject());
  if (presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene()))
    colors->StartNotifyingGameStates();
  _hasStartedUp = true;
  const common::ILevelProgress* progress = _progression.GetProgress();
  if (progress && progress->IsFirstLaunch()) {
    ShowLanguageSelection();
    co_return;
  }
  if (_gameStates) _gameStates->StartWithGameplayState();
  StartGameSetup();
}

void GameController::ShowLanguageSelection() {
  if (_gameStates) {
    _gameStates->StartWithLanguagesMenuState();
    return;
  }
  // With no screens to choose in, the game simply begins.
  OnGameCanBeStarted();
}

void GameController::OnGameCanBeStarted() {
  _longerWaitBeforeShowAnimation = true;
  StartGameSetup();
}

void GameController::StartGameSetup() {
  SetupOffsetedGameObjects();
  StartRoutine(GameSetupRoutine());
}

engine::time::Routine GameController::GameSetupRoutine() {
  // Real time: behind the language choice the game may still be paused.
  co_await engine::time::WaitRealSeconds{GAME_SETUP_DELAY};
  SetupGame();
}

// No level is hidden first: the first level simply loads.
void GameController::SetupGame() {
  LoadLevel();
}

}  // namespace game::flow
