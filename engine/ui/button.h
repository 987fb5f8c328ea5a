// A tappable interface element. A tap that goes down and comes up on it (the Pointer finds the topmost
// widget under the finger and the button that widget belongs to) fires onClick, while the button is
// interactable, enabled, on an active object and below no widget group that refuses input.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"

namespace engine::ui {

class Button : public scene::Behaviour {
 public:
  bool interactable = true;
  Signal<> onClick;

  // Whether a tap would reach onClick now.
  bool IsInteractable() const;
  // Fires onClick when the button can take a tap; returns whether it fired.
  bool Click();
};

}  // namespace engine::ui
