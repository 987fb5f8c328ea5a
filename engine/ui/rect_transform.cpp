/*
 * Finds where a widget lies by climbing to the nearest enabled canvas and laying out each level
 * inside its parent on the way back. Layout and scaling stay apart: the rectangle ignores the
 * scales, while a mapping gathers them for drawing. Nothing is cached, so each question climbs
 * again and sees the current anchors and scales.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {

struct Placement {
  Rect rect;
  RectMapping drawn;
  // The canvas's safe rectangle.
  Rect safe;
};

// Up to the nearest canvas, which is the screen's rectangle and is never scaled itself.
Placement Place(const scene::Object& object) {
  if (const Canvas* canvas = object.GetBehaviour<Canvas>(); canvas && canvas->IsEnabled()) {
    return {canvas->GetRect(), {}, canvas->GetSafeRect()};
  }
  const scene::Transform* parent = object.transform.GetParent();
  if (!parent) return {};
  const Placement outer = Place(parent->GetObject());
  const RectTransform* own = object.GetBehaviour<RectTransform>();
  Placement placement{own ? own->ComputeRect(outer.rect, outer.safe) : outer.rect, outer.drawn, outer.safe};
  const glm::vec2 scale(object.transform.GetLocalScale());
  if (scale != glm::vec2(1.0f)) {
    const glm::vec2 pivot = own ? own->pivot : glm::vec2(0.5f);
    const glm::vec2 point = placement.rect.GetMin() + pivot * placement.rect.GetSize();
    // The own scaling goes first and the parents' after it. A side from 100 to 200 scaled by 2
    // about 150 gets the offset -150, so it is drawn from 50 to 250.
    placement.drawn = outer.drawn.After(RectMapping::ScaleAbout(point, scale));
  }
  return placement;
}

}  // namespace

void RectTransform::SetAnchoredRect(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchor;
  anchorMax = anchor;
  // Reads the pivot, so set that first. With pivot 0.25, position 10 and size 100 the offsets are
  // -15 and 85.
  offsetMin = position - size * pivot;
  offsetMax = position + size * (1.0f - pivot);
}

void RectTransform::SetStretched(glm::vec2 newAnchorMin, glm::vec2 newAnchorMax, float inset) {
  anchorMin = newAnchorMin;
  anchorMax = newAnchorMax;
  offsetMin = glm::vec2(inset);
  offsetMax = glm::vec2(-inset);
}

Rect RectTransform::ComputeRect(const Rect& parent, const Rect& safeRect) const {
  return ComputeRect(insideSafeArea ? parent.Intersect(safeRect) : parent);
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
  // In a parent 400 wide starting at 0, anchors 0.5 and 1 with offsets 10 and -10 give 210 to 390.
  const glm::vec2 min = parent.GetMin() + anchorMin * parent.GetSize() + offsetMin;
  const glm::vec2 max = parent.GetMin() + anchorMax * parent.GetSize() + offsetMax;
  return Rect::FromMinMax(min, max);
}

Rect RectTransform::GetRect() const {
  return GetRectOf(GetObject());
}

Rect RectTransform::GetDrawnRect() const {
  return GetDrawnRectOf(GetObject());
}

Canvas* RectTransform::GetCanvas() const {
  return GetObject().GetBehaviourInParent<Canvas>();
}

Rect RectTransform::GetRectOf(const scene::Object& object) {
  return Place(object).rect;
}

Rect RectTransform::GetDrawnRectOf(const scene::Object& object) {
  const Placement placement = Place(object);
  return placement.drawn.Apply(placement.rect);
}

RectMapping RectTransform::GetDrawnMappingOf(const scene::Object& object) {
  return Place(object).drawn;
}

}  // namespace engine::ui
