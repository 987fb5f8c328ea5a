/*
 * Decides whether a button can take a click and counts the fingers holding it, raising
 * onPressedChanged only when the count leaves or reaches zero.
 */
#include "engine/ui/button.h"

#include "engine/scene/object.h"
#include "engine/ui/widget_group.h"

namespace engine::ui {

bool Button::IsInteractable() const {
  if (!interactable || !IsEnabled() || !GetObject().IsActive()) return false;
  // Starts at the button's own object, so a group beside the button counts as well as those above
  // it.
  for (const scene::Transform* t = &GetObject().transform; t; t = t->GetParent()) {
    for (const WidgetGroup* group : t->GetObject().GetBehaviours<WidgetGroup>()) {
      if (group->IsEnabled() && !group->interactable) return false;
    }
  }
  return true;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::Press() {
  if (++_pressCount == 1) onPressedChanged.Invoke(true);
}

void Button::Release() {
  if (_pressCount == 0) return;
  if (--_pressCount == 0) onPressedChanged.Invoke(false);
}

void Button::OnActivityChanged() {
  // A button switched off mid-press comes back unpressed; the Pointer's later release finds none.
  if (IsActiveAndEnabled() || _pressCount == 0) return;
  // Cleared before the signal, so listeners already see IsPressed as false.
  _pressCount = 0;
  onPressedChanged.Invoke(false);
}

}  // namespace engine::ui
