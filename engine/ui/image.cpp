/*
 * Turns a placement into at most one quad: the rectangle is fitted to the picture's shape, cut by
 * the fill, then carried over by the placement's mapping.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

void Image::AddQuads(UiDrawList& list, const WidgetPlacement& placement) {
  Rect rect = placement.rect;
  if (preserveAspect && texture && texture->GetWidth() > 0 && texture->GetHeight() > 0 &&
      rect.height > 0.0f) {
    const float pictureAspect =
        static_cast<float>(texture->GetWidth()) / static_cast<float>(texture->GetHeight());
    const glm::vec2 centre = rect.GetCenter();
    // A 200 × 100 rectangle with a square picture keeps its height and becomes 100 × 100, centred
    // again below.
    if (rect.width / rect.height > pictureAspect) {
      rect.width = rect.height * pictureAspect;
    } else {
      rect.height = rect.width / pictureAspect;
    }
    rect.x = centre.x - rect.width * 0.5f;
    rect.y = centre.y - rect.height * 0.5f;
  }
  UiQuad quad;
  quad.color = placement.color;
  if (fillMethod == FillMethod::Horizontal) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    // The width and the texture's right edge shrink by the same share, so the picture is cut off,
    // not squeezed.
    rect.width *= amount;
    quad.uvMax.x = amount;
  }
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const Rect drawn = placement.toPicture.Apply(rect);
  quad.min = drawn.GetMin();
  quad.max = drawn.GetMax();
  list.AddQuad(texture, quad);
}

}  // namespace engine::ui
