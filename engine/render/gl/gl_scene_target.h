// The off-screen picture of the scene that an image effect reads: a colour texture the size of the view
// with a depth buffer and, with multisampling, a multisampled pair the scene is drawn into and resolved
// from. It is made on the first picture with an effect, made again when the size changes, and let go
// of as soon as a picture has none, so levels without an effect spend nothing on it.
#pragma once

#include <GLES3/gl3.h>

#include <glm/glm.hpp>

namespace engine::render::gl {

class GlSceneTarget {
 public:
  GlSceneTarget() = default;
  ~GlSceneTarget() { Release(); }
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  // Binds the framebuffer to draw the scene into, made for this size and sample count, and sets the
  // viewport to all of it. False (and nothing bound) where the device cannot make one.
  bool Begin(glm::ivec2 size, int samples);
  // Resolves the multisampled picture into the texture; the texture the effect reads.
  GLuint End();
  void Release();
  bool IsMade() const { return _framebuffer != 0; }

 private:
  bool Make(glm::ivec2 size, int samples);

  GLuint _texture = 0;
  GLuint _framebuffer = 0;
  GLuint _depth = 0;
  GLuint _multisampleFramebuffer = 0;
  GLuint _multisampleColor = 0;
  GLuint _multisampleDepth = 0;
  glm::ivec2 _size{0};
  int _samples = 0;
  bool _failed = false;
};

}  // namespace engine::render::gl
