// The OpenGL ES 3.0 renderer (the same code runs on WebGL 2). It draws the scene's draw list: the
// background gradient, opaque mesh batches (one instanced draw per mesh and material), blended meshes
// back to front, then particles as camera-facing quads, then the interface's draw list over it all
// (one draw per batch of quads sharing a texture); and it draws textured quads into render targets.
// Create it with a GL context current; it uses that context for its whole life.
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine::render::gl {

class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;

  // The shaders compiled and linked; when not, frames are only cleared.
  bool IsReady() const;
  // The device's own description (GL_RENDERER and GL_VERSION).
  std::string GetDeviceDescription() const;

  void RenderFrame(scene::Scene& scene, const Camera& camera, const Viewport& viewport) override;
  void RenderToTarget(scene::Scene& scene, const Camera& camera, RenderTarget& target) override;
  void ClearTarget(RenderTarget& target, const glm::vec4& color) override;
  void DrawTexturedQuads(RenderTarget& target, const Texture* texture, const glm::vec4& tint,
                         std::span<const TexturedQuad> quads) override;
  resources::Image ReadPixels(const RenderTarget* target) override;
  void ReleaseUnused() override;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace engine::render::gl
