#include "game/screens/gameplay_move_help.h"

#include <cmath>
#include <numbers>

#include "engine/scene/scene.h"
#include "engine/ui/icons.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_builder.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/flow/undo_controller.h"
#include "game/flow/way_out_watch.h"
#include "game/presentation/audio_controller.h"
#include "game/screens/screen_widgets.h"

namespace game::screens {

void GameplayMoveHelp::Build(engine::scene::Object& menu, flow::GameController& controller,
                             engine::ui::Button& restartButton) {
  _controller = &controller;
  // At the bottom in the middle, where a thumb rests and no other button is.
  const glm::vec2 anchor{0.5f, 0.0f};
  const glm::vec2 centre{0.0f, EDGE_MARGIN + BUTTON_SIZE * 0.5f};
  undoButton = engine::ui::CreateIconButton(menu, "undoButton", engine::ui::GetIcon(engine::ui::Icon::Undo),
                                            anchor, centre, glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN)
                   .button;
  _undoImage = undoButton->GetObject().GetBehaviourInChildren<engine::ui::VectorImage>();
  if (_undoImage) _undoIcon = &_undoImage->GetObject();
  if (auto* icon = restartButton.GetObject().GetBehaviourInChildren<engine::ui::VectorImage>())
    _restartIcon = &icon->GetObject();
  _undoToggler.firstToggleDuration = buttonsHidingDuration;
  _undoToggler.secondToggleDuration = buttonsShowingDuration;
  _undoToggler.SetTarget(*undoButton);
  _undoToggler.Setup(GetObject(), true);
  _undoToggler.SetInitialState(true);
}

void GameplayMoveHelp::SetButtonColor(const glm::vec4& color) {
  if (_undoImage) _undoImage->color = color;
}

flow::UndoController* GameplayMoveHelp::GetUndo() const {
  return flow::UndoController::instance(GetScene());
}

bool GameplayMoveHelp::IsPlaying() const {
  if (!_controller || _controller->IsPaused() || _controller->IsLevelLoadingInProgress()) return false;
  const flow::LevelInfo* info = _controller->GetCurrentLevelInfo();
  return info && info->showLevelRestartButton;
}

bool GameplayMoveHelp::UndoOnce() {
  flow::UndoController* undo = GetUndo();
  if (!IsPlaying() || !undo || !undo->Undo()) return false;
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
  return true;
}

void GameplayMoveHelp::UpdatePulse() {
  const flow::WayOutWatch* watch = flow::WayOutWatch::instance(GetScene());
  const bool lost = IsPlaying() && watch && watch->GetVerdict() == flow::WayOutWatch::Verdict::NoWayOut;
  if (!lost && !_pulsing) return;
  _pulsing = lost;
  _pulseSeconds = lost ? _pulseSeconds + GetScene().GetClock().UnscaledDeltaTime() : 0.0f;
  // A beat that swells and settles, and rests at its normal size between beats.
  const float phase = std::fmod(_pulseSeconds * pulsesPerSecond, 1.0f);
  const float swell = lost ? std::sin(phase * std::numbers::pi_v<float>) : 0.0f;
  const glm::vec3 scale(1.0f + pulseGrowth * swell * swell);
  for (engine::scene::Object* icon : {_restartIcon, _undoIcon}) {
    if (icon) icon->transform.SetLocalScale(scale);
  }
}

void GameplayMoveHelp::Update() {
  if (!undoButton) return;
  UpdatePulse();
  flow::UndoController* undo = GetUndo();
  // While the board is rebuilt the button stays as it was; a held button waits for the rebuilt board.
  if (undo && (undo->IsUndoPending() || undo->IsReplaying())) return;
  const bool canUndo = IsPlaying() && undo && undo->CanUndo();
  _undoToggler.SetState(!canUndo);

  const bool pressed = undoButton->IsPressed() && undoButton->IsInteractable();
  if (!pressed) {
    _wasUndoPressed = false;
    return;
  }
  if (!_wasUndoPressed) {
    _wasUndoPressed = true;
    _heldSeconds = 0.0f;
    _nextHeldUndo = heldUndoDelay;
    UndoOnce();
    return;
  }
  _heldSeconds += GetScene().GetClock().UnscaledDeltaTime();
  if (_heldSeconds < _nextHeldUndo) return;
  _nextHeldUndo += heldUndoInterval;
  UndoOnce();
}

}  // namespace game::screens
