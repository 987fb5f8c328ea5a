/*
 * Turns touches into button presses, clicks and scroll drags. What a finger went down on is kept
 * by finger id from its Began to its Ended or Canceled, and the phases between act on that entry;
 * a finger without one is ignored. A press that has become a drag stays a drag and can no longer
 * click. Hit tests ask one canvas after another and stop at the first that answers.
 */
#include "engine/ui/pointer.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_renderer.h"

namespace engine::ui {

void Pointer::Update() {
  if (const input::Input* input = input::Input::instance) ProcessInput(*input);
}

// Clearing the reference makes the release final: later events of the same finger find no button,
// so they cannot click it.
void Pointer::LetGo(Press& press) {
  if (Button* button = press.button.Get()) button->Release();
  press.button = {};
}

void Pointer::CancelAll() {
  for (auto& [finger, press] : _presses) {
    LetGo(press);
    // A finger that has not begun to drag leaves its scroll view alone, since another finger may
    // be dragging it.
    if (ScrollView* scrollView = press.scrollView.Get(); scrollView && press.dragging)
      scrollView->CancelDrag();
  }
  _presses.clear();
}

void Pointer::ProcessInput(const input::Input& input) {
  scene::Scene& scene = GetScene();
  for (int i = 0; i < input.GetTouchCount(); ++i) {
    const input::Touch& touch = input.GetTouch(i);
    switch (touch.phase) {
      case input::TouchPhase::Began: {
        const UiHit hit = HitTest(scene, touch.position);
        Press& press = _presses[touch.fingerId];
        // The id may still have an entry from before; its button must be let go before the reset
        // drops the reference to it.
        LetGo(press);
        press = {};
        press.start = touch.position;
        // Kept even when a button is hit too, so a drag may start on a button.
        press.scrollView = hit.scrollView;
        if (hit.button && hit.button->IsInteractable()) {
          hit.button->Press();
          press.button = hit.button;
        }
        break;
      }
      case input::TouchPhase::Moved: {
        const auto found = _presses.find(touch.fingerId);
        if (found == _presses.end()) break;
        Press& press = found->second;
        ScrollView* scrollView = press.scrollView.Get();
        if (scrollView && !press.dragging) {
          const Canvas* canvas = scrollView->GetObject().GetBehaviourInParent<Canvas>();
          // Dp to pixels: 8 dp at 3 pixels per dp is 24 pixels, measured straight from where the
          // finger went down.
          const float threshold = scrollView->dragThresholdDp * (canvas ? canvas->GetPixelsPerDp() : 1.0f);
          if (glm::length(touch.position - press.start) > threshold) {
            press.dragging = true;
            LetGo(press);
            // The drag starts here and not at the press point, so the content does not jump by the
            // threshold.
            scrollView->BeginDrag(touch.position);
          }
        }
        if (press.dragging) {
          if (scrollView) scrollView->Drag(touch.position);
          break;
        }
        // Slid off the button: it lets go and this touch clicks nothing, even back on it.
        if (Button* button = press.button.Get(); button && FindButtonAt(scene, touch.position) != button) {
          LetGo(press);
        }
        break;
      }
      case input::TouchPhase::Ended: {
        const auto found = _presses.find(touch.fingerId);
        if (found == _presses.end()) break;
        // Copied and erased before the click, so whatever the click runs, CancelAll included,
        // cannot disturb the press in use here.
        Press press = found->second;
        _presses.erase(found);
        if (press.dragging) {
          if (ScrollView* scrollView = press.scrollView.Get()) {
            scrollView->Drag(touch.position);
            scrollView->EndDrag();
          }
          break;
        }
        Button* button = press.button.Get();
        // A button switched off under the finger let go of it then: it has no click to give now.
        const bool stillPressed = button && button->IsPressed();
        // The pressed state is read before this, because letting go releases the button.
        LetGo(press);
        if (stillPressed && FindButtonAt(scene, touch.position) == button) button->Click();
        break;
      }
      case input::TouchPhase::Canceled: {
        const auto found = _presses.find(touch.fingerId);
        if (found == _presses.end()) break;
        LetGo(found->second);
        if (ScrollView* scrollView = found->second.scrollView.Get(); scrollView && found->second.dragging) {
          scrollView->CancelDrag();
        }
        _presses.erase(found);
        break;
      }
      case input::TouchPhase::Stationary:
        break;
    }
  }
}

UiHit Pointer::HitTest(scene::Scene& scene, glm::vec2 screenPixel) {
  const std::vector<Canvas*> canvases = Canvas::FindAll(scene);
  // Walked backwards, so the highest canvas is asked first.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    const UiHit hit = (*canvas)->HitTest(screenPixel);
    if (hit.IsHit()) return hit;
  }
  return {};
}

UiRenderer* Pointer::FindTopmostWidget(scene::Scene& scene, glm::vec2 screenPixel) {
  const std::vector<Canvas*> canvases = Canvas::FindAll(scene);
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if (UiRenderer* widget = (*canvas)->FindTopmostAt(screenPixel)) return widget;
  }
  return nullptr;
}

Button* Pointer::FindButtonAt(scene::Scene& scene, glm::vec2 screenPixel) {
  return HitTest(scene, screenPixel).button;
}

}  // namespace engine::ui
