// The SDL2 window with its OpenGL ES 3.0 context: resizable, sharp on high-DPI screens (sizes in drawable
// pixels), vsync where the driver has it, and multisampled edges where it can. Hidden for off-screen
// pictures.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace desktop {

class DesktopWindow {
 public:
  // A window with a current context, or nullptr with the reason in `error`.
  static std::unique_ptr<DesktopWindow> Create(const std::string& title, glm::ivec2 size, bool hidden,
                                               std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* GetWindow() const { return _window; }
  // In pixels of the framebuffer (larger than the window's size on high-DPI screens).
  glm::ivec2 GetDrawableSize() const;
  // In the window's own units, those of mouse events.
  glm::ivec2 GetWindowSize() const;
  bool HasVsync() const { return _vsync; }
  void Swap();

  void SetSize(glm::ivec2 size, bool fullScreen);
  void Minimize() { SDL_MinimizeWindow(_window); }
  // Between the window and the whole screen at the desktop's own resolution; the window comes back at
  // the size it had.
  void ToggleFullScreen();

 private:
  DesktopWindow() = default;
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  bool _vsync = false;
  // SDL's offscreen driver has no real swap, so nothing would ever make the software rasteriser finish
  // a frame and let go of it: its queued frames would pile up in memory.
  bool _finishOnSwap = false;
};

}  // namespace desktop
