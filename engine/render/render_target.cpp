#include "engine/render/render_target.h"

#include <algorithm>

namespace engine::render {

RenderTarget::RenderTarget(glm::ivec2 size, bool withDepth, std::string name, int samples)
    : _withDepth(withDepth), _samples(std::max(samples, 1)) {
  const glm::ivec2 clamped = glm::max(size, glm::ivec2(1));
  // Opaque black, the colour a fresh target shows on every backend.
  std::vector<std::uint8_t> black(
      static_cast<std::size_t>(clamped.x) * static_cast<std::size_t>(clamped.y) * 4, 0);
  for (std::size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  _texture = std::make_shared<Texture>(clamped.x, clamped.y, std::move(black), std::move(name));
  _texture->_renderTarget = true;
}

}  // namespace engine::render
