// A picture a material draws with: 8-bit RGBA pixels (rows from the top, as in a picture file), how it
// is filtered and whether it repeats. Texture coordinate (0, 0) is the picture's bottom-left corner.
// Backends upload the pixels and upload them again only after MarkChanged. A render target's texture
// keeps its pixels on the graphics device instead (see RenderTarget).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/resources/image.h"

namespace engine::render {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

// A Lifetime, so device caches can tell when a texture is gone.
class Texture : public Lifetime {
 public:
  // A texture of the given size; pixels that do not match the size are replaced by opaque white.
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
  static std::shared_ptr<Texture> FromImage(const resources::Image& image, std::string name = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::string name;
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  glm::ivec2 GetSize() const { return {_width, _height}; }
  const std::vector<std::uint8_t>& GetPixels() const { return _rgba; }
  // Replaces the picture (and its size).
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // For drawing on the CPU into the pixels; call MarkChanged when done.
  std::vector<std::uint8_t>& EditPixels() { return _rgba; }
  // The pixels as a picture.
  resources::Image ToImage() const { return {_width, _height, _rgba}; }
  // The colour at a texture coordinate, nearest pixel, following the wrap mode (0 to 1 per channel).
  glm::vec4 Sample(const glm::vec2& uv) const;

  std::uint64_t GetId() const { return _id; }
  std::uint64_t GetVersion() const { return _version; }
  void MarkChanged() { ++_version; }
  // Drawn into by a renderer rather than filled from the CPU.
  bool IsRenderTarget() const { return _renderTarget; }

 private:
  friend class RenderTarget;

  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _rgba;
  std::uint64_t _id;
  std::uint64_t _version = 1;
  bool _renderTarget = false;
};

}  // namespace engine::render
