// zimbor: the game in a window (SDL2, OpenGL ES 3.0), or one picture of it rendered off screen.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/desktop/desktop_game.h"
#include "apps/desktop/desktop_window.h"
#include "apps/desktop/level_playlist.h"
#include "apps/desktop/options.h"
#include "apps/desktop/player_game.h"
#include "apps/desktop/sdl_events.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sdl/sdl_audio_output.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_context.h"
#include "engine/render/render_target.h"
#include "engine/resources/image.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/folder_storage.h"
#include "game/flow/level_picture.h"
#include "game/persistence/story_progress.h"
#include "game/screens/screen_script.h"
#include "game/screens/texts_off.h"
#include "game/screens/texts_report.h"
#include "game/texts/localization_manager.h"

namespace {

// Everything the game runs in, whatever it is drawn to. The application and the input come first: the
// game's camera and input read them when they are created.
template <class Played>
struct Game {
  engine::platform::Application application;
  engine::input::Input input;
  std::unique_ptr<Played> game;
};

// The developer's playlist, starting on the level named on the command line (or the first).
std::unique_ptr<desktop::DesktopGame> BuildPlaylistGame(const desktop::Options& options) {
  return std::make_unique<desktop::DesktopGame>(
      desktop::LevelPlaylist::Make(engine::resources::Resources(), options.level));
}

std::filesystem::path DataFolder(const desktop::Options& options) {
  return options.dataDir.empty() ? engine::storage::DefaultDataFolder()
                                 : std::filesystem::path(options.dataDir);
}

// What the window plays: the player's saved game, or the playlist of a level named on the command line.
std::unique_ptr<desktop::WindowGame> BuildWindowGame(const desktop::Options& options, std::string& error) {
  if (!options.level.empty()) {
    std::unique_ptr<desktop::DesktopGame> playlist = BuildPlaylistGame(options);
    if (!playlist->RequestCurrentLevel(error)) return nullptr;
    return playlist;
  }
  return std::make_unique<desktop::PlayerGame>(DataFolder(options));
}

// The saved game --progress asks for, in the data folder.
bool WriteProgress(const desktop::Options& options) {
  game::persistence::StoryProgress progress;
  progress.finishedLevels = options.progress;
  for (int value = 0; value <= static_cast<int>(game::persistence::SupportedLanguages::German); ++value) {
    const auto language = static_cast<game::persistence::SupportedLanguages>(value);
    if (game::texts::LocalizationManager::GetResourceName(language) == options.language)
      progress.language = language;
  }
  engine::storage::FolderStorage storage(DataFolder(options));
  if (game::persistence::WriteStoryProgress(storage, progress)) return true;
  std::cerr << "zimbor: cannot write a saved game into " << DataFolder(options).string() << "\n";
  return false;
}

// The texts of a level shown in another language than English (nothing is saved with --level).
void ShowLanguage(engine::scene::Scene& scene, const std::string& name) {
  game::texts::LocalizationManager* texts = game::texts::LocalizationManager::instance(scene);
  if (!texts) return;
  for (int value = 0; value <= static_cast<int>(game::persistence::SupportedLanguages::German); ++value) {
    const auto language = static_cast<game::persistence::SupportedLanguages>(value);
    if (game::texts::LocalizationManager::GetResourceName(language) == name)
      texts->ChangeLanguage(language, false);
  }
}

bool WritePng(const engine::resources::Image& image, const std::string& path) {
  const std::vector<std::uint8_t> png = engine::resources::EncodePng(image);
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

// The app's own keys, standing in for the screens' buttons until they exist.
std::optional<desktop::Command> CommandOf(SDL_Keycode key) {
  using desktop::Command;
  switch (key) {
    case SDLK_r:
      return Command::Restart;
    case SDLK_n:
      return Command::Next;
    case SDLK_p:
      return Command::Previous;
    case SDLK_q:
      return Command::RotateLeft;
    case SDLK_e:
      return Command::RotateRight;
    // Z alone or with Ctrl, as editors take a step back; Backspace as a keyboard's way back.
    case SDLK_z:
    case SDLK_BACKSPACE:
      return Command::Undo;
    default:
      return std::nullopt;
  }
}

// F11, or Alt+Enter, as desktop players expect.
bool IsFullScreenKey(const SDL_Keysym& key) {
  return key.sym == SDLK_F11 ||
         ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

// The level appears, the moves play, the view turns, the preset blends in, then the frames run.
bool PrepareScreenshot(desktop::DesktopGame& desktopGame, const desktop::Options& options) {
  std::string error;
  game::flow::LevelPicture picture;
  picture.moves = options.moves;
  picture.playScript = game::screens::PlaySessionScript;
  picture.rotate = options.rotate;
  picture.preset = options.preset;
  picture.frames = options.frames;
  // The script taps through the session's own input, so the level's screens read that one meanwhile
  // rather than the window's.
  engine::input::Input* const windowInput = engine::input::Input::instance;
  engine::input::Input::instance = &desktopGame.GetSession().GetInput();
  const bool prepared =
      desktopGame.LoadCurrentLevel(error) &&
      game::flow::PrepareLevelPicture(desktopGame.GetSession(), picture, error) &&
      (options.say.empty() || game::screens::SayRemark(desktopGame.GetSession(), options.say, error));
  engine::input::Input::instance = windowInput;
  if (!prepared) std::cerr << "zimbor: " << desktopGame.GetLevelLabel() << ": " << error << "\n";
  return prepared;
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
    Game<desktop::WindowGame> game;
    game.application.SetScreenSize(options.size);
    engine::render::gl::GlRenderer renderer;
    engine::render::RenderTarget target(options.size, true, "screenshot", 4);
    if (!options.level.empty()) {
      std::unique_ptr<desktop::DesktopGame> playlist = BuildPlaylistGame(options);
      if (!options.language.empty()) ShowLanguage(playlist->GetScene(), options.language);
      if (options.textsOff) game::screens::TurnStoryAndRemarksOff(playlist->GetScene());
      if (!PrepareScreenshot(*playlist, options)) status = 1;
      game.game = std::move(playlist);
    } else {
      // The player's game from its first frame: the loader, then the saved level; the script plays
      // through its screens as it comes up, then the frames run.
      if (options.progress >= 0 && !WriteProgress(options)) status = 1;
      std::unique_ptr<desktop::PlayerGame> player =
          std::make_unique<desktop::PlayerGame>(DataFolder(options));
      game::screens::RunScriptTarget target(player->GetRun(), game.input, 1.0f / 60.0f);
      if (!options.moves.empty() && !game::screens::PlayScreenScript(target, options.moves, error)) {
        std::cerr << "zimbor: " << error << "\n";
        status = 1;
      }
      target.RunFrames(options.frames);
      game.game = std::move(player);
    }
    engine::render::Camera* camera =
        status == 0 ? engine::render::Camera::GetMain(game.game->GetScene()) : nullptr;
    if (camera) {
      camera->SetPixelSize(options.size);
      renderer.RenderToTarget(game.game->GetScene(), *camera, target);
    } else {
      renderer.ClearTarget(target, glm::vec4(0, 0, 0, 1));
    }
    if (status == 0 && !WritePng(renderer.ReadPixels(&target), options.screenshotPath)) {
      std::cerr << "zimbor: cannot write " << options.screenshotPath << "\n";
      status = 1;
    } else if (status == 0) {
      const engine::render::RenderStats& stats = renderer.GetStats();
      std::cout << "zimbor: wrote " << options.screenshotPath << " (" << game.game->GetLevelLabel() << ", "
                << options.size.x << "x" << options.size.y << ", " << stats.drawCalls << " draw calls, "
                << stats.triangles << " triangles, " << renderer.GetDeviceDescription() << ")\n";
    }
    game.game.reset();
  }
  window.reset();
  headless.reset();
  SDL_Quit();
  return status;
}

// The game in its window; with --run-frames, a fixed number of frames in a hidden one.
int RunWindow(const desktop::Options& options) {
  const bool hidden = options.runFrames > 0;
  if (hidden && !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // Touches come in as touches; SDL should not turn them into mouse events too, nor the other way round.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "zimbor: SDL does not start: " << SDL_GetError() << "\n";
    return 1;
  }
  std::string error;
  std::unique_ptr<desktop::DesktopWindow> window =
      desktop::DesktopWindow::Create("Zimbor", options.size, hidden, error);
  if (!window) {
    std::cerr << "zimbor: " << error << "\n";
    SDL_Quit();
    return 1;
  }
  int status = 0;
  {
    Game<desktop::WindowGame> game;
    desktop::DesktopWindow& shown = *window;
    // A desktop window keeps the size the player gave it: the resolution cap is for phones, whose
    // screens have more pixels than their graphics can fill.
    game.application.SetHooks({{}, [&shown] { shown.Minimize(); }});
    game.application.SetScreenSize(shown.GetDrawableSize());
    engine::render::gl::GlRenderer renderer;
    // A window whose picture stands still is not drawn again (a measured hidden run draws every frame).
    renderer.SetSkipsUnchangedFrames(!hidden);
    desktop::SdlEvents events(game.input, game.application);
    // A desktop has a keyboard: the arrow keys and WASD roll Zimbor.
    game.input.SetKeyboardEnabled(true);
    // A text entry takes SDL's text input (the system's keyboard layouts and input methods) while it
    // has the keyboard.
    SDL_StopTextInput();
    game.input.textInputHook = [](bool active, const std::string&) {
      if (active && !SDL_IsTextInputActive()) SDL_StartTextInput();
      if (!active) SDL_StopTextInput();
    };
    game.game = BuildWindowGame(options, error);
    if (!game.game) {
      std::cerr << "zimbor: " << error << "\n";
      window.reset();
      SDL_Quit();
      return 1;
    }
    // Sound: the scene's mixer plays through the default audio device. Hidden runs stay quiet, and
    // without a device the game goes on silent.
    const std::unique_ptr<engine::audio::sdl::SdlAudioOutput> audio =
        hidden ? nullptr
               : engine::audio::sdl::SdlAudioOutput::Open(engine::audio::Mixer::Get(game.game->GetScene()));

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool closing = status != 0;
    std::string title;
    int frames = 0;
    while (!closing && !game.application.IsQuitRequested() && (!hidden || frames < options.runFrames)) {
      ++frames;
      const glm::ivec2 drawable = shown.GetDrawableSize();
      const glm::ivec2 windowSize = shown.GetWindowSize();
      events.SetSizes(windowSize, drawable);
      game.application.SetScreenSize(drawable);
      // A window point is the desktop's dp: a high-density display draws more pixels for each. A
      // window has no notch, so its safe area is all of it.
      if (windowSize.x > 0) {
        game.application.SetPixelsPerDp(static_cast<float>(drawable.x) / static_cast<float>(windowSize.x));
      }
      engine::scene::Scene& scene = game.game->GetScene();
      engine::render::Camera* camera = engine::render::Camera::GetMain(scene);
      if (camera) camera->SetPixelSize(drawable);

      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat && IsFullScreenKey(event.key.keysym)) {
          shown.ToggleFullScreen();
          continue;
        }
        // Letters typed into a text entry are the entry's, not the app's keys.
        if (event.type == SDL_KEYDOWN && !event.key.repeat && !game.input.IsTextInputActive()) {
          if (const auto command = CommandOf(event.key.keysym.sym)) game.game->Apply(*command);
        }
        // What the window showed may be gone once it was covered or resized.
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
          renderer.RedrawNextFrame();
        }
        closing = events.Handle(event) || closing;
      }
      game.input.BeginFrame();

      const Uint64 now = SDL_GetPerformanceCounter();
      // A measured run steps game time evenly, whatever the machine's speed.
      game.game->Tick(hidden ? 1.0f / 60.0f
                             : static_cast<float>(static_cast<double>(now - last) / frequency));
      last = now;

      camera = engine::render::Camera::GetMain(scene);
      if (camera) renderer.RenderFrame(scene, *camera, {0, 0, drawable.x, drawable.y});
      const bool drawn = camera && renderer.WasLastFrameDrawn();
      if (drawn) shown.Swap();
      const std::string wanted = "Zimbor - " + game.game->GetLevelLabel();
      if (wanted != title) {
        title = wanted;
        SDL_SetWindowTitle(shown.GetWindow(), title.c_str());
      }

      // Without vsync, or with nothing new to show (no swap to wait on), keep to the game's frame rate
      // rather than spinning.
      const int target = scene.GetClock().GetTargetFrameRate();
      const int fps = target > 0 ? target : (drawn ? 0 : 60);
      if (!hidden && (!shown.HasVsync() || !drawn) && fps > 0) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double wait = 1.0 / fps - spent;
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
      }
    }
    if (hidden && status == 0) {
      std::cout << "zimbor: ran " << frames << " frames of " << game.game->GetLevelLabel() << " ("
                << options.size.x << "x" << options.size.y << ", " << renderer.GetStats().drawCalls
                << " draw calls)\n";
    }
    game.game.reset();
  }
  window.reset();
  SDL_Quit();
  return status;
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
