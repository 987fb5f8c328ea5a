/*
 * Works out on which side of Zimbor the bubble goes and where its corner lands. A TextPivot names
 * the bubble's corner nearest Zimbor, so LeftBottom puts the bubble above and to the right, with y
 * growing upwards. ChoosePivot tests the sides through GetBubbleRect, and the chosen pivot then
 * feeds GetPosition, GetWidgetPivot and GetMirroringScale, which must all get the same one to keep
 * the tail at Zimbor.
 */
#include "game/texts/zimbor_text_placement.h"

#include <initializer_list>

#include "game/animation/grid_rounding.h"

namespace game::texts {
namespace {
// How far the bubble's corner sits from Zimbor's centre, in layer units.
glm::vec2 ReferenceOffset(TextPivot pivot) {
  // The 18 equals ZimborTextBubble::TAIL_OFFSET, which FitText subtracts when it limits the width;
  // change them together.
  switch (pivot) {
    case TextPivot::LeftBottom:
      return {18.0f, 68.0f};
    case TextPivot::RightBottom:
      return {-18.0f, 68.0f};
    case TextPivot::LeftTop:
      return {18.0f, -68.0f};
    case TextPivot::RightTop:
      return {-18.0f, -68.0f};
    default:
      return {0.0f, 0.0f};
  }
}
}  // namespace

// The upper edges are excluded, so a bubble that just touches the right or top edge counts as not
// fitting.
bool ScreenRect::Contains(const glm::vec2& point) const {
  return point.x >= min.x && point.x < min.x + size.x && point.y >= min.y && point.y < min.y + size.y;
}

glm::vec2 TextPlacement::GetOffset(TextPivot pivot) const {
  return ReferenceOffset(pivot) * parentScale;
}

ScreenRect TextPlacement::GetBubbleRect(TextPivot pivot, const glm::vec2& zimborOnScreen) const {
  if (pivot == TextPivot::None) return {};
  const glm::vec2 anchor = zimborOnScreen + GetOffset(pivot);
  const glm::vec2 size = bubbleSize * parentScale;
  const bool toTheLeft = pivot == TextPivot::RightBottom || pivot == TextPivot::RightTop;
  const bool downwards = pivot == TextPivot::LeftTop || pivot == TextPivot::RightTop;
  return {{toTheLeft ? anchor.x - size.x : anchor.x, downwards ? anchor.y - size.y : anchor.y}, size};
}

bool TextPlacement::IsFullyVisible(TextPivot pivot, const glm::vec2& zimborOnScreen) const {
  if (pivot == TextPivot::None) return false;
  const ScreenRect rect = GetBubbleRect(pivot, zimborOnScreen);
  return parentRect.Contains(rect.min) && parentRect.Contains(rect.min + rect.size);
}

// Keeping a side that still fits stops the bubble from jumping about. At x = 900 on a 960 wide
// screen, with scale 0.5 and a bubble 200 pixels wide, LeftBottom would end at 1109, so
// RightBottom, from 691 to 891, is next. When nothing fits the current side stays, even None.
TextPivot TextPlacement::ChoosePivot(TextPivot current, const glm::vec2& zimborOnScreen) const {
  if (IsFullyVisible(current, zimborOnScreen)) return current;
  for (const TextPivot candidate :
       {TextPivot::LeftBottom, TextPivot::RightBottom, TextPivot::LeftTop, TextPivot::RightTop}) {
    if (IsFullyVisible(candidate, zimborOnScreen)) return candidate;
  }
  return current;
}

glm::vec2 TextPlacement::GetPosition(TextPivot pivot, const glm::vec2& zimborOnScreen) const {
  const glm::vec2 position = zimborOnScreen + GetOffset(pivot);
  return {animation::RoundHalfToEven(position.x), animation::RoundHalfToEven(position.y)};
}

glm::vec2 GetWidgetPivot(TextPivot pivot) {
  switch (pivot) {
    case TextPivot::RightBottom:
      return {1.0f, 0.0f};
    case TextPivot::LeftTop:
      return {0.0f, 1.0f};
    case TextPivot::RightTop:
      return {1.0f, 1.0f};
    default:
      return {0.0f, 0.0f};
  }
}

glm::vec3 GetMirroringScale(TextPivot pivot) {
  switch (pivot) {
    case TextPivot::RightBottom:
      return {-1.0f, 1.0f, 1.0f};
    case TextPivot::LeftTop:
      return {1.0f, -1.0f, 1.0f};
    case TextPivot::RightTop:
      return {-1.0f, -1.0f, 1.0f};
    default:
      return {1.0f, 1.0f, 1.0f};
  }
}

}  // namespace game::texts
