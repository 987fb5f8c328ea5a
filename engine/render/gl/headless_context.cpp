/*
 * Builds an OpenGL ES context through EGL and makes it current with no surface at all. Create goes
 * through display, initialisation, API choice, context and binding in that order, and a step that
 * fails undoes the earlier ones before giving its reason. With no surface there is no default
 * framebuffer to draw into, so drawing needs a framebuffer object.
 */
#include "engine/render/gl/headless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace engine::render::gl {

namespace {

std::unique_ptr<HeadlessContext> Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return nullptr;
}

// The platform call is an extension, so it is looked up at run time; without it, or when it yields
// no display, the default display is tried.
EGLDisplay OpenDisplay() {
  const auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay) {
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY) return display;
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string* error) {
  EGLDisplay display = OpenDisplay();
  if (display == EGL_NO_DISPLAY) return Fail(error, "no EGL display");
  EGLint major = 0;
  EGLint minor = 0;
  if (!eglInitialize(display, &major, &minor)) return Fail(error, "EGL does not initialise");
  // The API chosen here decides what kind of context eglCreateContext makes.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    eglTerminate(display);
    return Fail(error, "EGL has no OpenGL ES");
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  eglChooseConfig(display, configAttributes, &config, 1, &configCount);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  // configCount stays 0 when nothing matches, and the context is then asked for without a config.
  EGLContext context = eglCreateContext(display, configCount > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                        contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    eglTerminate(display);
    return Fail(error, "no OpenGL ES 3.0 context");
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    eglDestroyContext(display, context);
    eglTerminate(display);
    return Fail(error, "the context cannot be made current without a surface");
  }
  // Built only after every step has succeeded, because the destructor uses both handles unchecked.
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<HeadlessContext> made(new HeadlessContext());
  made->_display = display;
  made->_context = context;
  return made;
}

HeadlessContext::~HeadlessContext() {
  // Unbound first, as EGL puts off destroying a context that is still current.
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(_display, _context);
  eglTerminate(_display);
}

// A context is current per thread, so this affects the calling thread only.
void HeadlessContext::MakeCurrent() {
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
}

}  // namespace engine::render::gl
