/*
 * Runs the player's saved game for the window: it picks a storage, builds a GameRun on it, and
 * passes the app's keys and each frame's time to that run. Commands go through the run's level
 * controller or straight to objects in its scene, and are dropped while there is no controller
 * yet. RotateView and UndoMove need only a scene, so they do not depend on PlayerGame.
 */
#include "apps/desktop/player_game.h"

#include <iostream>
#include <system_error>

#include "engine/input/input.h"
#include "engine/net/curl/curl_http_client.h"
#include "engine/platform/application.h"
#include "engine/storage/folder_storage.h"
#include "engine/storage/memory_storage.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_steps.h"
#include "game/flow/undo_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/screens/gameplay_move_help.h"
#include "game/screens/screens_content.h"

namespace desktop {

namespace {

// Gives a storage in either case, so the constructor can dereference it without a check. Memory
// storage keeps progress only until the app closes.
std::unique_ptr<engine::storage::Storage> OpenStorage(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists is no error for create_directories. The second test reuses
  // `error`, so a path that is something other than a folder may arrive below with no error set,
  // which is when the message says "not a folder".
  if (!error && std::filesystem::is_directory(folder, error)) {
    return std::make_unique<engine::storage::FolderStorage>(folder);
  }
  std::cerr << "zimbor: cannot use the data folder " << folder.string() << " ("
            << (error ? error.message() : "not a folder") << "); progress will not be kept\n";
  return std::make_unique<engine::storage::MemoryStorage>();
}

}  // namespace

// Commands other than the two rotations do nothing here, and neither does a scene without a camera
// controller.
void RotateView(engine::scene::Scene& scene, Command command) {
  game::presentation::CameraController* camera = game::presentation::CameraController::instance(scene);
  if (!camera) return;
  if (command == Command::RotateLeft) camera->RotateLeft();
  if (command == Command::RotateRight) camera->RotateRight();
}

// One key press asks one object only: the move help when the scene has it, otherwise the undo
// controller. Asking both could take back two moves.
void UndoMove(engine::scene::Scene& scene) {
  if (auto* help = scene.FindFirstOfType<game::screens::GameplayMoveHelp>(true)) {
    help->UndoOnce();
  } else if (game::flow::UndoController* undo = game::flow::UndoController::instance(scene)) {
    undo->Undo();
  }
}

// GameRun is handed the storage and the HTTP client, so both must exist before it. Members are
// initialised in the order the header declares them, not in the order of this list, so _run has to
// stay declared last.
PlayerGame::PlayerGame(const std::filesystem::path& dataFolder)
    : _storage(OpenStorage(dataFolder)),
      _http(std::make_unique<engine::net::CurlHttpClient>()),
      _run(std::make_unique<game::flow::GameRun>(*_storage, engine::resources::Resources(),
                                                 game::screens::AddScreens, _http.get())) {}

PlayerGame::~PlayerGame() {
  // The game goes before the folder it saves into.
  _run.reset();
}

void PlayerGame::Apply(Command command) {
  game::flow::GameController* controller = _run->GetController();
  if (!controller) return;
  switch (command) {
    case Command::Restart:
      controller->RestartLevel(false);
      return;
    // The keys stand in for the levels menu, so they keep to its rules.
    case Command::Next:
      game::flow::StepLevel(*controller, game::flow::LevelStep::Next);
      return;
    case Command::Previous:
      game::flow::StepLevel(*controller, game::flow::LevelStep::Previous);
      return;
    case Command::Undo:
      UndoMove(_run->GetScene());
      return;
    case Command::RotateLeft:
    case Command::RotateRight:
      // A rotation pressed while a level loads is dropped, not kept for later.
      if (!controller->IsLevelLoadingInProgress()) RotateView(_run->GetScene(), command);
      return;
  }
}

// The back key is the screens': on the gameplay screen it sends the window to the background.
void PlayerGame::Tick(float seconds) {
  _run->Tick(seconds);
}

// RunWindow compares this with the window title after every frame, so the title changes from
// "loading" to the unit's name as soon as the controller has one.
std::string PlayerGame::GetLevelLabel() const {
  const game::flow::GameController* controller = _run->GetController();
  if (!controller || controller->GetCurrentLevelUnitName().empty()) return "loading";
  return controller->GetCurrentLevelUnitName();
}

}  // namespace desktop
