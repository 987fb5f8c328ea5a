// Where a widget sits inside its parent's rectangle: two anchors (fractions of the parent, 0 to 1) and
// two offsets from them in canvas units. The parent is the nearest ancestor with a RectTransform, or
// the canvas. By default a widget fills its parent. The object's transform scale (x and y) shrinks or
// grows what is drawn about the pivot without moving the layout of its neighbours. A widget inside the
// safe area measures its anchors against the part of its parent that no notch or rounded corner covers,
// so a button pinned to a corner stays reachable on every phone.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine::scene {
class Object;
}

namespace engine::ui {

class Canvas;

class RectTransform : public scene::Behaviour {
 public:
  glm::vec2 anchorMin{0.0f};
  glm::vec2 anchorMax{1.0f};
  glm::vec2 offsetMin{0.0f};
  glm::vec2 offsetMax{0.0f};
  // The point (fraction of the own rectangle) that stays put when the object is scaled.
  glm::vec2 pivot{0.5f};
  // Anchors and offsets measure against the parent's rectangle cut to the screen's safe area.
  bool insideSafeArea = false;

  // Pinned to one point of the parent: `size` big, with the pivot `position` away from the anchor.
  void SetAnchoredRect(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  // Stretched between two anchors, `inset` in from them on every side.
  void SetStretched(glm::vec2 newAnchorMin, glm::vec2 newAnchorMax, float inset = 0.0f);

  // The laid-out rectangle in canvas units (x, y, width, height from the canvas's bottom-left corner).
  Rect GetRect() const;
  // Where this rectangle lies inside a given parent rectangle (and the canvas's safe rectangle, used
  // only inside the safe area).
  Rect ComputeRect(const Rect& parent) const;
  Rect ComputeRect(const Rect& parent, const Rect& safeRect) const;
  // The rectangle as it is drawn: with the scale of this object and its parents.
  Rect GetDrawnRect() const;
  // The canvas this widget belongs to, or nullptr outside any.
  Canvas* GetCanvas() const;

  // The same questions for any object of a widget tree, with or without a RectTransform (one without
  // fills its parent). Outside a canvas the rectangle is empty.
  static Rect GetRectOf(const scene::Object& object);
  static Rect GetDrawnRectOf(const scene::Object& object);
  // From the object's laid-out canvas units to where they are drawn.
  static RectMapping GetDrawnMappingOf(const scene::Object& object);
};

}  // namespace engine::ui
