// The gameplay screen's help with moves: the undo button at the bottom of the screen, which takes the
// last roll back on the press and keeps taking rolls back while it is held, at the pace of a held
// swipe. It shows while there is a roll to take back in a level that allows a restart. When the end
// can no longer be reached from the board on screen, the undo and restart buttons pulse.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_renderer.h"
#include "game/animation/button_toggler.h"

namespace game::flow {
class GameController;
class UndoController;
}  // namespace game::flow

namespace game::screens {

class GameplayMoveHelp : public engine::scene::Behaviour {
 public:
  // Authored (made by Build).
  engine::ui::Button* undoButton = nullptr;
  float buttonsShowingDuration = 0.3f;
  float buttonsHidingDuration = 0.3f;
  // Seconds from the press to the second undo of a held button, then between undos: a held swipe
  // waits for each roll, which takes Zimbor's moveDuration.
  float heldUndoDelay = 0.45f;
  float heldUndoInterval = 0.3f;

  // How much bigger a pulsing button's icon grows, and how many pulses a second.
  float pulseGrowth = 0.18f;
  float pulsesPerSecond = 1.25f;

  // Makes the buttons in the gameplay screen's menu; the restart button pulses with the undo button.
  void Build(engine::scene::Object& menu, flow::GameController& controller,
             engine::ui::Button& restartButton);
  void Update() override;
  void SetButtonColor(const glm::vec4& color);

  // Takes the last roll back (the button's press, the undo key); false when there is none.
  bool UndoOnce();
  // The undo and restart buttons pulse: the board on screen can no longer reach the end.
  bool IsPulsing() const { return _pulsing; }

 private:
  flow::UndoController* GetUndo() const;
  // The level runs under the gameplay screen and allows a restart.
  bool IsPlaying() const;

  void UpdatePulse();

  flow::GameController* _controller = nullptr;
  engine::scene::Object* _restartIcon = nullptr;
  engine::scene::Object* _undoIcon = nullptr;
  bool _pulsing = false;
  float _pulseSeconds = 0.0f;
  engine::ui::UiRenderer* _undoImage = nullptr;
  animation::ButtonToggler _undoToggler;
  bool _wasUndoPressed = false;
  float _heldSeconds = 0.0f;
  float _nextHeldUndo = 0.0f;
};

}  // namespace game::screens
