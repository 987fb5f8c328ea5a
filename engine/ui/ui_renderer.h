// What draws one interface element (an image, a text): here only its opacity, which fades multiply
// into the element's own colour. The widget tree fills in the rest of the element.
#pragma once

#include "engine/scene/behaviour.h"

namespace engine::ui {

class UiRenderer : public scene::Behaviour {
 public:
  float GetAlpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }

 private:
  float _alpha = 1.0f;
};

}  // namespace engine::ui
