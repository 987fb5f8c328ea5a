// Taps on the interface: each frame it reads the touches (the mouse is one) and, when a finger comes
// up on the same button it went down on, clicks that button. The widget under a finger is the topmost
// tap-taking widget of the highest canvas that has one there. Put one on a long-lived object; the
// game can also ask whether a point is over the interface (a swipe that starts on a button is no move).
#pragma once

#include <map>

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/scene/behaviour.h"

namespace engine::input {
class Input;
}

namespace engine::scene {
class Scene;
}

namespace engine::ui {

class Button;
class UiRenderer;

class Pointer : public scene::Behaviour {
 public:
  // Reads input::Input::instance.
  void Update() override;
  // One frame of the given input's touches.
  void ProcessInput(const input::Input& input);

  // The topmost widget taking taps under a screen pixel across every canvas, or nullptr.
  static UiRenderer* FindTopmostWidget(scene::Scene& scene, glm::vec2 screenPixel);
  // The button the topmost widget there belongs to (its own object or an ancestor's), or nullptr.
  static Button* FindButtonAt(scene::Scene& scene, glm::vec2 screenPixel);
  static bool IsOverWidget(scene::Scene& scene, glm::vec2 screenPixel) {
    return FindTopmostWidget(scene, screenPixel) != nullptr;
  }

 private:
  // The button each finger went down on.
  std::map<int, WeakRef<Button>> _pressed;
};

}  // namespace engine::ui
