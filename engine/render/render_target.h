// A picture drawn off screen: a colour texture of RGBA8 pixels and, when asked for, a depth buffer.
// Its texture can be put on a material like any other (register it in the TextureLibrary under a name);
// a renderer draws into it (RenderToTarget, DrawTexturedQuads) and reads it back (ReadPixels).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine::render {

class RenderTarget {
 public:
  // Starts out opaque black. With `samples` above 1, pictures of the scene are drawn multisampled (smooth
  // edges) and resolved into the texture; quads and clears go to the texture directly.
  RenderTarget(glm::ivec2 size, bool withDepth = true, std::string name = {}, int samples = 1);
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  glm::ivec2 GetSize() const { return _texture->GetSize(); }
  bool HasDepth() const { return _withDepth; }
  int GetSamples() const { return _samples; }
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  std::uint64_t GetId() const { return _texture->GetId(); }

 private:
  std::shared_ptr<Texture> _texture;
  bool _withDepth;
  int _samples;
};

}  // namespace engine::render
