#include "apps/cli/frame_bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/render_target.h"
#include "engine/resources/resources.h"
#include "game/board/tile_direction.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_session.h"
#include "game/player/zimbor.h"

#ifdef ZIMBOR_HAVE_GL_RENDERER
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_context.h"
#endif

namespace cli {

namespace {

namespace fs = std::filesystem;

constexpr glm::ivec2 SCREEN{1280, 720};
constexpr int WARM_UP_FRAMES = 60;
constexpr int MEASURED_FRAMES = 1200;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::string text;
  if (!engine::resources::ReadTextFile(path, text)) return std::nullopt;
  return text;
}

fs::path SamplesFolder() {
  return engine::resources::Resources().Root() / "levels" / "samples";
}

// The level loaded as the first story level of a fresh session; false when it does not load.
bool LoadSample(game::flow::LevelSession& session, const fs::path& file) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return false;
  session.AddLevelText("001", *text, file.string());
  std::string error;
  if (session.Load("001", error)) return true;
  std::cerr << "bench: " << file.string() << ": " << error << "\n";
  return false;
}

// The scenery of a chapter's finale, added off the board's near edge where the level has none of its
// own, and its morning light over the whole picture: the frame figures count them in.
const char* const FINALE_SCENERY = R"(
decoration Crystal at -1.5 -0.2 0
decoration Windmill at -1.5 0 2 rot=1
decoration Crystal at -1.5 -0.4 4 scale=0.8
)";
const char* const FINALE_LIGHT = "decoration Daybreak at 0 0 0\n";

// The level loaded as the first story level of a fresh session, with the finale's scenery and light
// where it has none; false when it does not load.
bool LoadWithScenery(game::flow::LevelSession& session, const fs::path& file) {
  std::optional<std::string> text = ReadFile(file);
  if (!text) return false;
  if (text->find("\ndecoration ") == std::string::npos) *text += FINALE_SCENERY;
  if (text->find("\ndecoration Daybreak ") == std::string::npos) *text += FINALE_LIGHT;
  session.AddLevelText("001", *text, file.string());
  std::string error;
  if (session.Load("001", error)) return true;
  std::cerr << "bench: " << file.string() << ": " << error << "\n";
  return false;
}

// The game as the desktop app runs it, with a 1280x720 screen, on the largest shipped level with its
// scenery and the image effect on.
struct BenchGame {
  engine::platform::Application application;
  std::unique_ptr<game::flow::LevelSession> session;
  fs::path level;
  bool loaded = false;

  BenchGame() {
    application.SetScreenSize(SCREEN);
    // Before this game's session: the managers of the main content are one per process at a time.
    level = FindLargestShippedLevel();
    session = std::make_unique<game::flow::LevelSession>();
    // As the player's game runs: after every move the end is searched for, a slice each frame.
    session->WatchWayOut();
    loaded = !level.empty() && LoadWithScenery(*session, level);
    if (!loaded) std::cerr << "bench: no level to play\n";
    if (loaded) std::cerr << "bench: the frame on " << level.filename().string() << "\n";
  }
};

fs::path FindLargestLevel(const std::vector<fs::path>& folders) {
  std::vector<fs::path> files;
  for (const fs::path& folder : folders) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".level") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  fs::path largest;
  std::size_t most = 0;
  for (const fs::path& file : files) {
    game::flow::LevelSession session;
    if (!LoadSample(session, file)) continue;
    const std::size_t tiles = session.GetController().GetTiles().size();
    if (tiles > most) {
      most = tiles;
      largest = file;
    }
  }
  return largest;
}

}  // namespace

fs::path FindLargestSampleLevel() {
  return FindLargestLevel({SamplesFolder()});
}

fs::path FindLargestShippedLevel() {
  return FindLargestLevel({SamplesFolder().parent_path(), SamplesFolder()});
}

double MeasureFrameCpuMsP99() {
  BenchGame game;
  if (!game.loaded) return 0.0;
  game::flow::LevelSession& session = *game.session;
  engine::render::null::NullRenderer renderer;
  const engine::render::Viewport viewport{0, 0, SCREEN.x, SCREEN.y};

  // Zimbor keeps rolling to and fro: the first move of the level's stored solution and back, so every
  // frame has a roll in it and the level never ends.
  fs::path solutionFile = game.level;
  solutionFile.replace_extension(".solution");
  game::board::TileDirection first = game::board::TileDirection::Right;
  for (const char letter : ReadFile(solutionFile).value_or("R")) {
    if (game::flow::MoveFromLetter(letter, first)) break;
  }
  const game::board::TileDirection moves[] = {first,
                                              game::board::TileDirectionUtils::GetOppositeDirection(first)};
  std::size_t nextMove = 0;

  std::vector<double> milliseconds;
  milliseconds.reserve(MEASURED_FRAMES);
  for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; ++frame) {
    game::player::Zimbor* zimbor = session.GetZimbor();
    if (zimbor && zimbor->CanMove()) {
      zimbor->TryMoveInDirection(moves[nextMove++ % 2]);
    }
    const auto start = std::chrono::steady_clock::now();
    session.RunFrames(1);
    if (engine::render::Camera* camera = engine::render::Camera::GetMain(session.GetScene())) {
      renderer.RenderFrame(session.GetScene(), *camera, viewport);
    }
    const auto end = std::chrono::steady_clock::now();
    if (frame >= WARM_UP_FRAMES) {
      milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const std::size_t index =
      std::min(milliseconds.size() - 1, static_cast<std::size_t>(std::ceil(0.99 * milliseconds.size())) - 1);
  return milliseconds[index];
}

int CountDrawCalls() {
#ifdef ZIMBOR_HAVE_GL_RENDERER
  std::string error;
  if (auto context = engine::render::gl::HeadlessContext::Create(&error)) {
    int drawCalls = 0;
    {
      BenchGame game;
      engine::render::gl::GlRenderer renderer;
      engine::render::Camera* camera = engine::render::Camera::GetMain(game.session->GetScene());
      if (renderer.IsReady() && camera) {
        engine::render::RenderTarget target(SCREEN, true, "bench", 4);
        camera->SetPixelSize(SCREEN);
        renderer.RenderToTarget(game.session->GetScene(), *camera, target);
        drawCalls = renderer.GetStats().drawCalls;
      }
    }
    if (drawCalls > 0) return drawCalls;
    error = "the GL renderer drew nothing";
  }
  std::cerr << "bench: draw_calls counted by the null renderer: no OpenGL ES context (" << error << ")\n";
#else
  std::cerr << "bench: draw_calls counted by the null renderer: built without the GL renderer\n";
#endif
  BenchGame game;
  engine::render::null::NullRenderer renderer;
  if (engine::render::Camera* camera = engine::render::Camera::GetMain(game.session->GetScene())) {
    renderer.RenderFrame(game.session->GetScene(), *camera, {0, 0, SCREEN.x, SCREEN.y});
  }
  return renderer.GetStats().drawCalls;
}

}  // namespace cli
