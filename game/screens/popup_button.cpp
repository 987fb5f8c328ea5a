/*
 * Drives a button's scale and label colour from a two-sided toggler whose first side is hidden and
 * second side is shown. Setup has to run before Show or Hide, because it wires the toggler's
 * callbacks and stores the parent that runs the countdown. Show starts that countdown and flips
 * the toggler; when the wait ends, the routine calls Hide, which flips it back.
 */
#include "game/screens/popup_button.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/animation/ease.h"

namespace game::screens {

using animation::Ease;

void PopupButton::Setup(engine::scene::Behaviour& parent, std::function<std::string()> getTextEvent) {
  _parent = &parent;
  _getTextEvent = std::move(getTextEvent);
  if (!button) return;
  _label = button->GetObject().GetBehaviourInChildren<engine::ui::Text>();
  // Same RGB as textColor with zero alpha, so blending between the two changes only the opacity.
  _labelInvisibleColor = glm::vec4(glm::vec3(textColor), 0.0f);
  _toggler.firstToggleDuration = hidingDuration;
  _toggler.secondToggleDuration = showingDuration;
  _toggler.SetOnStarted([this](bool isActivatingFirst) { OnTogglerStarted(isActivatingFirst); });
  _toggler.SetOnUpdate(
      [this](float progress, bool isActivatingFirst) { OnTogglerUpdate(progress, isActivatingFirst); });
  _toggler.SetOnFinished([this](bool isFirstActive) { OnTogglerFinished(isFirstActive); });
  _toggler.Setup(parent.GetObject(), true);
  // Read here because each opening first sets the scale to zero. Only x is kept; y is taken to be
  // 1 at rest.
  _xScaleMultiplier = button->GetTransform().GetLocalScale().x;
  _toggler.SetInitialState(true);
}

void PopupButton::Show() {
  StartAutoDismiss();
  _toggler.SetSecond();
}

void PopupButton::Hide() {
  StopAutoDismiss();
  _toggler.SetFirst();
}

void PopupButton::StartAutoDismiss() {
  StopAutoDismiss();
  engine::scene::Behaviour* parent = _parent.Get();
  if (!parent) return;
  _hideWorkerRunning = true;
  _hideWorker = parent->StartRoutine(HideWorker(this));
}

void PopupButton::StopAutoDismiss() {
  if (!_hideWorkerRunning) return;
  _hideWorkerRunning = false;
  if (engine::scene::Behaviour* parent = _parent.Get()) parent->StopRoutine(_hideWorker);
  _hideWorker = {};
}

engine::time::Routine PopupButton::HideWorker(PopupButton* popup) {
  co_await engine::time::WaitRealSeconds{popup->autoDismissDuration};
  // Forgotten before hiding, so the hiding does not stop this very routine.
  popup->_hideWorkerRunning = false;
  popup->_hideWorker = {};
  popup->Hide();
}

void PopupButton::SetScale(float x, float y) {
  if (button) button->GetTransform().SetLocalScale({x, y, 1.0f});
}

void PopupButton::OnTogglerStarted(bool isActivatingFirst) {
  if (!button) return;
  if (!isActivatingFirst) {
    button->GetObject().SetActive(true);
    SetScale(0.0f, 0.0f);
    if (_label && _getTextEvent) _label->text = _getTextEvent();
    if (playPopupSound) playPopupSound();
  }
  // Taps stay off in both directions; only a finished opening turns them on again.
  button->interactable = false;
}

void PopupButton::OnTogglerUpdate(float progress, bool isActivatingFirst) {
  // Progress 0 means gone and 1 means full size. With a multiplier of 2, an eased value of 0.5
  // gives a scale of (1.0, 0.5). The label blends on the raw progress, since the elastic curve
  // overshoots 1.
  const float eased = isActivatingFirst ? Ease::InOutSine(progress) : Ease::OutElastic(progress);
  SetScale(eased * _xScaleMultiplier, eased);
  if (_label) _label->color = glm::mix(_labelInvisibleColor, textColor, progress);
}

void PopupButton::OnTogglerFinished(bool isFirstActive) {
  if (!button) return;
  if (isFirstActive) {
    button->GetObject().SetActive(false);
    if (_label) _label->color = _labelInvisibleColor;
    return;
  }
  SetScale(_xScaleMultiplier, 1.0f);
  button->interactable = true;
  if (_label) _label->color = textColor;
}

}  // namespace game::screens
