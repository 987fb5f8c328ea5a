// A tappable interface element. Taps reach onClick only while the button is interactable, enabled and
// on an active object; the input layer calls Click when a tap lands on it.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"

namespace engine::ui {

class Button : public scene::Behaviour {
 public:
  bool interactable = true;
  Signal<> onClick;

  // Fires onClick when the button can take a tap; returns whether it fired.
  bool Click() {
    if (!interactable || !IsEnabled() || !GetObject().IsActive()) return false;
    onClick.Invoke();
    return true;
  }
};

}  // namespace engine::ui
