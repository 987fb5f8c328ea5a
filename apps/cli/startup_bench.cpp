#include "apps/cli/startup_bench.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/null/null_renderer.h"
#include "engine/resources/resources.h"
#include "engine/storage/memory_storage.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_run.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"

namespace cli {

namespace {

constexpr glm::ivec2 SCREEN{1280, 720};
constexpr float FRAME = 1.0f / 60.0f;

// The player's game played through its screens, each frame timed: the game's update plus building and
// submitting its draw list, as frame_cpu_ms_p99 counts a frame.
class TimedRunTarget : public game::screens::RunScriptTarget {
 public:
  TimedRunTarget(game::flow::GameRun& run, engine::input::Input& input)
      : RunScriptTarget(run, input, FRAME), _run(run) {}

  void RunFrames(int count) override {
    for (int i = 0; i < count; ++i) {
      const auto start = std::chrono::steady_clock::now();
      RunScriptTarget::RunFrames(1);
      if (engine::render::Camera* camera = engine::render::Camera::GetMain(_run.GetScene())) {
        camera->SetPixelSize(SCREEN);
        _renderer.RenderFrame(_run.GetScene(), *camera, {0, 0, SCREEN.x, SCREEN.y});
      }
      const auto end = std::chrono::steady_clock::now();
      _longest = std::max(_longest, std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
  double GetLongestMs() const { return _longest; }

 private:
  game::flow::GameRun& _run;
  engine::render::null::NullRenderer _renderer;
  double _longest = 0.0;
};

// The stored solution of 001 as a move script.
std::string ReadFirstSolution() {
  std::string text;
  const auto file = engine::resources::Resources().Root() / "levels" / "001.solution";
  if (!engine::resources::ReadTextFile(file, text)) return {};
  std::string moves;
  bool comment = false;
  for (const char letter : text) {
    if (letter == '#') comment = true;
    if (letter == '\n') comment = false;
    if (!comment) moves += letter;
  }
  return moves;
}

}  // namespace

double MeasureStartUpMaxFrameMs() {
  engine::platform::Application application;
  application.SetScreenSize(SCREEN);
  engine::input::Input input;
  input.SetScreenSize(SCREEN);
  engine::storage::MemoryStorage storage;
  // With its screens, as the player meets it.
  game::flow::GameRun run(storage, engine::resources::Resources(), game::screens::AddScreens);
  TimedRunTarget target(run, input);
  // A first launch: the language is chosen, 001 comes in and is played, and 002 comes in after it.
  std::string error;
  const std::string script = "[englishButton]" + ReadFirstSolution();
  if (!game::screens::PlayScreenScript(target, script, error)) {
    std::cerr << "bench: max_frame_ms: " << error << "\n";
    return target.GetLongestMs();
  }
  const auto reachedSecond = [&run] {
    const game::flow::GameController* controller = run.GetController();
    return controller && controller->GetCurrentLevelUnitName() == "002";
  };
  for (int frame = 0; frame < 60 * 10 && !reachedSecond(); ++frame) target.RunFrames(1);
  if (!reachedSecond()) std::cerr << "bench: max_frame_ms: level 002 did not come after 001\n";
  return target.GetLongestMs();
}

}  // namespace cli
