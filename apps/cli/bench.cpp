// zimbor-cli bench: timings of the engine's hot paths, one line per figure ("name: value unit"). Each
// figure is a function in the table below; `--only NAME` runs just that one.
#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/face_bench.h"
#include "apps/cli/frame_bench.h"
#include "apps/cli/levels_menu_bench.h"
#include "apps/cli/sim_bench.h"
#include "apps/cli/startup_bench.h"
#include "apps/cli/undo_bench.h"
#include "engine/core/flag_parser.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/random/random.h"
#include "engine/scene/scene.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_content.h"
#include "game/flow/solver/level_solver.h"
#include "game/flow/solver/stored_levels.h"
#include "game/player/zimbor_template.h"

namespace cli {
namespace {

struct Figure {
  double value = 0.0;
  std::string unit;
};

struct Benchmark {
  std::string name;
  std::function<Figure()> run;
};

constexpr int REPETITIONS = 5;

// The best of several timed repetitions, in nanoseconds per operation.
double BestNanosecondsPerOperation(int operations, const std::function<void()>& repetition) {
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < REPETITIONS; ++i) {
    const auto start = std::chrono::steady_clock::now();
    repetition();
    const auto end = std::chrono::steady_clock::now();
    const double nanoseconds = std::chrono::duration<double, std::nano>(end - start).count();
    best = std::min(best, nanoseconds / operations);
  }
  return best;
}

enum class RayOrder {
  Sweep,   // tile by tile, the four columns around each: the order of the level's neighbour search
  Random,  // random columns, some beyond the board's edge: no help from the processor's caches
};

// Rays as the game casts them: straight down over 40 units from 20 above the board, every hit of the
// column into a buffer of 16.
Figure RaycastOnBoard(int width, RayOrder order) {
  constexpr int LEVELS = 4;
  constexpr int RAYS = 200000;
  constexpr int WARM_UP_RAYS = 20000;
  constexpr float RAY_LENGTH = 40.0f;
  constexpr float RAY_HALF_LENGTH = 20.0f;

  engine::scene::Scene scene;
  auto& unit = scene.CreateUnit("Bench");
  for (int x = 0; x < width; ++x) {
    for (int z = 0; z < width; ++z) {
      for (int y = 0; y < LEVELS; ++y) {
        auto& tile = unit.CreateObject("tile");
        tile.transform.SetPosition(glm::vec3(x, y, z));
        tile.AddBehaviour<engine::physics::BoxCollider>();
      }
    }
  }

  std::vector<engine::physics::Ray> rays;
  rays.reserve(RAYS);
  auto addRay = [&](int x, int z) {
    rays.push_back({glm::vec3(x, RAY_HALF_LENGTH, z), glm::vec3(0.0f, -1.0f, 0.0f)});
  };
  if (order == RayOrder::Sweep) {
    const glm::ivec2 sides[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    while (static_cast<int>(rays.size()) < RAYS) {
      for (int x = 0; x < width && static_cast<int>(rays.size()) < RAYS; ++x) {
        for (int z = 0; z < width && static_cast<int>(rays.size()) < RAYS; ++z) {
          for (const glm::ivec2& side : sides) addRay(x + side.x, z + side.y);
        }
      }
    }
  } else {
    // The same share of rays misses the board whatever its size: an eighth of the width on each side.
    const int margin = std::max(1, width / 8);
    engine::random::Random random(0xB0A2Du);
    while (static_cast<int>(rays.size()) < RAYS) {
      addRay(random.Range(-margin, width + margin), random.Range(-margin, width + margin));
    }
  }
  rays.resize(RAYS);

  engine::physics::PhysicsWorld& physics = scene.GetPhysics();
  std::vector<engine::physics::RaycastHit> hits(16);
  long long hitCount = 0;
  auto cast = [&](int count) {
    for (int i = 0; i < count; ++i) {
      hitCount += physics.RaycastAll(rays[i], RAY_LENGTH, engine::physics::ALL_LAYERS, hits);
    }
  };
  cast(WARM_UP_RAYS);  // also files every collider in the grid
  const double nanoseconds = BestNanosecondsPerOperation(RAYS, [&] { cast(RAYS); });
  // Rays that hit nothing would time the early exit only.
  if (hitCount == 0) std::cerr << "bench: the rays hit nothing\n";
  return {nanoseconds, "ns"};
}

// A level of about `tileCount` tiles in the level format: a square floor of plain tiles, some two or
// three cells high, wire tiles among them; buttons wired to far wires; bridges four layers up; single
// tools and stacks of up to three on some tiles; the start tile in a corner.
std::string GenerateLevelText(int tileCount) {
  engine::random::Random random(0x5E7u + static_cast<std::uint64_t>(tileCount));
  const int wiredPairs = std::max(1, tileCount / 100);
  const int bridges = tileCount / 50;
  const int floorCount = tileCount - bridges;
  int width = 1;
  while (width * width < floorCount) ++width;

  std::string text = "level colorsPreset=1\n";
  text += "legend o tile Tile\nlegend 2 tile Tile tileHeight=2\nlegend 3 tile Tile tileHeight=3\n";
  text += "legend w tile WireTile\nlegend S tile StartTile\n";
  // Cells row by row; heights for the tools and bridges placed afterwards (0: no tile there).
  std::vector<int> heights(static_cast<std::size_t>(width) * width, 0);
  std::vector<char> cells(heights.size(), '.');
  int placed = 0;
  for (std::size_t i = 0; i < cells.size() && placed < floorCount; ++i, ++placed) {
    const int roll = random.Range(0, 100);
    cells[i] = roll < 60 ? 'o' : roll < 75 ? '2' : roll < 85 ? '3' : 'w';
    heights[i] = cells[i] == '2' ? 2 : cells[i] == '3' ? 3 : 1;
  }
  cells[0] = 'S';
  heights[0] = 1;
  // Buttons and far wires are tile lines with labels; their cells leave the grid.
  std::string lines;
  for (int pair = 0; pair < wiredPairs; ++pair) {
    const int button = 1 + random.Range(0, placed - 1);
    const int wire = 1 + random.Range(0, placed - 1);
    if (button == wire || cells[button] == '.' || cells[wire] == '.') continue;
    const std::string b = "B" + std::to_string(pair);
    const std::string w = "W" + std::to_string(pair);
    lines += "tile ButtonTile at " + std::to_string(button % width) + " 0 " + std::to_string(button / width) +
             " label=" + b + "\n";
    lines += "tile WireTile at " + std::to_string(wire % width) + " 0 " + std::to_string(wire / width) +
             " label=" + w + "\n";
    lines += "wire " + b + " -> " + w + "\n";
    cells[button] = cells[wire] = '.';
    heights[button] = heights[wire] = 1;
  }
  // Grid rows: the last row is z 0.
  text += "layer 0\n";
  for (int z = width - 1; z >= 0; --z) {
    text.append(cells.begin() + static_cast<std::ptrdiff_t>(z) * width,
                cells.begin() + static_cast<std::ptrdiff_t>(z + 1) * width);
    text += '\n';
  }
  text += "end\n";
  text += lines;
  // Bridges over cells without tools; tools (one, or a stack) on one tile in twenty.
  std::vector<bool> bridged(heights.size(), false);
  for (int i = 0; i < bridges; ++i) {
    const int cell = 1 + random.Range(0, placed - 1);
    if (bridged[cell]) continue;
    bridged[cell] = true;
    text += "tile Tile at " + std::to_string(cell % width) + " 4 " + std::to_string(cell / width) + "\n";
  }
  for (int cell = 1; cell < placed; ++cell) {
    if (bridged[cell] || heights[cell] == 0 || random.Range(0, 20) != 0) continue;
    const int stack = random.Range(1, 4);
    text += std::string(random.Range(0, 2) == 0 ? "tool Red" : "tool Blue") + " at " +
            std::to_string(cell % width) + " " + std::to_string(heights[cell]) + " " +
            std::to_string(cell / width) + (stack > 1 ? " stack=" + std::to_string(stack) : "") + "\n";
  }
  return text;
}

// The set-up of a level: the unit built from its text (parse, objects and their fields), then the
// level controller's board (neighbours, activity wiring, tools on their tiles, Zimbor), in
// milliseconds, best of several runs on fresh scenes. The frames around it are left out: what they
// cost does not depend on the set-up.
Figure LevelSetup(int tileCount) {
  // A set-up of tens of milliseconds is easily disturbed by whatever else the machine does: more runs
  // give a steadier best.
  constexpr int RUNS = 9;
  const std::string text = GenerateLevelText(tileCount);
  double best = std::numeric_limits<double>::infinity();
  for (int run = 0; run < RUNS; ++run) {
    engine::scene::Scene scene;
    game::player::RegisterZimborTemplate(scene);
    auto& controller =
        scene.CreateUnit("Main").CreateObject("GameController").AddBehaviour<game::flow::GameController>();
    engine::scene::Unit& level = scene.CreateUnit("001");

    const auto start = std::chrono::steady_clock::now();
    std::vector<game::flow::LevelError> errors;
    const bool built = game::flow::LoadLevelText(text, "bench.level", level, errors);
    if (built) controller.SetupScene();
    const auto end = std::chrono::steady_clock::now();
    if (!built || !controller.GetZimbor()) {
      std::cerr << "bench: the generated level did not set up"
                << (errors.empty() ? std::string() : ": " + errors.front().ToString()) << "\n";
      return {0.0, "ms"};
    }
    best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
  }
  return {best, "ms"};
}

// The slowest solve among the shipped story and puzzle levels, in milliseconds: what CI pays to prove
// the hardest of them solvable.
Figure SlowestShippedSolve() {
  const std::vector<game::flow::solver::StoredLevel> levels =
      game::flow::solver::FindStoredLevels(game::flow::solver::GetContentLevelsFolder());
  // The run's first level load builds what every later one shares (looks, sounds): no solve's cost.
  const auto first =
      std::find_if(levels.begin(), levels.end(), [](const auto& level) { return level.isShippedPlayable; });
  if (first != levels.end()) {
    game::flow::solver::SolverOptions warmUp;
    warmUp.maxDepth = 1;
    game::flow::solver::SolveLevel(game::flow::solver::LevelSource::FromUnit(first->unitName), warmUp);
  }
  double slowest = 0.0;
  for (const game::flow::solver::StoredLevel& level : levels) {
    if (!level.isShippedPlayable) continue;
    const game::flow::solver::SolveResult result =
        game::flow::solver::SolveLevel(game::flow::solver::LevelSource::FromUnit(level.unitName));
    if (result.status != game::flow::solver::SolveStatus::Solved) {
      std::cerr << "bench: " << level.shownAs << ": " << game::flow::solver::ToString(result.status) << "\n";
    }
    slowest = std::max(slowest, result.stats.milliseconds);
  }
  return {slowest, "ms"};
}

const std::vector<Benchmark>& Benchmarks() {
  static const std::vector<Benchmark> benchmarks = {
      {"raycast_ns_small", [] { return RaycastOnBoard(16, RayOrder::Sweep); }},
      {"raycast_ns_large", [] { return RaycastOnBoard(256, RayOrder::Sweep); }},
      // Scattered rays show what main memory adds once a board no longer fits the caches.
      {"raycast_ns_small_random", [] { return RaycastOnBoard(16, RayOrder::Random); }},
      {"raycast_ns_large_random", [] { return RaycastOnBoard(256, RayOrder::Random); }},
      {"setup_ms_1k", [] { return LevelSetup(1000); }},
      {"setup_ms_16k", [] { return LevelSetup(16000); }},
      {"solve_ms_max", [] { return SlowestShippedSolve(); }},
      {"sim_speed",
       [] {
         return Figure{MeasureSimSpeed(), "x"};
       }},
      // The same on the sample level with every machine; target at least 2000 times real time.
      {"sim_speed_mechanisms",
       [] {
         return Figure{MeasureMechanismsSimSpeed(), "x"};
       }},
      // And on the sample with every workshop, teleports and puzzle tiles; target at least 2000.
      {"sim_speed_all_kinds",
       [] {
         return Figure{MeasureAllKindsSimSpeed(), "x"};
       }},
      // One frame of the game on the largest shipped level, with scenery and the image effect on.
      {"frame_cpu_ms_p99",
       [] {
         return Figure{MeasureFrameCpuMsP99(), "ms"};
       }},
      {"draw_calls",
       [] {
         return Figure{static_cast<double>(CountDrawCalls()), "calls"};
       }},
      // An undo on the longest shipped solution, replayed in the frame it was asked in; target 100 ms.
      {"undo_ms_p99",
       [] {
         return Figure{MeasureUndoMsP99(), "ms"};
       }},
      // The levels menu over 300 levels, its strip dragged; target at most 1 ms.
      {"levels_menu_frame_ms_p99",
       [] {
         return Figure{MeasureLevelsMenuFrameMsP99(), "ms"};
       }},
      // One change of Zimbor's face in the wardrobe, composed on the GL path; target at most 2 ms.
      {"face_compose_ms",
       [] {
         return Figure{MeasureFaceComposeMs(), "ms"};
       }},
      // The heap Zimbor's worn face takes at the peak of its composition; one part picture is 1024 kB.
      {"face_compose_peak_kb",
       [] {
         return Figure{MeasureFaceComposePeakKb(), "kB"};
       }},
      // The longest frame from launch to the end of 001; target at most 50 ms.
      {"max_frame_ms",
       [] {
         return Figure{MeasureStartUpMaxFrameMs(), "ms"};
       }},
  };
  return benchmarks;
}

}  // namespace

int RunBench(const Arguments& args) {
  std::string only;
  bool largestSample = false;
  std::string flagError;
  if (!engine::FlagParser()
           .Text("--only", only)
           .Switch("--largest-sample", largestSample)
           .Parse(args, flagError)) {
    return UsageError("bench", flagError, "usage: zimbor-cli bench [--only NAME | --largest-sample]\n");
  }
  if (largestSample) {
    // The level the frame figures play, for the memory figures of scripts/bench-memory.
    std::cout << FindLargestSampleLevel().string() << "\n";
    return 0;
  }
  bool ran = false;
  for (const Benchmark& benchmark : Benchmarks()) {
    if (!only.empty() && benchmark.name != only) continue;
    const Figure figure = benchmark.run();
    std::cout << benchmark.name << ": " << figure.value << ' ' << figure.unit << std::endl;
    ran = true;
  }
  if (!ran) {
    std::cerr << "zimbor-cli bench: no figure named '" << only << "'\n";
    return 2;
  }
  return 0;
}

}  // namespace cli
