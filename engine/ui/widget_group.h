// A group of interface widgets under one object that fade and accept input together: its opacity
// multiplies into every widget below it, and while it does not accept input its buttons ignore taps.
#pragma once

#include "engine/scene/behaviour.h"

namespace engine::ui {

class WidgetGroup : public scene::Behaviour {
 public:
  float alpha = 1.0f;
  // Buttons below the group can be clicked.
  bool interactable = true;
  // Taps on the group's widgets stop there instead of reaching what lies behind.
  bool blocksInput = true;
};

}  // namespace engine::ui
