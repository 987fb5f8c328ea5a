// The game as it is played while no screen stands around the board: start-up hands straight over to
// gameplay, as the gameplay screen takes it over — the level clock runs, the board runs unpaused, the
// first launch is over once play begins, and Zimbor may roll as soon as a level that allows it has
// appeared. Without a language menu to show, the first launch begins the game at once.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "game/common/level_params_services.h"

namespace game::flow {

class GameController;

// Zimbor may move once the loaded level has its LevelInfo and allows movement.
bool CanZimborMove(const GameController& controller);
// Lets Zimbor roll when the level allows it.
void UnblockZimborIfAllowed(const GameController& controller);

class DirectGameplay : public engine::scene::Behaviour, public common::IGameStates {
 public:
  // Hands start-up over to this behaviour; the controller must live as long.
  void SetController(GameController* controller);
  void OnDestroy() override;

  void StartWithGameplayState() override;
  void StartWithLanguagesMenuState() override;
  bool IsGameplayActive() const { return _active; }

 private:
  void ActivateGameplay();

  GameController* _controller = nullptr;
  engine::Signal<int>::Id _shownListener = 0;
  bool _active = false;
};

}  // namespace game::flow
