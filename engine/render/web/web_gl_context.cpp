/*
 * Creates a WebGL 2 context on a canvas and follows its loss and return through browser callbacks.
 * Create makes the context, makes it current and only then registers the callbacks, which receive
 * the object's address. They set the lost and restored flags; the app asks IsLost and TakeRestored
 * for them, and the destructor undoes the registration before destroying the context.
 */
#include "engine/render/web/web_gl_context.h"

namespace engine::render::web {

std::unique_ptr<WebGlContext> WebGlContext::Create(const std::string& canvasSelector, std::string& error) {
  std::unique_ptr<WebGlContext> made(new WebGlContext());
  // Stored before anything can fail, because the destructor uses the selector even when Create
  // returns early.
  made->_canvas = canvasSelector;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The board draws its own background, so the page behind never shows through.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_TRUE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  attributes.failIfMajorPerformanceCaveat = EM_FALSE;
  attributes.enableExtensionsByDefault = EM_TRUE;
  made->_context = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
  // Emscripten answers zero or a negative code on failure; the destructor then skips destroying a
  // context.
  if (made->_context <= 0) {
    error = "this browser has no WebGL 2, which the game draws with (context request answered " +
            std::to_string(made->_context) + ")";
    return nullptr;
  }
  if (emscripten_webgl_make_context_current(made->_context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "the WebGL 2 context cannot be made current";
    return nullptr;
  }
  // The raw address stays good after the return: the unique_ptr hands over ownership without
  // moving the object.
  emscripten_set_webglcontextlost_callback(canvasSelector.c_str(), made.get(), EM_FALSE, OnLost);
  emscripten_set_webglcontextrestored_callback(canvasSelector.c_str(), made.get(), EM_FALSE, OnRestored);
  return made;
}

WebGlContext::~WebGlContext() {
  // Unhooked first, so no later event reaches an object that is gone.
  emscripten_set_webglcontextlost_callback(_canvas.c_str(), nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback(_canvas.c_str(), nullptr, EM_FALSE, nullptr);
  if (_context > 0) emscripten_webgl_destroy_context(_context);
}

EM_BOOL WebGlContext::OnLost(int, const void*, void* self) {
  static_cast<WebGlContext*>(self)->_lost = true;
  // Taken: only then does the browser give the context back.
  return EM_TRUE;
}

EM_BOOL WebGlContext::OnRestored(int, const void*, void* self) {
  WebGlContext& context = *static_cast<WebGlContext*>(self);
  context._lost = false;
  // Stays set until TakeRestored reads it, so the return is noticed even if it came between two
  // frames.
  context._restored = true;
  return EM_TRUE;
}

bool WebGlContext::TakeRestored() {
  const bool restored = _restored;
  _restored = false;
  // Made current again before the caller builds a new renderer on it.
  if (restored) emscripten_webgl_make_context_current(_context);
  return restored;
}

glm::ivec2 WebGlContext::GetDrawableSize() const {
  glm::ivec2 size{0};
  emscripten_get_canvas_element_size(_canvas.c_str(), &size.x, &size.y);
  return size;
}

}  // namespace engine::render::web
