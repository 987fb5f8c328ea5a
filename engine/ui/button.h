// A tappable interface element. A finger that goes down on it presses it (drawn a little smaller and
// darker while held); the click fires when the finger comes up still on the button, while the button
// is interactable, enabled, on an active object and below no widget group that refuses input. A finger
// that slides off, or starts dragging a scroll view, lets go without a click. Its finger target is at
// least minTouchSizeDp square round its centre, however small the drawn button is.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"

namespace engine::ui {

class Button : public scene::Behaviour {
 public:
  // The smallest finger target, in dp: 48 dp is about 9 mm, what phone guidelines ask.
  static constexpr float MIN_TOUCH_SIZE_DP = 48.0f;

  bool interactable = true;
  float minTouchSizeDp = MIN_TOUCH_SIZE_DP;
  // While pressed: every widget of the button has its colour multiplied by this...
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  // ...and is drawn this much of its size, about the button's centre.
  float pressedScale = 0.92f;
  Signal<> onClick;
  // Raised with true when the first finger presses the button, with false when the last one lets go.
  Signal<bool> onPressedChanged;

  // Whether a tap would reach onClick now.
  bool IsInteractable() const;
  // Held down by a finger.
  bool IsPressed() const { return _pressCount > 0; }
  // Fires onClick when the button can take a tap; returns whether it fired.
  bool Click();

  // For the Pointer: a finger presses or lets go (each press is matched by one release).
  void Press();
  void Release();

  void OnActivityChanged() override;

 private:
  int _pressCount = 0;
};

}  // namespace engine::ui
