#include "apps/desktop/desktop_game.h"

#include <iostream>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/resources/resources.h"
#include "game/flow/game_controller.h"
#include "game/flow/zimbor_movement_gate.h"
#include "game/screens/screens_content.h"

namespace desktop {

namespace {}  // namespace

DesktopGame::DesktopGame(LevelPlaylist playlist)
    : _playlist(std::move(playlist)),
      _session(std::make_unique<game::flow::LevelSession>(engine::resources::Resources(),
                                                          game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                                          game::screens::AddScreens)) {
  _session->WatchWayOut();
  game::flow::GameController& controller = _session->GetController();
  // The app's catalogue is the one unit: the controller's next level after 001 is 001 again, and
  // what it holds then is the app's choice.
  controller.storyLevelsCount = 1;
  controller.storyHiddenLevelsCount = 0;
  controller.onLevelShown.Add([this](int) { OnLevelShown(); });
  controller.onLevelFinished.Add([this](bool) {
    // The controller hides the finished level and loads 001 again: it then holds the next level.
    _playlist.MoveNext();
    std::string error;
    if (!PrepareCurrentLevel(error)) std::cerr << "zimbor: " << error << "\n";
  });
}

DesktopGame::~DesktopGame() = default;

bool DesktopGame::PrepareCurrentLevel(std::string& error) {
  const PlaylistLevel& level = _playlist.GetCurrent();
  std::string text;
  if (!engine::resources::ReadTextFile(level.file, text)) {
    error = "cannot read " + level.file.string();
    return false;
  }
  _session->AddLevelText(LEVEL_UNIT, std::move(text), level.file.string());
  return true;
}

bool DesktopGame::RequestCurrentLevel(std::string& error) {
  if (!PrepareCurrentLevel(error)) return false;
  _session->GetController().LoadLevel(LEVEL_UNIT);
  return true;
}

bool DesktopGame::LoadCurrentLevel(std::string& error) {
  const PlaylistLevel& level = _playlist.GetCurrent();
  if (!level.unit.empty()) {
    _shownLabel = level.GetLabel();
    return _session->Load(level.unit, error);
  }
  return PrepareCurrentLevel(error) && _session->Load(LEVEL_UNIT, error);
}

bool DesktopGame::IsSwitching() const {
  const game::flow::GameController& controller = _session->GetController();
  return controller.IsLevelLoadingInProgress() || controller.IsShowingLevel() ||
         controller.IsWaitingToUnloadLevel();
}

void DesktopGame::OnLevelShown() {
  _shownLabel = _playlist.GetCurrent().GetLabel();
  // What the gameplay screen does once a level is shown: Zimbor may move if the level allows it.
  game::flow::UnblockZimborIfAllowed(_session->GetController());
}

void DesktopGame::Apply(Command command) {
  if (command == Command::RotateLeft || command == Command::RotateRight) {
    RotateView(GetScene(), command);
    return;
  }
  if (command == Command::Undo) {
    UndoMove(GetScene());
    return;
  }
  if (IsSwitching()) {
    _hasPendingCommand = true;
    _pendingCommand = command;
    return;
  }
  if (command == Command::Next) _playlist.MoveNext();
  if (command == Command::Previous) _playlist.MovePrevious();
  std::string error;
  if (!PrepareCurrentLevel(error)) {
    std::cerr << "zimbor: " << error << "\n";
    return;
  }
  // The controller's own switch: the level on screen hides, and 001 comes in with the new content.
  _session->GetController().RestartLevel(false);
}

void DesktopGame::RunPendingCommand() {
  if (!_hasPendingCommand || IsSwitching()) return;
  _hasPendingCommand = false;
  Apply(_pendingCommand);
}

void DesktopGame::Tick(float seconds) {
  const engine::input::Input* input = engine::input::Input::instance;
  if (input && input->GetBackKeyDown() && engine::platform::Application::instance) {
    engine::platform::Application::instance->Quit();
  }
  _session->GetLoop().Tick(seconds);
  RunPendingCommand();
}

}  // namespace desktop
