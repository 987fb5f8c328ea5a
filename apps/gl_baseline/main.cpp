// gl_baseline: opens a hidden window with an OpenGL ES 3.0 context exactly as the game does (the same
// window code), clears it for a number of frames and quits. What it costs in memory is what any game
// of ours pays before drawing anything.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "apps/desktop/desktop_window.h"

int main(int argc, char** argv) {
  int frames = 600;
  int width = 1280;
  int height = 720;
  if (argc % 2 == 0) {
    std::cerr << "usage: gl_baseline [--frames N] [--size WxH]\n";
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const bool read = flag == "--frames" ? std::sscanf(argv[i + 1], "%d", &frames) == 1
                      : flag == "--size" ? std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2
                                         : false;
    if (!read || frames < 1 || width < 1 || height < 1) {
      std::cerr << "usage: gl_baseline [--frames N] [--size WxH]\n";
      return 2;
    }
  }
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "gl_baseline: SDL does not start: " << SDL_GetError() << "\n";
    return 1;
  }
  std::string error;
  {
    auto window = desktop::DesktopWindow::Create("gl_baseline", {width, height}, true, error);
    if (!window) {
      std::cerr << "gl_baseline: " << error << "\n";
      SDL_Quit();
      return 1;
    }
    for (int frame = 0; frame < frames; ++frame) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
      const float shade = static_cast<float>(frame % 60) / 60.0f;
      glClearColor(0.2f, 0.3f + 0.2f * shade, 0.5f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      window->Swap();
    }
    std::cout << "gl_baseline: cleared " << frames << " frames (" << width << "x" << height << ")\n";
  }
  SDL_Quit();
  return 0;
}
