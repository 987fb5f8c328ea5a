// zimbor-cli analyse: what a level asks of the player, from the solver's search of every state its board
// can reach: the shortest solution, the reachable states, the share from which the end is lost, the
// earliest move that can lose the level, and for each mechanism whether plain floor in its place leaves
// the shortest solution as it was (then the mechanism is decoration).
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "apps/cli/commands.h"
#include "engine/core/flag_parser.h"
#include "game/flow/solver/level_analysis.h"

namespace cli {
namespace {

namespace solver = game::flow::solver;

// RunAnalyse turns the flags into solver options and a level source, hands both to a single
// AnalyseLevel call, and from there on only formats what came back. The report runs from the whole
// level to its single tiles, and an early return ends it where the remaining figures would mean
// nothing. PrintTile sets each tile's result beside the level's own optimum and lost states, which
// RunAnalyse passes in. Bad flags and unreadable sources are reported before any search starts;
// errors of the analysis itself are part of the report on standard output.
constexpr const char* USAGE =
    "usage: zimbor-cli analyse --level UNIT|FILE [--max-states N] [--frame-time SECONDS]\n"
    "  Searches every state the level can reach and prints, one per line: the optimal length, the\n"
    "  reachable states, the share of them from which the end can no longer be reached, the earliest\n"
    "  move that can lose the level, and for each mechanism tile what plain floor of the same shape in\n"
    "  its place does to the optimum and the lost states (\"unchanged\": both stay, it is decoration).\n"
    "  Exits 1 when the level cannot be searched.\n";

int Usage(std::string_view problem) {
  return UsageError("analyse", problem, USAGE);
}

// An empty whole gives "0.0%" instead of a division by zero. The double 100.0 comes first, so the
// division is not an integer one: 1 of 8 gives "12.5%".
std::string Percent(int part, int whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
  return text;
}

// The move string holds one character per move, so its size is the solution's length: three
// characters read "3 moves (...)".
std::string Solution(const solver::TileNeed& need) {
  if (need.moves.empty()) return "no solution";
  return std::to_string(need.moves.size()) + " moves (" + need.moves + ")";
}

// optimal and lostStates belong to the level as built; the figures inside need belong to the
// search with floor in the tile's place.
void PrintTile(const solver::TileNeed& need, int optimal, int lostStates) {
  std::cout << "  " << solver::DescribeTile(need) << ": ";
  // There is no default case: a new FloorEffect needs its own case here, or its line would end
  // after the colon.
  switch (need.effect) {
    case solver::FloorEffect::NoSolution:
      std::cout << "needed: no solution with floor there";
      break;
    case solver::FloorEffect::Longer:
      std::cout << "needed: no solution in " << optimal << " moves with floor there";
      break;
    case solver::FloorEffect::Shorter:
      std::cout << "needed: floor there is shorter, " << Solution(need);
      break;
    case solver::FloorEffect::LostChanged:
      std::cout << "needed: optimum unchanged, " << Solution(need) << ", but lost states " << lostStates
                << " -> " << need.lostStates;
      break;
    case solver::FloorEffect::Unchanged:
      std::cout << "unchanged: floor there still gives " << Solution(need) << " and " << need.lostStates
                << " lost states";
      break;
    case solver::FloorEffect::Error:
      std::cout << "cannot tell: "
                << (need.error.empty() ? "the search with floor there failed" : need.error);
      break;
  }
  // The scenery mark is independent of the effect, so it can follow any verdict, even "needed".
  if (need.isScenery) std::cout << "; marked scenery";
  std::cout << "\n";
}

}  // namespace

int RunAnalyse(const Arguments& args) {
  std::string level;
  solver::SolverOptions options;
  std::string flagError;
  const bool parsed = engine::FlagParser()
                          .Text("--level", level)
                          .WholeNumber("--max-states", options.maxStates, 1)
                          .Number("--frame-time", options.frameSeconds, 0.0f, MAX_FRAME_SECONDS)
                          .Parse(args, flagError);
  if (!parsed) return Usage(flagError);
  // A left-out --level passes the parser and shows only as a string that is still empty.
  if (level.empty()) return Usage("no level given");

  solver::LevelSource source;
  std::string error;
  if (!solver::LevelSource::FromArgument(level, source, error)) {
    std::cerr << "zimbor-cli analyse: " << error << "\n";
    return 1;
  }
  const solver::LevelAnalysis analysis = solver::AnalyseLevel(source, options);
  std::cout << "level: " << source.shownAs << "\n";
  // This must come before any figure is read: an analysis that failed has none to print.
  if (analysis.status == solver::SolveStatus::Error) {
    std::cout << "error: " << analysis.error << "\n";
    return 1;
  }
  // With Error already gone, every status but LimitReached counts as a full search, so "no
  // solution" is then a proven result and not a search cut short.
  const bool complete = analysis.status != solver::SolveStatus::LimitReached;
  const int optimal = static_cast<int>(analysis.moves.size());
  if (analysis.status == solver::SolveStatus::Solved) {
    std::cout << "optimal: " << optimal << " moves (" << analysis.moves << ")\n";
  } else {
    std::cout << "optimal: " << (complete ? "no solution" : "not found within the limits") << "\n";
  }
  std::cout << "reachable states: " << (complete ? "" : "at least ") << analysis.reachableStates << "\n";
  // A state is lost only if none of its continuations reaches the end. A search that stopped early
  // has not seen them all, so neither the lost states nor the tile comparisons can be given.
  if (!complete) {
    std::cout << "search stopped at " << options.maxStates << " states: no more figures\n";
    return 1;
  }
  std::cout << "lost states: " << Percent(analysis.lostStates, analysis.reachableStates) << " ("
            << analysis.lostStates << " of " << analysis.reachableStates << ")\n";
  // The order of these tests matters: an empty earliestLoss means that the start itself is lost
  // only once hasLostState is known to be true. Otherwise its length is the number of the losing
  // move, so four characters name move 4.
  if (!analysis.hasLostState) {
    std::cout << "earliest losing move: none, the end can always be reached\n";
  } else if (analysis.earliestLoss.empty()) {
    std::cout << "earliest losing move: the start, the end cannot be reached\n";
  } else {
    std::cout << "earliest losing move: " << analysis.earliestLoss.size() << " (" << analysis.earliestLoss
              << ")\n";
  }
  std::cout << "mechanisms with floor in their place: " << analysis.tiles.size() << "\n";
  int decoration = 0;
  for (const solver::TileNeed& need : analysis.tiles) {
    PrintTile(need, optimal, analysis.lostStates);
    // Only unchanged tiles without the scenery mark count: of three unchanged tiles with one
    // marked, the total is 2. The total does not affect the exit code.
    if (need.effect == solver::FloorEffect::Unchanged && !need.isScenery) ++decoration;
  }
  std::cout << "decoration not marked scenery: " << decoration << "\n";
  // An error can also come with a status other than Error; the figures are then printed all the
  // same, but the command exits 1.
  if (!analysis.error.empty()) std::cout << "error: " << analysis.error << "\n";
  std::cout << "analysed in: " << static_cast<int>(analysis.milliseconds) << " ms\n";
  return analysis.error.empty() ? 0 : 1;
}

}  // namespace cli
