// The gameplay screen's help with moves: the undo button at the bottom of the screen, which takes the
// last roll back on the press and keeps taking rolls back while it is held, at the pace of a held
// swipe. It shows while there is a roll to take back in a level that allows a restart. When the end
// can no longer be reached from the board on screen, the undo and restart buttons pulse. After the
// second restart of a level, or three minutes in it, the hint button comes: each tap shows one more
// move of a shortest way to the end from the board on screen, as arrows on the board, and counts as one
// hint used in that level.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_renderer.h"
#include "game/animation/button_toggler.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {
class Canvas;
class VectorImage;
}  // namespace engine::ui

namespace game::flow {
class GameController;
class UndoController;
}  // namespace game::flow

namespace game::screens {

class GameplayMoveHelp : public engine::scene::Behaviour {
 public:
  // Authored (made by Build).
  engine::ui::Button* undoButton = nullptr;
  engine::ui::Button* hintButton = nullptr;
  // The hint button comes after this many restarts of the same level, or this long in it.
  int restartsBeforeHint = 2;
  double secondsBeforeHint = 180.0;
  // The longest way the arrows show at once.
  static constexpr int MAX_HINT_ARROWS = 8;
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
  void Build(engine::scene::Object& menu, flow::GameController& controller, engine::ui::Button& restartButton,
             engine::render::Camera* camera);
  void Update() override;
  void SetButtonColor(const glm::vec4& color);

  // Takes the last roll back (the button's press, the undo key); false when there is none.
  bool UndoOnce();
  // The undo and restart buttons pulse: the board on screen can no longer reach the end.
  bool IsPulsing() const { return _pulsing; }
  // The moves the arrows show now (L, T, R, B), first the next one.
  const std::string& GetShownHint() const { return _shownHint; }
  // Restarts of the level on screen since it was first shown.
  int GetRestartsCount() const { return _restarts; }

 private:
  flow::UndoController* GetUndo() const;
  // The level runs under the gameplay screen and allows a restart.
  bool IsPlaying() const;

  void UpdatePulse();
  void OnLevelShown();
  void OnHintButton();
  // One more hint shown in the level on screen, kept in the saved game.
  void CountHintUsed();
  bool CanShowHintButton() const;
  // Follows the moves: a hinted move played uses up its arrow; any other move puts the arrows away.
  void UpdateHint();
  void PlaceHintArrows();

  flow::GameController* _controller = nullptr;
  engine::scene::Object* _restartIcon = nullptr;
  engine::scene::Object* _undoIcon = nullptr;
  engine::render::Camera* _camera = nullptr;
  engine::ui::Canvas* _canvas = nullptr;
  engine::ui::UiRenderer* _hintImage = nullptr;
  animation::ButtonToggler _hintToggler;
  std::vector<engine::ui::VectorImage*> _hintArrows;
  glm::vec4 _buttonColor{1.0f};
  std::string _shownUnit;
  int _restarts = 0;
  bool _restartAsked = false;
  // Taps of the hint button on this board, and the moves they show.
  int _hintTaps = 0;
  std::string _shownHint;
  // The rolls the hint was shown for.
  std::string _hintMoves;
  bool _pulsing = false;
  float _pulseSeconds = 0.0f;
  engine::ui::UiRenderer* _undoImage = nullptr;
  animation::ButtonToggler _undoToggler;
  bool _wasUndoPressed = false;
  float _heldSeconds = 0.0f;
  float _nextHeldUndo = 0.0f;
};

}  // namespace game::screens
