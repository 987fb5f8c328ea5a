// zimbor: the game in a window (SDL2, OpenGL ES 3.0), or one picture of it rendered off screen.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/desktop/demo_scene.h"
#include "apps/desktop/desktop_window.h"
#include "apps/desktop/options.h"
#include "apps/desktop/sdl_events.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_context.h"
#include "engine/render/render_target.h"
#include "engine/resources/image.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"

namespace {

// Puts the game into the scene. Until the game's levels and models are wired in, a demo board.
void BuildGameScene(engine::scene::Scene& scene) {
  desktop::BuildDemoScene(scene);
}

// Everything the game runs in, whatever it is drawn to.
struct Game {
  engine::platform::Application application;
  engine::input::Input input;
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
};

bool WritePng(const engine::resources::Image& image, const std::string& path) {
  const std::vector<std::uint8_t> png = engine::resources::EncodePng(image);
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

int RunScreenshot(const desktop::Options& options) {
  // Without a display the picture is made with SDL's off-screen driver (Mesa's software rasteriser).
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  std::unique_ptr<desktop::DesktopWindow> window;
  std::unique_ptr<engine::render::gl::HeadlessContext> headless;
  std::string error;
  if (SDL_Init(SDL_INIT_VIDEO) == 0)
    window = desktop::DesktopWindow::Create("Zimbor", options.size, true, error);
  if (!window) {
    // A context without any window will do for a picture.
    std::string headlessError;
    headless = engine::render::gl::HeadlessContext::Create(&headlessError);
    if (!headless) {
      std::cerr << "zimbor: cannot render: " << (error.empty() ? SDL_GetError() : error) << "; "
                << headlessError << "\n";
      SDL_Quit();
      return 1;
    }
  }

  int status = 0;
  {
    Game game;
    game.application.SetScreenSize(options.size);
    engine::render::gl::GlRenderer renderer;
    BuildGameScene(game.scene);
    engine::render::RenderTarget target(options.size, true, "screenshot", 4);
    for (int frame = 0; frame < options.frames; ++frame) {
      game.input.BeginFrame();
      game.loop.Tick(1.0f / 60.0f);
      engine::render::Camera* camera = engine::render::Camera::GetMain(game.scene);
      if (!camera) {
        renderer.ClearTarget(target, glm::vec4(0, 0, 0, 1));
        continue;
      }
      camera->SetPixelSize(options.size);
      renderer.RenderToTarget(game.scene, *camera, target);
    }
    if (!WritePng(renderer.ReadPixels(&target), options.screenshotPath)) {
      std::cerr << "zimbor: cannot write " << options.screenshotPath << "\n";
      status = 1;
    } else {
      const engine::render::RenderStats& stats = renderer.GetStats();
      std::cout << "zimbor: wrote " << options.screenshotPath << " (" << options.size.x << "x"
                << options.size.y << ", " << stats.drawCalls << " draw calls, " << stats.triangles
                << " triangles, " << renderer.GetDeviceDescription() << ")\n";
    }
  }
  window.reset();
  headless.reset();
  SDL_Quit();
  return status;
}

int RunWindow(const desktop::Options& options) {
  // Touches come in as touches; SDL should not turn them into mouse events too, nor the other way round.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "zimbor: SDL does not start: " << SDL_GetError() << "\n";
    return 1;
  }
  std::string error;
  std::unique_ptr<desktop::DesktopWindow> window =
      desktop::DesktopWindow::Create("Zimbor", options.size, false, error);
  if (!window) {
    std::cerr << "zimbor: " << error << "\n";
    SDL_Quit();
    return 1;
  }
  {
    Game game;
    desktop::DesktopWindow& shown = *window;
    game.application.SetHooks(
        {[&shown](glm::ivec2 size, bool fullScreen) { shown.SetSize(size, fullScreen); },
         [&shown] { shown.Minimize(); }});
    game.application.SetScreenSize(shown.GetDrawableSize());
    engine::render::gl::GlRenderer renderer;
    desktop::SdlEvents events(game.input, game.application);
    BuildGameScene(game.scene);

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool closing = false;
    while (!closing && !game.application.IsQuitRequested()) {
      const glm::ivec2 drawable = shown.GetDrawableSize();
      events.SetSizes(shown.GetWindowSize(), drawable);
      game.application.SetScreenSize(drawable);
      engine::render::Camera* camera = engine::render::Camera::GetMain(game.scene);
      if (camera) camera->SetPixelSize(drawable);

      SDL_Event event;
      while (SDL_PollEvent(&event)) closing = events.Handle(event) || closing;
      game.input.BeginFrame();

      const Uint64 now = SDL_GetPerformanceCounter();
      game.loop.Tick(static_cast<float>(static_cast<double>(now - last) / frequency));
      last = now;

      camera = engine::render::Camera::GetMain(game.scene);
      if (camera) renderer.RenderFrame(game.scene, *camera, {0, 0, drawable.x, drawable.y});
      shown.Swap();

      // Without vsync, keep to the game's frame rate rather than spinning.
      const int fps = game.scene.GetClock().GetTargetFrameRate();
      if (!shown.HasVsync() && fps > 0) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double wait = 1.0 / fps - spent;
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
      }
    }
  }
  window.reset();
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<desktop::Options> options =
      desktop::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "zimbor: " << error << "\n\n";
    desktop::PrintUsage(std::cerr);
    return 2;
  }
  if (options->help) {
    desktop::PrintUsage(std::cout);
    return 0;
  }
  return options->screenshotPath.empty() ? RunWindow(*options) : RunScreenshot(*options);
}
