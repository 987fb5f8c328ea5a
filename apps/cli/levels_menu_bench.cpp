/*
 * Times frames of the game while a simulated finger drags the level strip of the levels menu, and
 * returns the 99th percentile. It first builds a session over a made-up saved game in memory,
 * loads a level, then opens the menu, each step waiting for the screen change before it. The
 * measured loop feeds one finger event per frame, then times the session's update together with
 * the null renderer's frame. Failing to load the level or open the menu gives 0.0 and a line on
 * the error stream.
 */
#include "apps/cli/levels_menu_bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/null/null_renderer.h"
#include "engine/storage/memory_storage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_session.h"
#include "game/persistence/saved_game.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/levels_menu_state.h"
#include "game/screens/screens_content.h"

namespace cli {

namespace {

constexpr glm::ivec2 SCREEN{1080, 1920};
constexpr int LEVELS = 300;
constexpr int WARM_UP_FRAMES = 60;
constexpr int MEASURED_FRAMES = 600;
// A finger's stroke along the strip, in frames, and how far it goes each frame (pixels).
constexpr int STROKE_FRAMES = 40;
// A stroke is one frame of pressing, 38 of moving and one of releasing, so the finger travels 38 *
// 22 = 836 pixels.
constexpr float STROKE_STEP = 22.0f;
constexpr int FINGER = 7;

}  // namespace

double MeasureLevelsMenuFrameMsP99() {
  engine::platform::Application application;
  application.SetScreenSize(SCREEN);
  engine::storage::MemoryStorage storage;
  game::flow::LevelSession session(engine::resources::Resources(),
                                   game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                   game::screens::AddScreens);
  session.GetInput().SetScreenSize(SCREEN);
  game::persistence::SavedGame& saved =
      session.GetScene().CreateObject("SavedGame").AddBehaviour<game::persistence::SavedGame>(storage);
  game::persistence::LevelData done;
  done.completionTime = 10.0f;
  // One record fewer than there are levels: 299 are finished and the last is still to be played.
  saved.levelsData.assign(LEVELS - 1, done);
  game::flow::GameController& controller = session.GetController();
  controller.SetLevelProgress(&saved);
  controller.storyLevelsCount = LEVELS;
  std::string error;
  if (!session.Load("003", error)) {
    std::cerr << "bench: " << error << "\n";
    return 0.0;
  }
  auto* states = game::screens::GameStatesManager::instance(session.GetScene());
  // The menu is asked for only after the level has loaded and the screens have settled, so that
  // its own change does not meet another one under way.
  session.RunUntil([&] { return !controller.IsLevelLoadingInProgress() && !states->IsStateChanging(); },
                   5.0f);
  states->OpenLevelsMenu();
  session.RunUntil([&] { return !states->IsStateChanging(); }, 5.0f);
  auto* menu = session.GetScene().FindFirstOfType<game::screens::LevelsMenuState>();
  if (!menu || !menu->levelsScrollbar || menu->levelsScrollbar->GetLevelsCount() < LEVELS - 2) {
    std::cerr << "bench: the levels menu did not open over " << LEVELS << " levels\n";
    return 0.0;
  }
  // The finger goes down in the middle of the strip.
  const engine::ui::Rect strip =
      engine::ui::RectTransform::GetDrawnRectOf(menu->levelsScrollbar->GetObject());
  const engine::ui::Canvas* canvas =
      menu->levelsScrollbar->GetObject().GetBehaviourInParent<engine::ui::Canvas>();
  // The strip's rectangle is in canvas units and the finger in screen pixels. At a scale of 2, a
  // strip at x 100 and 400 wide has its middle at (100 + 200) * 2 = 600.
  const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
  const glm::vec2 centre =
      (glm::vec2(strip.x, strip.y) + glm::vec2(strip.width, strip.height) * 0.5f) * scale;

  engine::render::null::NullRenderer renderer;
  const engine::render::Viewport viewport{0, 0, SCREEN.x, SCREEN.y};
  engine::input::Input& input = session.GetInput();
  std::vector<double> milliseconds;
  milliseconds.reserve(MEASURED_FRAMES);
  const float rest = menu->levelsScrollbar->GetContentPosition();
  float farthest = 0.0f;
  glm::vec2 finger = centre;
  float direction = -1.0f;
  for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; ++frame) {
    const int inStroke = frame % STROKE_FRAMES;
    if (inStroke == 0) {
      // Each stroke starts again from the middle, so the finger does not wander off over many
      // strokes. The direction flips before the press: the first stroke goes right, the next left.
      finger = centre;
      direction = -direction;
      input.PressFinger(FINGER, finger);
    } else if (inStroke == STROKE_FRAMES - 1) {
      input.ReleaseFinger(FINGER, finger);
    } else {
      finger.x += direction * STROKE_STEP;
      input.MoveFinger(FINGER, finger);
    }
    const auto start = std::chrono::steady_clock::now();
    session.RunFrames(1);
    if (engine::render::Camera* camera = engine::render::Camera::GetMain(session.GetScene())) {
      renderer.RenderFrame(session.GetScene(), *camera, viewport);
    }
    const auto end = std::chrono::steady_clock::now();
    // Read after the clock has stopped, so this check costs the figure nothing; warm-up frames
    // count towards it too.
    farthest = std::max(farthest, std::abs(menu->levelsScrollbar->GetContentPosition() - rest));
    if (frame >= WARM_UP_FRAMES)
      milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  // A strip that never moved would time nothing worth knowing.
  if (farthest < menu->levelsScrollbar->data.itemWidth)
    std::cerr << "bench: the level strip was not dragged\n";
  std::sort(milliseconds.begin(), milliseconds.end());
  // Nearest rank: ceil(0.99 * 600) = 594, so index 593, with six slower frames above it.
  const std::size_t index =
      std::min(milliseconds.size() - 1, static_cast<std::size_t>(std::ceil(0.99 * milliseconds.size())) - 1);
  return milliseconds[index];
}

}  // namespace cli
