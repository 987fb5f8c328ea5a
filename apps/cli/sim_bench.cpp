#include "apps/cli/sim_bench.h"

#include <chrono>
#include <iostream>
#include <string>

#include "game/flow/level_session.h"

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
  return wall > 0.0 ? simulated / wall : 0.0;
}

}  // namespace cli
