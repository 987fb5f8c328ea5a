/*
 * Decides whether a widget can be pressed by running Pointer::HitTest at its tap point instead of
 * judging from its layout. FindWidget and ListInputWidgets both walk the canvases through
 * ForEachCanvasObject, take the point from GetTapPoint and pass it to TakesTapAt. A widget that
 * fails this test is left out of the list, while FindWidget can still fall back on it by name.
 */
#include "engine/ui/widget_lookup.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace engine::ui {

namespace {

// Faded further than this, a widget counts as not there for the eye.
constexpr float VISIBLE_ALPHA = 0.01f;

// Every object of every canvas, topmost canvas first, each canvas in drawing order.
template <class Visit>
void ForEachCanvasObject(scene::Scene& scene, Visit&& visit) {
  const std::vector<Canvas*> canvases = Canvas::FindAll(scene);
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    (*canvas)->ForEachObject([&](const WidgetVisit& object) { visit(**canvas, object); });
  }
}

bool TakesTapAt(scene::Scene& scene, const scene::Object& object, glm::vec2 point) {
  const UiHit hit = Pointer::HitTest(scene, point);
  // A hit on the object's own button settles the answer, so a button that is not interactable
  // gives false. Otherwise the object has to be the scroll view of the hit.
  if (hit.button && &hit.button->GetObject() == &object) return hit.button->IsInteractable();
  return hit.scrollView && &hit.scrollView->GetObject() == &object;
}

}  // namespace

std::optional<glm::vec2> GetTapPoint(const scene::Object& widget) {
  const Canvas* canvas = widget.GetBehaviourInParent<Canvas>();
  if (!canvas) return std::nullopt;
  const Rect drawn = canvas->CanvasToScreen(RectTransform::GetDrawnRectOf(widget));
  // A widget centred at x 1200 on a screen 1080 wide gets 1079.5, so widgets off the screen still
  // yield a point and the hit test has to rule them out. The inner max keeps the upper limit from
  // falling below 0.5 on an empty screen.
  const glm::vec2 screen(canvas->GetScreenSize());
  // Half a pixel in from the edges: the screen's last row and column are still on it.
  return glm::clamp(drawn.GetCenter(), glm::vec2(0.5f), glm::max(screen - 0.5f, glm::vec2(0.5f)));
}

scene::Object* FindWidget(scene::Scene& scene, std::string_view name) {
  scene::Object* first = nullptr;
  scene::Object* tappable = nullptr;
  ForEachCanvasObject(scene, [&](const Canvas&, const WidgetVisit& visit) {
    if (tappable || visit.object->GetName() != name) return;
    auto* object = const_cast<scene::Object*>(visit.object);
    if (!first) first = object;
    const std::optional<glm::vec2> point = GetTapPoint(*object);
    if (point && TakesTapAt(scene, *object, *point)) tappable = object;
  });
  return tappable ? tappable : first;
}

std::vector<InputWidget> ListInputWidgets(scene::Scene& scene) {
  std::vector<InputWidget> widgets;
  ForEachCanvasObject(scene, [&](const Canvas&, const WidgetVisit& visit) {
    auto* object = const_cast<scene::Object*>(visit.object);
    Button* button = object->GetBehaviour<Button>();
    // A disabled button counts as absent, which lets an enabled scroll view on the same object be
    // listed instead.
    if (button && !button->IsEnabled()) button = nullptr;
    ScrollView* scrollView = button ? nullptr : object->GetBehaviour<ScrollView>();
    if (scrollView && !scrollView->IsEnabled()) scrollView = nullptr;
    if (!button && !scrollView) return;
    if (visit.groupAlpha < VISIBLE_ALPHA || !visit.blocksInput) return;
    const std::optional<glm::vec2> point = GetTapPoint(*object);
    if (!point || !TakesTapAt(scene, *object, *point)) return;
    widgets.push_back({object->GetName(), object, button, scrollView, *point});
  });
  return widgets;
}

}  // namespace engine::ui
