// An offscreen OpenGL ES context and renderer for render tests. Mesa's shader compiler keeps some
// memory for the whole process, which is not ours to find, so leak checking pauses while it is open.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_context.h"
#include "tests/support/gl_required.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace test_support {

class GlTestContext {
 public:
  GlTestContext() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~GlTestContext() {
    renderer.reset();
    context.reset();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  // False with the reason to skip when this machine cannot make a usable context.
  bool Open(std::string& skipReason) {
    context = engine::render::gl::HeadlessContext::Create(&skipReason);
    if (!context) {
      skipReason = "no OpenGL ES 3.0 context: " + skipReason;
      return false;
    }
    renderer = std::make_unique<engine::render::gl::GlRenderer>();
    if (!renderer->IsReady()) {
      skipReason = "shaders unusable on " + renderer->GetDeviceDescription();
      return false;
    }
    return true;
  }

  // Open, or report why not (skipped, or failed under CI): false when the test must return.
  bool OpenOrReport() {
    std::string reason;
    if (Open(reason)) return true;
    ReportNoGl(reason);
    return false;
  }

  std::unique_ptr<engine::render::gl::HeadlessContext> context;
  std::unique_ptr<engine::render::gl::GlRenderer> renderer;
};

}  // namespace test_support
