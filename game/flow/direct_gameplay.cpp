/*
 * Starts play once and lets Zimbor move when the level permits it. Both start-up calls lead to
 * ActivateGameplay, while the level-shown listener covers levels that appear after that.
 * SetController has to come first, since activation does nothing without a controller.
 */
#include "game/flow/direct_gameplay.h"

#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"

namespace game::flow {

bool CanZimborMove(const GameController& controller) {
  const LevelInfo* info = controller.GetCurrentLevelInfo();
  return info && info->allowZimborMovement;
}

void UnblockZimborIfAllowed(const GameController& controller) {
  player::Zimbor* zimbor = controller.GetZimbor();
  if (zimbor && CanZimborMove(controller)) zimbor->UnblockMovement();
}

void DirectGameplay::SetController(GameController* controller) {
  // The id belongs to the old controller's signal, so it is removed there before the pointer
  // changes.
  if (_controller) _controller->onLevelShown.Remove(_shownListener);
  _controller = controller;
  if (!_controller) return;
  _controller->SetGameStates(this);
  _shownListener = _controller->onLevelShown.Add([this](int) {
    if (_active) UnblockZimborIfAllowed(*_controller);
  });
}

void DirectGameplay::OnDestroy() {
  if (!_controller) return;
  _controller->onLevelShown.Remove(_shownListener);
  _controller->SetGameStates(nullptr);
  _controller = nullptr;
}

void DirectGameplay::StartWithGameplayState() { ActivateGameplay(); }

void DirectGameplay::StartWithLanguagesMenuState() {
  // There is no language menu to choose in: the game begins in the saved language.
  ActivateGameplay();
  if (_controller) _controller->OnGameCanBeStarted();
}

void DirectGameplay::ActivateGameplay() {
  // Without a controller the flag stays false, so a later call can still start play.
  if (_active || !_controller) return;
  _active = true;
  _controller->OnGameplayActive();
  if (persistence::SavedGame* savedGame = persistence::SavedGame::instance; savedGame && savedGame->firstLaunch) {
    savedGame->firstLaunch = false;
    savedGame->Save();
  }
  _controller->SetPaused(false);
  // Covers a level already loaded by now; the listener handles later ones.
  UnblockZimborIfAllowed(*_controller);
}

}  // namespace game::flow
