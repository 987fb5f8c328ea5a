/*
 * Measures how many simulated seconds the game plays per wall-clock second, using scripted
 * sessions. Each measurement loads a level under the unit name "001", notes the session's
 * simulated time, starts a steady clock, plays the moves and divides the simulated gain by the
 * wall time. Loading happens before the clock starts, so it does not count. One measurement builds
 * its corridor and script in code; the other two share a helper that reads a sample's level and
 * stored solution from disk. Problems go to standard error, and a level that cannot be read or
 * loaded yields 0.0.
 */
#include "apps/cli/sim_bench.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "game/flow/level_session.h"
#include "game/flow/solver/search_session.h"
#include "game/flow/solver/stored_levels.h"

namespace cli {

double MeasureSimSpeed() {
  constexpr int MOVES = 200;
  const std::string level = R"(
level
legend S tile StartTile
legend o tile Tile
layer 0
  S o o o o o o o
end
)";
  // Each "RL" pair steps off the start tile and back, so the script stays on the corridor however
  // long it gets. MOVES must be even: 200 gives 100 pairs, and an odd value would make a script
  // one move short of the count checked below.
  std::string script;
  for (int i = 0; i < MOVES / 2; ++i) script += "RL";

  game::flow::LevelSession session;
  session.AddLevelText("001", level, "sim_speed.level");
  std::string error;
  if (!session.Load("001", error)) {
    std::cerr << "bench: sim_speed level did not load: " << error << "\n";
    return 0.0;
  }
  const double simulatedBefore = session.GetSimulatedSeconds();
  const auto start = std::chrono::steady_clock::now();
  int played = 0;
  if (!session.PlayScript(script, error, &played) || played != MOVES) {
    std::cerr << "bench: sim_speed script stopped after " << played << " moves: " << error << "\n";
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double simulated = session.GetSimulatedSeconds() - simulatedBefore;
  // For example, 50 simulated seconds played in 0.5 wall seconds gives 100. The guard avoids
  // dividing by zero when the clock shows no elapsed time.
  return wall > 0.0 ? simulated / wall : 0.0;
}

namespace {

// The stored solution of a sample level, played from a fresh load several times: simulated seconds
// per wall-clock second. With `atRest` each move waits for the board to come to rest, as the solver
// and the replay play it (the sample's machines run on their own for a while first).
double MeasureSampleSimSpeed(const std::string& sample, const char* figure, bool atRest) {
  constexpr int RUNS = 10;
  const std::filesystem::path folder = game::flow::solver::GetContentLevelsFolder() / "samples";
  const std::filesystem::path levelPath = folder / (sample + ".level");
  std::ifstream levelFile(levelPath);
  std::ifstream solutionFile(folder / (sample + ".solution"));
  if (!levelFile || !solutionFile) {
    std::cerr << "bench: " << figure << ": " << levelPath.string() << " or its solution is missing\n";
    return 0.0;
  }
  const std::string level((std::istreambuf_iterator<char>(levelFile)), std::istreambuf_iterator<char>());
  std::string moves;
  for (std::string line; std::getline(solutionFile, line);) {
    // Comment lines are skipped and the rest are joined, so "# optimal 4", "RR" and "BB" become
    // "RRBB".
    if (!line.empty() && line[0] != '#') moves += line;
  }
  double simulated = 0.0;
  double wall = 0.0;
  for (int run = 0; run < RUNS; ++run) {
    game::flow::LevelSession session;
    session.AddLevelText("001", level, levelPath.string());
    std::string error;
    if (!session.Load("001", error)) {
      std::cerr << "bench: " << figure << " level did not load: " << error << "\n";
      return 0.0;
    }
    const double simulatedBefore = session.GetSimulatedSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bool played = atRest ? game::flow::solver::PlayMovesAtRest(session, moves, error)
                               : session.PlayScript(moves, error);
    // The last move may still be rolling when the script ends, so the session runs on until the
    // level finishes, up to the limit of 30. That wait counts in both sums below.
    if (!played || !session.RunUntil([&] { return session.IsLevelFinished(); }, 30.0f)) {
      std::cerr << "bench: " << figure << ": the solution did not finish the level: " << error << "\n";
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += session.GetSimulatedSeconds() - simulatedBefore;
  }
  // Dividing the totals weights each run by its wall time: 10 simulated seconds in 1 and then 10
  // in 3 give 20 / 4 = 5, not the 6.67 that averaging the two ratios would give.
  return wall > 0.0 ? simulated / wall : 0.0;
}

}  // namespace

double MeasureMechanismsSimSpeed() {
  return MeasureSampleSimSpeed("machines", "sim_speed_mechanisms", false);
}

double MeasureAllKindsSimSpeed() {
  return MeasureSampleSimSpeed("all_kinds", "sim_speed_all_kinds", true);
}

}  // namespace cli
