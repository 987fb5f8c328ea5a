/*
 * Drives a button's alpha from toggler progress and switches its object and its clicks at the ends
 * of the move. SetTarget has to come first, since without a button the start and finish steps
 * change nothing but still notify the listeners through the base class.
 */
#include "game/animation/button_toggler.h"

#include "game/animation/ease.h"

namespace game::animation {

using engine::scene::Object;
using engine::ui::Button;
using engine::ui::UiRenderer;

void ButtonToggler::SetTarget(Button& button) {
  _button = &button;
  const auto& children = button.GetTransform().GetChildren();
  // The choice is made once: children added or removed later do not change which renderer fades.
  const Object& faded = children.size() == 1 ? children.front()->GetObject() : button.GetObject();
  _renderer = faded.GetBehaviour<UiRenderer>();
}

void ButtonToggler::SetAlpha(float alpha) const {
  if (UiRenderer* renderer = _renderer.Get()) renderer->SetAlpha(alpha);
}

void ButtonToggler::OnStarted(Object& parent, bool isActivatingFirst) {
  Button* button = _button.Get();
  if (button && !isActivatingFirst) {
    if (switchActivity) button->GetObject().SetActive(true);
    SetAlpha(0.0f);
    button->interactable = false;
  }
  GenericToggler::OnStarted(parent, isActivatingFirst);
}

void ButtonToggler::OnUpdate(Object& parent, float progress, bool isActivatingFirst) {
  SetAlpha(Ease::InOutSine(progress));
  GenericToggler::OnUpdate(parent, progress, isActivatingFirst);
}

void ButtonToggler::OnFinished(Object& parent, bool isFirstActive) {
  if (Button* button = _button.Get()) {
    if (isFirstActive) {
      SetAlpha(0.0f);
      if (switchActivity) button->GetObject().SetActive(false);
    } else {
      // Clicks wait for the end of the fade-in.
      button->interactable = true;
      SetAlpha(1.0f);
    }
  }
  GenericToggler::OnFinished(parent, isFirstActive);
}

}  // namespace game::animation
