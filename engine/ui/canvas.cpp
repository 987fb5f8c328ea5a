#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_group.h"

namespace engine::ui {

namespace {

std::vector<Canvas*>& AllCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void TakeGroups(const scene::Object& object, WidgetVisit& state) {
  for (const WidgetGroup* group : object.GetBehaviours<WidgetGroup>()) {
    if (!group->IsEnabled()) continue;
    state.groupAlpha *= group->alpha;
    state.blocksInput = state.blocksInput && group->blocksInput;
    state.interactable = state.interactable && group->interactable;
  }
}

void Walk(const scene::Object& object, const WidgetVisit& outer,
          const std::function<void(const WidgetVisit&)>& visit) {
  if (!object.IsActiveSelf()) return;
  if (const Canvas* own = object.GetBehaviour<Canvas>(); own && own->IsEnabled()) return;
  WidgetVisit state = outer;
  const RectTransform* rect = object.GetBehaviour<RectTransform>();
  if (rect) state.rect = rect->ComputeRect(outer.rect);
  const glm::vec2 scale(object.transform.GetLocalScale());
  if (scale != glm::vec2(1.0f)) {
    const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
    state.drawn =
        outer.drawn.After(RectMapping::ScaleAbout(state.rect.GetMin() + pivot * state.rect.GetSize(), scale));
  }
  TakeGroups(object, state);
  for (UiRenderer* widget : object.GetBehaviours<UiRenderer>()) {
    if (!widget->IsEnabled()) continue;
    state.widget = widget;
    visit(state);
  }
  state.widget = nullptr;
  for (const scene::Transform* child : object.transform.GetChildren()) Walk(child->GetObject(), state, visit);
}

}  // namespace

void Canvas::Awake() {
  AllCanvases().push_back(this);
}

Canvas::~Canvas() {
  std::erase(AllCanvases(), this);
}

glm::ivec2 Canvas::GetScreenSize() const {
  if (_screenSize.x > 0 && _screenSize.y > 0) return _screenSize;
  if (const platform::Application* application = platform::Application::instance) {
    const glm::ivec2 size = application->GetScreenSize();
    if (size.x > 0 && size.y > 0) return size;
  }
  return glm::max(glm::ivec2(glm::round(referenceResolution)), glm::ivec2(1));
}

float Canvas::GetScaleFactor() const {
  const glm::vec2 screen(GetScreenSize());
  const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
  // Blended in logarithms, so halfway between twice as wide and half as high is unscaled.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::GetSize() const {
  return glm::vec2(GetScreenSize()) / GetScaleFactor();
}

Rect Canvas::GetRect() const {
  const glm::vec2 size = GetSize();
  return {0.0f, 0.0f, size.x, size.y};
}

Rect Canvas::CanvasToScreen(const Rect& rect) const {
  const float scale = GetScaleFactor();
  return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

void Canvas::ForEachWidget(const std::function<void(const WidgetVisit&)>& visit) const {
  const scene::Object& root = GetObject();
  if (!root.IsActive()) return;
  WidgetVisit state;
  state.rect = GetRect();
  // Groups above the canvas fade and block its widgets too.
  for (const scene::Transform* up = root.transform.GetParent(); up; up = up->GetParent()) {
    TakeGroups(up->GetObject(), state);
  }
  TakeGroups(root, state);
  for (UiRenderer* widget : root.GetBehaviours<UiRenderer>()) {
    if (!widget->IsEnabled()) continue;
    state.widget = widget;
    visit(state);
  }
  state.widget = nullptr;
  for (const scene::Transform* child : root.transform.GetChildren()) Walk(child->GetObject(), state, visit);
}

UiRenderer* Canvas::FindTopmostAt(glm::vec2 screenPixel) const {
  const glm::vec2 point = ScreenToCanvas(screenPixel);
  UiRenderer* topmost = nullptr;
  // Drawn later is on top, so the last hit wins.
  ForEachWidget([&](const WidgetVisit& visit) {
    if (!visit.widget->raycastTarget || !visit.blocksInput) return;
    if (visit.drawn.Apply(visit.rect).Contains(point)) topmost = visit.widget;
  });
  return topmost;
}

std::vector<Canvas*> Canvas::FindAll(scene::Scene& scene) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : AllCanvases()) {
    if (&canvas->GetScene() == &scene && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

}  // namespace engine::ui
