/*
 * Keeps an off-screen colour texture that the scene is drawn into and an effect then samples.
 * Begin makes the GL objects when the size or sample count differs from the last request, and
 * binds the framebuffer to draw in. End, called after the drawing, hands back the texture, first
 * resolving into it when a multisampled framebuffer is in use. A zero handle marks an object that
 * does not exist. The context that made the objects must be current whenever they are used or
 * released.
 */
#include "engine/render/gl/gl_scene_target.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::render::gl {

bool GlSceneTarget::Begin(glm::ivec2 size, int samples) {
  // At least 1 by 1, so a request never equals the zero size that Release leaves, and the next
  // Begin makes the objects anew.
  size = glm::max(size, glm::ivec2(1));
  // A size the device refused is not asked for again on every frame.
  if (size != _size || samples != _samples) {
    Release();
    // Release clears _failed, so the outcome of Make is stored after it.
    _failed = !Make(size, samples);
  }
  if (_failed || !IsMade()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, _multisampleFramebuffer ? _multisampleFramebuffer : _framebuffer);
  glViewport(0, 0, _size.x, _size.y);
  return true;
}

// A framebuffer of this object is still bound afterwards, so the caller binds its own target
// before drawing with the texture.
GLuint GlSceneTarget::End() {
  if (_multisampleFramebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    // A multisample resolve needs equal rectangles and matching formats, hence RGBA8 on both sides
    // and no scaling. Depth is not copied.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  return _texture;
}

bool GlSceneTarget::Make(glm::ivec2 size, int samples) {
  _size = size;
  _samples = samples;
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);

  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for 8 where the device allows 4 gives 4; 0 or 1 means no multisampling. _samples keeps
  // the number asked for, so the comparison in Begin still matches.
  const GLsizei multisamples = std::min<GLsizei>(samples, maxSamples);
  if (multisamples > 1) {
    glGenFramebuffers(1, &_multisampleFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampleFramebuffer);
    glGenRenderbuffers(1, &_multisampleColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _multisampleColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisamples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _multisampleColor);
    glGenRenderbuffers(1, &_multisampleDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _multisampleDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisamples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _multisampleDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Drawn without multisampling, then, into the texture's own framebuffer with a depth buffer.
      glDeleteFramebuffers(1, &_multisampleFramebuffer);
      glDeleteRenderbuffers(1, &_multisampleColor);
      glDeleteRenderbuffers(1, &_multisampleDepth);
      // Zeros send Begin and End down the single-sample path and keep Release from deleting these
      // again.
      _multisampleFramebuffer = _multisampleColor = _multisampleDepth = 0;
    }
  }
  if (!_multisampleFramebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  }
  // Checked with multisampling too, since the resolve writes into this framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    LogError("GL: the picture for the image effect cannot be drawn into; the scene is drawn without it");
    // Release forgets the size; putting it back lets Begin recognise the refused request and
    // return false without another attempt.
    const glm::ivec2 refusedSize = _size;
    Release();
    _size = refusedSize;
    _samples = samples;
  }
  return complete;
}

void GlSceneTarget::Release() {
  if (_multisampleFramebuffer) glDeleteFramebuffers(1, &_multisampleFramebuffer);
  if (_multisampleColor) glDeleteRenderbuffers(1, &_multisampleColor);
  if (_multisampleDepth) glDeleteRenderbuffers(1, &_multisampleDepth);
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  if (_depth) glDeleteRenderbuffers(1, &_depth);
  if (_texture) glDeleteTextures(1, &_texture);
  _texture = _framebuffer = _depth = _multisampleFramebuffer = _multisampleColor = _multisampleDepth = 0;
  _size = glm::ivec2(0);
  _samples = 0;
  _failed = false;
}

}  // namespace engine::render::gl
