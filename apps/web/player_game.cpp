/*
 * Plays the player's game on a GameRun and translates its state for the page. Each Tick advances
 * the run and then looks for its controller, which may not exist yet, to pass on the first level
 * shown. The state queries work from the start, giving partial answers while there is no
 * controller.
 */
#include "apps/web/player_game.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/widget_group.h"
#include "game/flow/game_controller.h"
#include "game/flow/loader.h"
#include "game/persistence/legacy_web_progress.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"
#include "game/screens/screens_content.h"

namespace web {

namespace {

// The saved game is read as the run is made, so the old progress must be in it by then.
engine::storage::Storage& WithLegacyProgressCarriedOver(engine::storage::Storage& storage) {
  game::persistence::CarryOverLegacyWebProgress(storage);
  return storage;
}

}  // namespace

// The run is given a raw pointer to the HTTP client, so _http must be initialised before _run; the
// order of the members in the class decides that, not the order of this list.
PlayerGame::PlayerGame(engine::storage::Storage& storage)
    : _http(std::make_unique<engine::net::web::FetchHttpClient>()),
      _run(std::make_unique<game::flow::GameRun>(WithLegacyProgressCarriedOver(storage),
                                                 engine::resources::Resources(), game::screens::AddScreens,
                                                 _http.get())) {}

PlayerGame::~PlayerGame() = default;

void PlayerGame::Tick(float seconds) {
  // The back key is the screens'.
  _run->Tick(seconds);
  // Comes after the run's tick, so a controller made during it is subscribed to before the next
  // one.
  WatchController();
}

// Tried every frame until a controller appears; _watching then keeps later frames from adding the
// callback again.
void PlayerGame::WatchController() {
  game::flow::GameController* controller = _run->GetController();
  if (_watching || !controller) return;
  _watching = true;
  controller->onLevelShown.Add([this](int) {
    if (_shownOnce) return;
    _shownOnce = true;
    onFirstLevelShown.Invoke();
  });
}

bool PlayerGame::IsOwnLoaderFullyShown() const {
  // Loaded main content is enough by itself, so the answer does not depend on a loader still being
  // in the scene. Before that, the loader must be both opaque and at full progress: alpha 0.6 with
  // progress 1 is still false.
  if (_run->IsMainContentLoaded()) return true;
  const game::flow::Loader* loader = _run->GetScene().FindFirstOfType<game::flow::Loader>();
  return loader && loader->canvasGroup && loader->canvasGroup->alpha >= 1.0f &&
         loader->GetShownProgress() >= 1.0f;
}

game::presentation::ColorsPreset PlayerGame::GetLoaderColors() const {
  // As the loader picks them, from the run's saved game.
  return game::flow::GetLaunchColors(_run->GetScene());
}

WebGame::State PlayerGame::GetState() const {
  State state;
  // Loaded content is not the end of loading: the loader's unit must have left the scene too.
  state.loading =
      !_run->IsMainContentLoaded() || _run->GetScene().FindUnit(game::flow::GameRun::LOADER_UNIT) != nullptr;
  const game::persistence::SavedGame& savedGame = _run->GetSavedGame();
  state.levelsFinished = static_cast<int>(savedGame.levelsData.size());
  state.puzzlesFinished = static_cast<int>(savedGame.puzzlesLevelsData.size());
  const game::flow::GameController* controller = _run->GetController();
  // Without a controller, the loading flag and record counts are already filled in, and the other
  // fields keep their defaults.
  if (!controller) return state;
  const engine::platform::Application* application = engine::platform::Application::instance;
  DescribeScreens(_run->GetScene(), application ? application->GetScreenSize() : glm::ivec2(0), state);
  state.unit = controller->GetCurrentLevelUnitName();
  state.level = state.unit;
  if (const game::player::Zimbor* zimbor = controller->GetZimbor()) {
    state.hasZimbor = true;
    const glm::vec3 position = zimbor->GetTransform().GetPosition();
    state.cell = glm::ivec2(glm::round(glm::vec2(position.x, position.z)));
    state.canMove = zimbor->CanMove();
  }
  state.switching =
      controller->IsLevelLoadingInProgress() || controller->IsShowingLevel() || controller->IsHidingLevel();
  return state;
}

}  // namespace web
