/*
 * Keeps one texture of the shape at its on-screen pixel size and draws it as a single quad.
 * PrepareQuads rasterises again only when the shape, its version or the size differs from what the
 * texture holds; AddQuads rasterises nothing, so it needs an earlier PrepareQuads to have
 * something to show. Both get their rectangle from PixelBox, so texels and screen pixels match one
 * to one up to MAX_SIDE.
 */
#include "engine/ui/vector_image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

void VectorImage::PixelBox(const WidgetPlacement& placement, glm::ivec2& min, glm::ivec2& size) {
  const Rect drawn = placement.toPicture.Apply(placement.rect);
  // Rounds the two corners rather than the size, so widgets sharing an edge still meet: 10.4 to
  // 20.6 becomes 10 to 21, 11 wide.
  const glm::ivec2 low(glm::round(drawn.GetMin()));
  const glm::ivec2 high(glm::round(drawn.GetMax()));
  min = low;
  size = glm::max(high - low, glm::ivec2(0));
}

void VectorImage::PrepareQuads(const WidgetPlacement& placement) {
  if (!shape) return;
  glm::ivec2 min;
  glm::ivec2 size;
  PixelBox(placement, min, size);
  size = glm::min(size, glm::ivec2(MAX_SIDE));
  if (size.x <= 0 || size.y <= 0) return;
  if (_texture && _drawnShape == shape.get() && _drawnVersion == shape->GetVersion() && _drawnSize == size)
    return;
  std::vector<std::uint8_t> pixels = RasterizeVectorShape(*shape, size);
  if (_texture) {
    _texture->SetPixels(size.x, size.y, std::move(pixels));
    _texture->MarkChanged();
  } else {
    _texture = std::make_shared<render::Texture>(size.x, size.y, std::move(pixels), "vector image");
  }
  _drawnShape = shape.get();
  _drawnVersion = shape->GetVersion();
  _drawnSize = size;
}

void VectorImage::AddQuads(UiDrawList& list, const WidgetPlacement& placement) {
  if (!shape || !_texture) return;
  glm::ivec2 min;
  glm::ivec2 size;
  PixelBox(placement, min, size);
  if (size.x <= 0 || size.y <= 0) return;
  UiQuad quad;
  quad.min = glm::vec2(min);
  quad.max = glm::vec2(min + size);
  quad.color = placement.color;
  // A mirrored widget shows its picture mirrored.
  if (placement.toPicture.scale.x < 0.0f) std::swap(quad.uvMin.x, quad.uvMax.x);
  if (placement.toPicture.scale.y < 0.0f) std::swap(quad.uvMin.y, quad.uvMax.y);
  list.AddQuad(_texture, quad);
}

}  // namespace engine::ui
