// zimbor-cli solve: searches a level's shortest move script over the game's own rules, headless. The
// script goes to standard output (ready for a .solution file), the search's figures to standard error.
#include <iostream>
#include <string>

#include "apps/cli/commands.h"
#include "game/flow/solver/level_solver.h"

namespace cli {
namespace {

namespace solver = game::flow::solver;

constexpr const char* USAGE =
    "usage: zimbor-cli solve --level UNIT|FILE [--max-depth N] [--max-states N] [--frame-time SECONDS]\n"
    "                        [--full-state]\n"
    "  Prints a shortest move script (L, T, R, B) and exits 0, or says that none exists within the\n"
    "  limits and exits 1. UNIT is a level of content/levels (001, P001), FILE a .level file.\n"
    "  --full-state tells states apart by Zimbor's turn and the arrows too (slower, same lengths).\n";

int Usage(const std::string& problem) {
  std::cerr << "zimbor-cli solve: " << problem << "\n" << USAGE;
  return 2;
}

bool ParsePositive(const std::string& text, int& value) {
  try {
    std::size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size() && value > 0;
  } catch (...) {
    return false;
  }
}

}  // namespace

int RunSolve(const Arguments& args) {
  std::string level;
  solver::SolverOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--full-state") {
      options.state = solver::BoardStateOptions{};
      continue;
    }
    if (i + 1 >= args.size())
      return Usage(flag.rfind("--", 0) == 0 ? "missing value after " + flag
                                            : "unknown argument '" + flag + "'");
    const std::string& value = args[++i];
    if (flag == "--level") {
      level = value;
    } else if (flag == "--max-depth") {
      if (!ParsePositive(value, options.maxDepth)) return Usage("bad depth '" + value + "'");
    } else if (flag == "--max-states") {
      if (!ParsePositive(value, options.maxStates)) return Usage("bad state count '" + value + "'");
    } else if (flag == "--frame-time") {
      try {
        options.frameSeconds = std::stof(value);
      } catch (...) {
        return Usage("bad frame time '" + value + "'");
      }
      if (!(options.frameSeconds > 0.0f && options.frameSeconds <= 0.1f)) {
        return Usage("frame time must be above 0 and at most 0.1 s, not '" + value + "'");
      }
    } else {
      return Usage("unknown flag '" + flag + "'");
    }
  }
  if (level.empty()) return Usage("no level given");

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
  if (result.status == solver::SolveStatus::NoSolution) std::cerr << " (every reachable state searched)";
  if (result.status == solver::SolveStatus::LimitReached) {
    std::cerr << " (at most " << options.maxDepth << " moves, " << options.maxStates << " states)";
  }
  if (!result.error.empty()) std::cerr << ": " << result.error;
  std::cerr << "; " << stats.states << " states, " << stats.expanded << " expanded, depth " << stats.depth
            << ", " << stats.loads << " loads, " << stats.movesPlayed << " moves played, "
            << stats.milliseconds << " ms\n";
  if (result.status != solver::SolveStatus::Solved) return 1;
  std::cout << result.moves << "\n";
  return 0;
}

}  // namespace cli
