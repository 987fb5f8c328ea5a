// zimbor-cli solve: searches a level's shortest move script over the game's own rules, headless. The
// script goes to standard output (ready for a .solution file), the search's figures to standard error.
#include <iostream>
#include <string>
#include <string_view>

#include "apps/cli/commands.h"
#include "engine/core/flag_parser.h"
#include "game/board/tile_direction.h"
#include "game/flow/level_session.h"
#include "game/flow/solver/level_solver.h"

namespace cli {
namespace {

namespace solver = game::flow::solver;

constexpr const char* USAGE =
    "usage: zimbor-cli solve --level UNIT|FILE [--max-depth N] [--max-states N] [--frame-time SECONDS]\n"
    "                        [--full-state] [--from MOVES]\n"
    "  Prints a shortest move script (L, T, R, B) and exits 0, or says that none exists within the\n"
    "  limits and exits 1. UNIT is a level of content/levels (001, P001), FILE a .level file.\n"
    "  --full-state tells states apart by Zimbor's turn and the arrows too (slower, same lengths).\n"
    "  --from MOVES searches from the board those moves (L, T, R, B) lead to.\n";

int Usage(std::string_view problem) {
  return UsageError("solve", problem, USAGE);
}

}  // namespace

// Turns the flags into solver options, checks them, loads the level and runs one search. Bad
// arguments end in the usage error; a level that cannot be obtained, or a search that ends in any
// status but Solved, returns 1; a solved level returns 0.
int RunSolve(const Arguments& args) {
  std::string level;
  // The parser writes straight into these options, so a flag that is not given leaves the solver's
  // own default in place.
  solver::SolverOptions options;
  bool fullState = false;
  std::string flagError;
  const bool parsed = engine::FlagParser()
                          .Text("--level", level)
                          .WholeNumber("--max-depth", options.maxDepth, 1)
                          .WholeNumber("--max-states", options.maxStates, 1)
                          .Number("--frame-time", options.frameSeconds, 0.0f, MAX_FRAME_SECONDS)
                          .Switch("--full-state", fullState)
                          .Text("--from", options.startMoves)
                          .Parse(args, flagError);
  if (!parsed) return Usage(flagError);
  // Replaces the solver's default way of telling states apart with a default-constructed
  // BoardStateOptions, which is the full comparison the usage text describes.
  if (fullState) options.state = solver::BoardStateOptions{};
  if (level.empty()) return Usage("no level given");
  // The letters are checked before the level is loaded, so a typo is reported as a usage error
  // without any search. "RRX" stops at 'X'; an empty string, meaning no --from, passes untouched.
  // The direction itself is not used here, since the solver receives the letters.
  for (const char letter : options.startMoves) {
    game::board::TileDirection direction;
    if (!game::flow::MoveFromLetter(letter, direction)) {
      return Usage(std::string("--from ") + options.startMoves + ": bad move letter '" + letter +
                   "' (use L, T, R, B)");
    }
  }

  solver::LevelSource source;
  std::string error;
  if (!solver::LevelSource::FromArgument(level, source, error)) {
    std::cerr << "zimbor-cli solve: " << error << "\n";
    return 1;
  }
  const solver::SolveResult result = solver::SolveLevel(source, options);
  const solver::SolveStats& stats = result.stats;
  std::cerr << source.shownAs << ": " << solver::ToString(result.status);
  if (result.status == solver::SolveStatus::Solved) std::cerr << " in " << result.moves.size() << " moves";
  // NoSolution is a statement about the whole level from its starting board, while LimitReached
  // only says that nothing was found within the depth and state limits. The limits are printed so
  // the reader knows which one to raise.
  if (result.status == solver::SolveStatus::NoSolution) std::cerr << " (every reachable state searched)";
  if (result.status == solver::SolveStatus::LimitReached) {
    std::cerr << " (at most " << options.maxDepth << " moves, " << options.maxStates << " states)";
  }
  if (!result.error.empty()) std::cerr << ": " << result.error;
  // The figures are printed for every outcome, before the exit code is chosen, so a failed search
  // still shows how far it got.
  std::cerr << "; " << stats.states << " states, " << stats.expanded << " expanded, depth " << stats.depth
            << ", " << stats.loads << " loads, " << stats.movesPlayed << " moves played, "
            << stats.milliseconds << " ms\n";
  if (result.status != solver::SolveStatus::Solved) return 1;
  // Only the moves go to standard output, so redirecting it captures a bare script; an unsolved
  // level leaves it empty.
  std::cout << result.moves << "\n";
  return 0;
}

}  // namespace cli
