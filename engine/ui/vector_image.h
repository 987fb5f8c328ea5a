// An interface picture drawn from a VectorShape (an icon, a flag) rather than from a bitmap: each time
// the size it is shown at changes, the shape is drawn again at exactly that many screen pixels and placed
// on whole pixels, so it is sharp on every phone and at every scale. The colour tints it (the colour
// preset's button colour on a white icon), as it does any image. A widget mirrored by a negative scale
// shows its picture mirrored.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/vector_shape.h"

namespace engine::ui {

class VectorImage : public UiRenderer {
 public:
  // Largest side drawn, in pixels; bigger widgets stretch their picture.
  static constexpr int MAX_SIDE = 2048;

  std::shared_ptr<const VectorShape> shape;

  // The picture as last drawn (nullptr before the first or without a shape), for tests and tools.
  const std::shared_ptr<render::Texture>& GetTexture() const { return _texture; }

  void PrepareQuads(const WidgetPlacement& placement) override;
  void AddQuads(UiDrawList& list, const WidgetPlacement& placement) override;

 private:
  // Where the picture goes, in pixels of the picture: the drawn rectangle snapped to whole pixels.
  static void PixelBox(const WidgetPlacement& placement, glm::ivec2& min, glm::ivec2& size);

  std::shared_ptr<render::Texture> _texture;
  const VectorShape* _drawnShape = nullptr;
  std::uint64_t _drawnVersion = 0;
  glm::ivec2 _drawnSize{0};
};

}  // namespace engine::ui
