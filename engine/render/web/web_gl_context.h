// The page's WebGL 2 context on its canvas, which is what the GL renderer's OpenGL ES 3.0 runs on in a
// browser. Made current on creation; the canvas's backing store is its drawable, sized by the page.
// The browser may take the GPU away (a driver reset, too many pages) and give it back later: the
// context is then the same, but everything on the device is gone, so the app makes a new renderer.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine::render::web {

class WebGlContext {
 public:
  // A current context on the canvas (a CSS selector such as "#canvas"), or nullptr with the reason in
  // `error` where the browser has no WebGL 2.
  static std::unique_ptr<WebGlContext> Create(const std::string& canvasSelector, std::string& error);
  ~WebGlContext();
  WebGlContext(const WebGlContext&) = delete;
  WebGlContext& operator=(const WebGlContext&) = delete;

  // The canvas's backing store, in pixels.
  glm::ivec2 GetDrawableSize() const;
  // The browser took the GPU away; frames are skipped until it is back.
  bool IsLost() const { return _lost || emscripten_is_webgl_context_lost(_context); }
  // True once after the GPU came back: whatever the renderer had on the device must be made again.
  bool TakeRestored();

 private:
  WebGlContext() = default;
  static EM_BOOL OnLost(int eventType, const void* reserved, void* self);
  static EM_BOOL OnRestored(int eventType, const void* reserved, void* self);

  bool _lost = false;
  bool _restored = false;
  std::string _canvas;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
};

}  // namespace engine::render::web
