/*
 * Holds a picture's pixels on the CPU and reads single colours from them. The constructor and
 * FromImage both end in SetPixels, which keeps the pixel buffer at width times height times 4
 * bytes, the size Sample's offsets count on.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::render {

namespace {

std::uint64_t NextTextureId() {
  // Atomic, so textures made on different threads still get different ids; counting starts at 1.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

int WrapIndex(float coordinate, int size, TextureWrap wrap) {
  const float scaled = coordinate * static_cast<float>(size);
  int index = static_cast<int>(std::floor(scaled));
  if (wrap == TextureWrap::Repeat) {
    index %= size;
    // The remainder keeps the sign of the index: with size 4, coordinate -0.25 gives -1, moved
    // here to 3.
    if (index < 0) index += size;
    return index;
  }
  // Coordinate 1.0 gives an index equal to size, one past the end, so it is pulled back to the
  // last pixel.
  return std::clamp(index, 0, size - 1);
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : name(std::move(name)), _id(NextTextureId()) {
  SetPixels(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromImage(const resources::Image& image, std::string name) {
  return std::make_shared<Texture>(image.width, image.height, image.rgba, std::move(name));
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  _width = std::max(width, 1);
  _height = std::max(height, 1);
  const auto expected = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
  // A zero or negative size becomes at least one white pixel, so the buffer is not left empty.
  if (width <= 0 || height <= 0 || rgba.size() != expected) rgba.assign(expected, 255);
  _rgba = std::move(rgba);
  MarkChanged();
}

glm::vec4 Texture::Sample(const glm::vec2& uv) const {
  if (_rgba.empty()) return glm::vec4(1.0f);
  const int x = WrapIndex(uv.x, _width, wrap);
  // v = 0 is the bottom row, the last one in memory.
  const int y = _height - 1 - WrapIndex(uv.y, _height, wrap);
  const std::size_t offset =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
  return glm::vec4(_rgba[offset], _rgba[offset + 1], _rgba[offset + 2], _rgba[offset + 3]) / 255.0f;
}

}  // namespace engine::render
