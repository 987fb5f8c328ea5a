// Where Zimbor's speech bubble goes: which of its corners sits at the anchor beside Zimbor, so that the
// whole bubble stays on screen, and the mirroring that makes its tail point back at Zimbor.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace game::texts {

enum class TextPivot : int32_t { None = 0, LeftBottom = 1, RightBottom = 2, LeftTop = 3, RightTop = 4 };

struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  // xMin <= x < xMax and yMin <= y < yMax.
  bool Contains(const glm::vec2& point) const;
};

struct TextPlacement {
  // The screen-space layer's scale and its visible area in screen pixels (origin at the lower left).
  glm::vec2 parentScale{1.0f};
  ScreenRect parentRect;
  // The bubble's size in layer units.
  glm::vec2 bubbleSize{0.0f};

  // The anchor's offset from Zimbor's screen point, in screen pixels.
  glm::vec2 GetOffset(TextPivot pivot) const;
  // The bubble's rectangle in screen pixels with that pivot at Zimbor's screen point; empty for None.
  ScreenRect GetBubbleRect(TextPivot pivot, const glm::vec2& zimborOnScreen) const;
  bool IsFullyVisible(TextPivot pivot, const glm::vec2& zimborOnScreen) const;
  // The current pivot while it still fits, else the first of LeftBottom, RightBottom, LeftTop, RightTop
  // that does; the current one when none fits.
  TextPivot ChoosePivot(TextPivot current, const glm::vec2& zimborOnScreen) const;
  // Where the bubble's pivot goes, to whole pixels with halves to even.
  glm::vec2 GetPosition(TextPivot pivot, const glm::vec2& zimborOnScreen) const;
};

// The widget pivot (0 or 1 per axis) and the mirroring scale of the background and the label.
glm::vec2 GetWidgetPivot(TextPivot pivot);
glm::vec3 GetMirroringScale(TextPivot pivot);

}  // namespace game::texts
