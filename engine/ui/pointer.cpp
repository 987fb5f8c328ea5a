#include "engine/ui/pointer.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_renderer.h"

namespace engine::ui {

void Pointer::Update() {
  if (const input::Input* input = input::Input::instance) ProcessInput(*input);
}

void Pointer::ProcessInput(const input::Input& input) {
  scene::Scene& scene = GetScene();
  for (int i = 0; i < input.GetTouchCount(); ++i) {
    const input::Touch& touch = input.GetTouch(i);
    switch (touch.phase) {
      case input::TouchPhase::Began:
        _pressed[touch.fingerId] = FindButtonAt(scene, touch.position);
        break;
      case input::TouchPhase::Ended: {
        const auto pressed = _pressed.find(touch.fingerId);
        if (pressed == _pressed.end()) break;
        Button* button = pressed->second.Get();
        _pressed.erase(pressed);
        if (button && FindButtonAt(scene, touch.position) == button) button->Click();
        break;
      }
      case input::TouchPhase::Canceled:
        _pressed.erase(touch.fingerId);
        break;
      case input::TouchPhase::Moved:
      case input::TouchPhase::Stationary:
        break;
    }
  }
}

UiRenderer* Pointer::FindTopmostWidget(scene::Scene& scene, glm::vec2 screenPixel) {
  const std::vector<Canvas*> canvases = Canvas::FindAll(scene);
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if (UiRenderer* widget = (*canvas)->FindTopmostAt(screenPixel)) return widget;
  }
  return nullptr;
}

Button* Pointer::FindButtonAt(scene::Scene& scene, glm::vec2 screenPixel) {
  UiRenderer* widget = FindTopmostWidget(scene, screenPixel);
  return widget ? widget->GetObject().GetBehaviourInParent<Button>() : nullptr;
}

}  // namespace engine::ui
