/*
 * Lays out and walks the objects below a canvas, and answers which one lies under a screen point.
 * ForEachObject carries a WidgetVisit down the tree, parents before children, gathering rectangle,
 * scale, group settings, clipping and the nearest button and scroll view; ForEachWidget, HitTest
 * and FindTopmostAt are built on that walk. Layout is in canvas units, which are screen pixels
 * divided by the scale factor, so screen points are converted before they are compared.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_group.h"

namespace engine::ui {

namespace {

// One list for all scenes: canvases join in Awake and leave in their destructor, and FindAll picks
// those of a scene. The pointers are not owned.
std::vector<Canvas*>& AllCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Groups only ever add restrictions on input: once one of them refuses it, no group further along
// can allow it again. Alphas multiply, so 0.5 within 0.5 gives 0.25.
void TakeGroups(const scene::Object& object, WidgetVisit& state) {
  for (const WidgetGroup* group : object.GetBehaviours<WidgetGroup>()) {
    if (!group->IsEnabled()) continue;
    state.groupAlpha *= group->alpha;
    state.blocksInput = state.blocksInput && group->blocksInput;
    state.interactable = state.interactable && group->interactable;
  }
}

// What the object itself adds: a button's finger target and press, a scroll view's clipping.
void TakeOwnParts(const scene::Object& object, float unitsPerDp, WidgetVisit& state) {
  if (Button* button = object.GetBehaviour<Button>(); button && button->IsEnabled()) {
    state.button = button;
    // Built from the touch mapping, which leaves out the press scale, so the finger target does
    // not shrink while the button is held.
    const Rect touched = state.touch.Apply(state.rect);
    state.buttonTouchRect = touched.GrownTo(glm::vec2(button->minTouchSizeDp * unitsPerDp));
    if (button->IsPressed()) {
      const glm::vec2 centre = state.rect.GetCenter();
      // Goes into the drawn mapping and the tint alone; the objects below the button inherit both
      // and shrink and darken with it.
      state.drawn = state.drawn.After(RectMapping::ScaleAbout(centre, glm::vec2(button->pressedScale)));
      state.tint *= button->pressedTint;
    }
  }
  if (ScrollView* scrollView = object.GetBehaviour<ScrollView>(); scrollView && scrollView->IsEnabled()) {
    state.scrollView = scrollView;
    if (scrollView->clipContent) {
      const Rect viewport = state.drawn.Apply(state.rect);
      // A scroll view inside another shows only what both viewports leave visible.
      state.clip = state.clipped ? state.clip.Intersect(viewport) : viewport;
      state.clipped = true;
    }
  }
}

struct Walker {
  const std::function<void(const WidgetVisit&)>& visit;
  Rect safeRect;
  float unitsPerDp = 1.0f;

  void Walk(const scene::Object& object, const WidgetVisit& outer) const {
    if (!object.IsActiveSelf()) return;
    // An enabled canvas further down is left out with everything below it, as it has its own walk.
    // A disabled one is treated as a plain object.
    if (const Canvas* own = object.GetBehaviour<Canvas>(); own && own->IsEnabled()) return;
    // A copy for each object, so what it adds reaches its children but not its siblings.
    WidgetVisit state = outer;
    state.object = &object;
    state.widget = nullptr;
    const RectTransform* rect = object.GetBehaviour<RectTransform>();
    // Without a RectTransform the object keeps its parent's rectangle.
    if (rect) state.rect = rect->ComputeRect(outer.rect, safeRect);
    const glm::vec2 scale(object.transform.GetLocalScale());
    if (scale != glm::vec2(1.0f)) {
      const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
      // The fixed point of the scaling is the pivot in canvas units: a rectangle at (100, 100)
      // sized 200 by 100 with pivot (0.5, 0.5) scales about (200, 150).
      const RectMapping own =
          RectMapping::ScaleAbout(state.rect.GetMin() + pivot * state.rect.GetSize(), scale);
      state.drawn = outer.drawn.After(own);
      state.touch = outer.touch.After(own);
    }
    TakeGroups(object, state);
    TakeOwnParts(object, unitsPerDp, state);
    visit(state);
    for (const scene::Transform* child : object.transform.GetChildren()) Walk(child->GetObject(), state);
  }
};

}  // namespace

void Canvas::Awake() {
  AllCanvases().push_back(this);
}

Canvas::~Canvas() {
  // Does nothing for a canvas whose Awake never ran.
  std::erase(AllCanvases(), this);
}

glm::ivec2 Canvas::GetScreenSize() const {
  // A size set on the canvas wins over the application's. The last resort is the reference
  // resolution, at least 1 by 1, so the result is always positive and GetScaleFactor can take its
  // logarithm.
  if (_screenSize.x > 0 && _screenSize.y > 0) return _screenSize;
  if (const platform::Application* application = platform::Application::instance) {
    const glm::ivec2 size = application->GetScreenSize();
    if (size.x > 0 && size.y > 0) return size;
  }
  return glm::max(glm::ivec2(glm::round(referenceResolution)), glm::ivec2(1));
}

platform::ScreenInsets Canvas::GetSafeAreaInsets() const {
  if (_safeAreaPinned) return _safeAreaInsets;
  if (const platform::Application* application = platform::Application::instance) {
    return application->GetSafeAreaInsets();
  }
  return {};
}

float Canvas::GetPixelsPerDp() const {
  if (_pixelsPerDp > 0.0f) return _pixelsPerDp;
  if (const platform::Application* application = platform::Application::instance) {
    return application->GetPixelsPerDp();
  }
  return 1.0f;
}

float Canvas::GetScaleFactor() const {
  const glm::vec2 screen(GetScreenSize());
  const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
  // Blended in logarithms, so halfway between twice as wide and half as high is unscaled.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // With a 1080 by 1920 reference and a 2160 by 1920 screen the logarithms are 1 and 0: match 0
  // gives a scale of 2, match 1 gives 1, and 0.5 gives about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::GetSize() const {
  return glm::vec2(GetScreenSize()) / GetScaleFactor();
}

Rect Canvas::GetRect() const {
  const glm::vec2 size = GetSize();
  return {0.0f, 0.0f, size.x, size.y};
}

Rect Canvas::GetSafeRect() const {
  const platform::ScreenInsets insets = GetSafeAreaInsets();
  // The insets are in pixels: 60 of them at scale 2 take 30 canvas units off that side.
  const float perPixel = 1.0f / GetScaleFactor();
  return GetRect().Inset(insets.left * perPixel, insets.bottom * perPixel, insets.right * perPixel,
                         insets.top * perPixel);
}

Rect Canvas::CanvasToScreen(const Rect& rect) const {
  const float scale = GetScaleFactor();
  return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

void Canvas::ForEachObject(const std::function<void(const WidgetVisit&)>& visit) const {
  const scene::Object& root = GetObject();
  // Asks about the ancestors as well; below the root, Walk needs only each object's own flag,
  // because it never enters an inactive parent.
  if (!root.IsActive()) return;
  WidgetVisit state;
  state.object = &root;
  state.rect = GetRect();
  // Groups above the canvas fade and block its widgets too.
  for (const scene::Transform* up = root.transform.GetParent(); up; up = up->GetParent()) {
    TakeGroups(up->GetObject(), state);
  }
  TakeGroups(root, state);
  const Walker walker{visit, GetSafeRect(), GetUnitsPerDp()};
  // The root is handled here because Walk turns back at an enabled canvas. Its rectangle is the
  // whole canvas, whatever its own RectTransform or scale says.
  TakeOwnParts(root, walker.unitsPerDp, state);
  visit(state);
  for (const scene::Transform* child : root.transform.GetChildren()) walker.Walk(child->GetObject(), state);
}

void Canvas::ForEachWidget(const std::function<void(const WidgetVisit&)>& visit) const {
  ForEachObject([&](const WidgetVisit& object) {
    WidgetVisit state = object;
    // An object with two enabled renderers is reported twice, and one without any is not reported.
    for (UiRenderer* widget : object.object->GetBehaviours<UiRenderer>()) {
      if (!widget->IsEnabled()) continue;
      state.widget = widget;
      visit(state);
    }
  });
}

UiHit Canvas::HitTest(glm::vec2 screenPixel) const {
  const glm::vec2 point = ScreenToCanvas(screenPixel);
  UiHit direct;
  // Finger targets of buttons drawn over the direct hit, nearest centre first.
  UiHit grown;
  float grownDistance = 0.0f;
  ForEachObject([&](const WidgetVisit& visit) {
    if (!visit.blocksInput) return;
    if (visit.clipped && !visit.clip.Contains(point)) return;
    for (UiRenderer* widget : visit.object->GetBehaviours<UiRenderer>()) {
      if (!widget->IsEnabled() || !widget->raycastTarget) continue;
      // Tested against the unpressed size, so a finger near the edge does not lose the button when
      // it shrinks.
      if (!visit.touch.Apply(visit.rect).Contains(point)) continue;
      // Drawn later is on top: this covers everything met before, grown targets included.
      direct = {visit.object, widget, visit.button, visit.scrollView};
      grown = {};
    }
    Button* button = visit.button;
    // Descendants inherit the button, but its finger target is tested once, on the button's own
    // object.
    if (!button || &button->GetObject() != visit.object) return;
    // A button that refuses input offers no enlarged target, yet its widgets can still be the
    // direct hit and cover what lies beneath.
    if (!visit.interactable || !button->interactable) return;
    if (!visit.buttonTouchRect.Contains(point)) return;
    const float distance = glm::length(visit.buttonTouchRect.GetCenter() - point);
    // With centres 10 and 14 units away the first wins; at equal distance the one met earlier
    // stays.
    if (grown.IsHit() && distance >= grownDistance) return;
    grown = {visit.object, nullptr, button, visit.scrollView};
    grownDistance = distance;
  });
  // An enlarged target still standing here was met no earlier than the direct hit, so it takes
  // precedence. Such a hit has no widget, only an object and a button.
  return grown.IsHit() ? grown : direct;
}

UiRenderer* Canvas::FindTopmostAt(glm::vec2 screenPixel) const {
  const glm::vec2 point = ScreenToCanvas(screenPixel);
  UiRenderer* topmost = nullptr;
  // Drawn later is on top, so the last hit wins.
  ForEachWidget([&](const WidgetVisit& visit) {
    if (!visit.widget->raycastTarget || !visit.blocksInput) return;
    if (visit.clipped && !visit.clip.Contains(point)) return;
    // Looks at the widgets' own rectangles only; the enlarged finger targets of buttons play no
    // part here.
    if (visit.touch.Apply(visit.rect).Contains(point)) topmost = visit.widget;
  });
  return topmost;
}

std::vector<Canvas*> Canvas::FindAll(scene::Scene& scene) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : AllCanvases()) {
    if (&canvas->GetScene() == &scene && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
  }
  // Ascending, and stable so that equal orders keep the order in which the canvases awoke: orders
  // 0, 5, 0 come out as first, third, second.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

}  // namespace engine::ui
