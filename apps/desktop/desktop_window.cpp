/*
 * Makes an SDL window and its OpenGL ES context as a pair and hands the object out only when both
 * exist. Create settles the sample count, makes the context current and then sets up vsync and
 * swapping. The other methods use the window without checking it and rely on that. A failed Create
 * leaves its partly built object to the destructor.
 */
#include "apps/desktop/desktop_window.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace desktop {

namespace {

// SDL reads these attributes when it creates the window, so they must be set before each attempt.
void RequestContext(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Create(const std::string& title, glm::ivec2 size, bool hidden,
                                                     std::string& error) {
  std::unique_ptr<DesktopWindow> made(new DesktopWindow());
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  // Smooth edges first; drivers without multisampling get a plain context.
  for (const int samples : {4, 0}) {
    RequestContext(samples);
    made->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                     size.y, flags);
    if (!made->_window) continue;
    made->_context = SDL_GL_CreateContext(made->_window);
    if (made->_context) break;
    // The window's pixel format was chosen for the failed sample count, so the next attempt needs
    // a new window. Clearing the pointer keeps the destructor from destroying it twice.
    SDL_DestroyWindow(made->_window);
    made->_window = nullptr;
  }
  if (!made->_window || !made->_context) {
    error = std::string("no window with an OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(made->_window, made->_context);
  // Acts on the current context, so it has to follow SDL_GL_MakeCurrent; zero means the driver
  // accepted it.
  made->_vsync = SDL_GL_SetSwapInterval(1) == 0;
  const char* driver = SDL_GetCurrentVideoDriver();
  made->_finishOnSwap = driver && std::strcmp(driver, "offscreen") == 0;
  return made;
}

DesktopWindow::~DesktopWindow() {
  // The context goes first, while the window it was made for still exists.
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
}

void DesktopWindow::Swap() {
  SDL_GL_SwapWindow(_window);
  if (_finishOnSwap) glFinish();
}

glm::ivec2 DesktopWindow::GetDrawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
  return size;
}

glm::ivec2 DesktopWindow::GetWindowSize() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(_window, &size.x, &size.y);
  return size;
}

void DesktopWindow::SetSize(glm::ivec2 size, bool fullScreen) {
  // Full screen is left before the size is applied; when entering it, `size` is ignored.
  SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullScreen) SDL_SetWindowSize(_window, size.x, size.y);
}

void DesktopWindow::ToggleFullScreen() {
  // SDL's desktop flag includes the plain full-screen bit, so either kind of full screen counts
  // here.
  const bool fullScreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(_window, fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace desktop
