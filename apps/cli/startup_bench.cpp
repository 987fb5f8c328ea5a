#include "apps/cli/startup_bench.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iostream>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/null/null_renderer.h"
#include "engine/resources/resources.h"
#include "engine/storage/memory_storage.h"
#include "game/board/tile_direction.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_run.h"
#include "game/flow/level_session.h"
#include "game/player/zimbor.h"

namespace cli {

namespace {

constexpr glm::ivec2 SCREEN{1280, 720};
constexpr float FRAME = 1.0f / 60.0f;
// Start-up takes a few seconds and 001 well under a minute; more means the run is stuck.
constexpr int MAX_FRAMES = 60 * 90;
// A '.' of the solution waits half a second.
constexpr int WAIT_FRAMES = 30;

// The stored solution of 001 as single rolls ('R3' is three), waits as '.'.
std::string ReadFirstSolution() {
  std::string text;
  const auto file = engine::resources::Resources().Root() / "levels" / "001.solution";
  if (!engine::resources::ReadTextFile(file, text)) return {};
  std::string moves;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char letter = text[i];
    if (letter == '.') moves += '.';
    if (letter != 'L' && letter != 'T' && letter != 'R' && letter != 'B') continue;
    int count = 0;
    while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))
      count = count * 10 + (text[++i] - '0');
    moves.append(static_cast<std::size_t>(std::max(count, 1)), letter);
  }
  return moves;
}

}  // namespace

double MeasureStartUpMaxFrameMs() {
  engine::platform::Application application;
  application.SetScreenSize(SCREEN);
  engine::input::Input input;
  engine::storage::MemoryStorage storage;
  game::flow::GameRun run(storage);
  // The frame as frame_cpu_ms_p99 counts it: the game's update, then its draw list built and submitted.
  engine::render::null::NullRenderer renderer;
  const std::string moves = ReadFirstSolution();
  std::size_t nextMove = 0;
  int waiting = 0;
  double longest = 0.0;
  bool finished = false;
  for (int frame = 0; frame < MAX_FRAMES && !finished; ++frame) {
    input.BeginFrame();
    const auto start = std::chrono::steady_clock::now();
    run.Tick(FRAME);
    if (engine::render::Camera* camera = engine::render::Camera::GetMain(run.GetScene())) {
      camera->SetPixelSize(SCREEN);
      renderer.RenderFrame(run.GetScene(), *camera, {0, 0, SCREEN.x, SCREEN.y});
    }
    const auto end = std::chrono::steady_clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(end - start).count());

    const game::flow::GameController* controller = run.GetController();
    if (!controller || controller->GetCurrentLevelUnitName() != "001") {
      // Once 001 has been played, the next level coming in ends the run.
      finished = nextMove > 0;
      continue;
    }
    if (waiting > 0) {
      --waiting;
      continue;
    }
    game::player::Zimbor* zimbor = controller->GetZimbor();
    if (!zimbor || !zimbor->CanMove() || nextMove >= moves.size()) continue;
    const char letter = moves[nextMove++];
    game::board::TileDirection direction;
    if (letter == '.') {
      waiting = WAIT_FRAMES;
    } else if (game::flow::MoveFromLetter(letter, direction)) {
      zimbor->TryMoveInDirection(direction);
    }
  }
  if (!finished) std::cerr << "bench: max_frame_ms: level 001 did not end in " << MAX_FRAMES << " frames\n";
  return longest;
}

}  // namespace cli
