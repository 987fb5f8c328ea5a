/*
 * Runs one level chosen by name on a LevelSession and reports its progress to the page. Start
 * registers a sample if one is asked for and begins the load, and Tick then advances the session.
 * The controller answers through the two callbacks added in the constructor, which keep the
 * sample's name, the finished levels and the first-shown flag current for GetState to read.
 */
#include "apps/web/level_game.h"

#include <iostream>

#include "engine/platform/application.h"
#include "engine/resources/resources.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_content.h"
#include "game/flow/level_info.h"
#include "game/flow/named_level.h"
#include "game/flow/zimbor_movement_gate.h"
#include "game/player/zimbor.h"
#include "game/screens/screens_content.h"

namespace web {

using game::flow::SAMPLE_UNIT;

// Both callbacks are added before Start can ask for a load, so the first level shown is not
// missed. They capture this, so the object must stay at one address.
LevelGame::LevelGame()
    : _session(std::make_unique<game::flow::LevelSession>(engine::resources::Resources(),
                                                          game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                                          game::screens::AddScreens)) {
  _session->WatchWayOut();
  game::flow::GameController& controller = _session->GetController();
  controller.onLevelShown.Add([this](int) { OnLevelShown(); });
  controller.onLevelFinished.Add([this](bool) { OnLevelFinished(); });
}

LevelGame::~LevelGame() = default;

// False comes back only when AddSample fails, before anything is loaded. An unknown name still
// starts the game and returns true, with _loading left empty.
bool LevelGame::Start(const std::string& level, std::string& error) {
  game::flow::GameController& controller = _session->GetController();
  if (game::flow::IsSampleName(level)) {
    if (!game::flow::AddSample(*_session, level, error)) return false;
    _sample = level;
    _loading = controller.LoadLevel(SAMPLE_UNIT);
    return true;
  }
  if (game::flow::IsLevelUnitName(level)) {
    _loading = controller.LoadLevel(level);
    return true;
  }
  std::cerr << "zimbor: there is no level '" << level << "'; starting from the first\n";
  controller.LoadLevel();
  return true;
}

void LevelGame::OnLevelShown() {
  game::flow::GameController& controller = _session->GetController();
  // What the gameplay screen will do once a level is shown: Zimbor may move if the level allows it.
  game::flow::UnblockZimborIfAllowed(controller);
  // A sample stays on screen only until the level cycle moves on.
  if (!_sample.empty() && _loading && _loading->isDone &&
      controller.GetCurrentLevelUnitName() != SAMPLE_UNIT) {
    // Without the isDone test, the name could be dropped while the sample is still loading and
    // another unit is current.
    _sample.clear();
  }
  if (_shownOnce) return;
  _shownOnce = true;
  onFirstLevelShown.Invoke();
}

void LevelGame::OnLevelFinished() {
  // Recorded before _sample is cleared, so a sample counts under its own name. The set counts a
  // replayed level once.
  _finishedLevels.insert(GetState().level);
  // The level cycle moves on by itself; the sample it was started on is left behind, and the first
  // story level is the content's own again.
  if (!_sample.empty()) {
    _sample.clear();
    _session->RemoveLevelText(SAMPLE_UNIT);
  }
}

WebGame::State LevelGame::GetState() const {
  State state;
  const game::flow::GameController& controller = _session->GetController();
  state.unit = controller.GetCurrentLevelUnitName();
  state.level = _sample.empty() ? state.unit : _sample;
  if (const game::player::Zimbor* zimbor = _session->GetZimbor()) {
    state.hasZimbor = true;
    const glm::vec3 position = zimbor->GetTransform().GetPosition();
    // The cell is the nearest whole x and z: a position of x 2.98, z 4.02 gives (3, 4).
    state.cell = glm::ivec2(glm::round(glm::vec2(position.x, position.z)));
    state.canMove = zimbor->CanMove();
  }
  state.switching = controller.IsLevelLoadingInProgress() || controller.IsShowingLevel() ||
                    controller.IsHidingLevel() || (_loading && !_loading->isDone);
  const engine::platform::Application* application = engine::platform::Application::instance;
  DescribeScreens(_session->GetScene(), application ? application->GetScreenSize() : glm::ivec2(0), state);
  // Only a leading P counts as a puzzle; "002" or "samples/buttons" adds to levelsFinished.
  for (const std::string& level : _finishedLevels) {
    (level.rfind('P', 0) == 0 ? state.puzzlesFinished : state.levelsFinished) += 1;
  }
  return state;
}

}  // namespace web
