// Taps and drags on the interface: each frame it reads the touches (the mouse is one). A finger that
// goes down on a button presses it; coming up still on that button clicks it, sliding off lets it go
// without a click. A finger that goes down in a scroll view and travels past the view's drag threshold
// drags the view instead, and the button under it lets go. A finger that goes down anywhere else is the
// board's: it presses nothing, whatever it passes over. The widget under a finger is the topmost
// tap-taking widget of the highest canvas that has one there, or the finger target of a button drawn
// above it. Put one on a long-lived object.
#pragma once

#include <map>

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas.h"

namespace engine::input {
class Input;
}

namespace engine::scene {
class Scene;
}

namespace engine::ui {

class Button;
class ScrollView;
class UiRenderer;

class Pointer : public scene::Behaviour {
 public:
  // Reads input::Input::instance.
  void Update() override;
  // One frame of the given input's touches.
  void ProcessInput(const input::Input& input);
  // Lets go of every finger at once, clicking nothing (the screen changes under them).
  void CancelAll();

  // What a tap at a screen pixel lands on, across every canvas (highest sortOrder first).
  static UiHit HitTest(scene::Scene& scene, glm::vec2 screenPixel);
  // The topmost widget taking taps under a screen pixel across every canvas, or nullptr.
  static UiRenderer* FindTopmostWidget(scene::Scene& scene, glm::vec2 screenPixel);
  // The button a tap there would press, or nullptr.
  static Button* FindButtonAt(scene::Scene& scene, glm::vec2 screenPixel);
  // A touch that starts here belongs to the interface, not to the board behind it.
  static bool IsOverWidget(scene::Scene& scene, glm::vec2 screenPixel) {
    return HitTest(scene, screenPixel).IsHit();
  }

 private:
  struct Press {
    WeakRef<Button> button;
    WeakRef<ScrollView> scrollView;
    glm::vec2 start{0.0f};
    bool dragging = false;
  };
  void LetGo(Press& press);

  // What each finger went down on.
  std::map<int, Press> _presses;
};

}  // namespace engine::ui
