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
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/random/random.h"
#include "engine/scene/scene.h"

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

const std::vector<Benchmark>& Benchmarks() {
  static const std::vector<Benchmark> benchmarks = {
      {"raycast_ns_small", [] { return RaycastOnBoard(16, RayOrder::Sweep); }},
      {"raycast_ns_large", [] { return RaycastOnBoard(256, RayOrder::Sweep); }},
      // Scattered rays show what main memory adds once a board no longer fits the caches.
      {"raycast_ns_small_random", [] { return RaycastOnBoard(16, RayOrder::Random); }},
      {"raycast_ns_large_random", [] { return RaycastOnBoard(256, RayOrder::Random); }},
  };
  return benchmarks;
}

}  // namespace

int RunBench(const Arguments& args) {
  std::string only;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--only" && i + 1 < args.size()) {
      only = args[++i];
      continue;
    }
    std::cerr << "zimbor-cli bench: unknown argument '" << args[i] << "'\n"
              << "usage: zimbor-cli bench [--only NAME]\n";
    return 2;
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
