// An OpenGL ES 3.0 context without a window (EGL on Mesa's surfaceless platform), for tests and tools
// that render into targets only. Making one fails quietly where the machine has no GL at all, so
// callers can skip.
#pragma once

#include <memory>
#include <string>

namespace engine::render::gl {

class HeadlessContext {
 public:
  // A current context, or nullptr with the reason in `error`.
  static std::unique_ptr<HeadlessContext> Create(std::string* error = nullptr);
  ~HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

  void MakeCurrent();

 private:
  HeadlessContext() = default;
  void* _display = nullptr;
  void* _context = nullptr;
};

}  // namespace engine::render::gl
