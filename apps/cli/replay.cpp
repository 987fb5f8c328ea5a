// zimbor-cli replay: plays the solution stored beside every level file under content/levels (and its
// subfolders) and fails, naming the level, when one does not reach the end tile. A shipped story or
// puzzle level without a solution fails too. With --check-optimal every shipped level (and every sample
// that records an optimum) is also solved again: its `# optimal N` line must give the solver's length,
// and the stored moves may be at most half as long again unless a `# longer:` line says why. A shipped
// level must also need each of its mechanisms: with plain floor in a mechanism's place its shortest
// solution must change, unless the file marks the tile `scenery=true`.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "apps/cli/commands.h"
#include "engine/core/flag_parser.h"
#include "engine/resources/resources.h"
#include "game/flow/level_session.h"
#include "game/flow/solver/level_analysis.h"
#include "game/flow/solver/level_solver.h"
#include "game/flow/solver/level_source.h"
#include "game/flow/solver/search_session.h"
#include "game/flow/solver/solution_file.h"
#include "game/flow/solver/stored_levels.h"

namespace cli {
namespace {

namespace solver = game::flow::solver;

constexpr const char* USAGE =
    "usage: zimbor-cli replay [--levels FOLDER] [--frame-time SECONDS] [--check-optimal]\n"
    "  Plays every stored <level>.solution (default folder: content/levels and its subfolders).\n";

int Usage(std::string_view problem) {
  return UsageError("replay", problem, USAGE);
}

// A shipped level of the content folder loads the way the game loads it, by its unit name; any other
// file from its text.
solver::LevelSource SourceOf(const solver::StoredLevel& level, bool isContentFolder, std::string& error) {
  if (isContentFolder && level.isShippedPlayable) return solver::LevelSource::FromUnit(level.unitName);
  std::string text;
  if (!engine::resources::ReadTextFile(level.levelFile.string(), text)) error = "cannot read the level file";
  return solver::LevelSource::FromText(std::move(text), level.levelFile.string());
}

// Plays the moves; false with the reason when they do not reach the end tile.
bool PlaySolution(const solver::LevelSource& source, const std::string& moves, float frameSeconds,
                  std::string& problem) {
  game::flow::LevelSession session(engine::resources::Resources(), frameSeconds);
  source.AddTo(session);
  solver::SilenceMusic(session);
  std::string error;
  if (!session.Load(source.unitName, error)) {
    problem = "does not load: " + error;
    return false;
  }
  int played = 0;
  // As the solver plays: each move once the board is at rest.
  if (!solver::PlayMovesAtRest(session, moves, error, &played)) {
    problem = error;
    return false;
  }
  // The end tile finishes the level as the last roll ends.
  session.RunUntil([&] { return session.IsLevelFinished(); }, 1.0f);
  if (!session.IsLevelFinished()) {
    problem = "the moves do not reach the end tile";
    return false;
  }
  if (played != static_cast<int>(moves.size())) {
    problem = "the end tile is reached after " + std::to_string(played) + " of " +
              std::to_string(moves.size()) + " moves";
    return false;
  }
  return true;
}

// The solver's length must be the recorded one, and the stored moves not too long for it.
bool CheckOptimal(const solver::LevelSource& source, const solver::SolutionFile& solution,
                  std::string& problem, std::string& note) {
  const solver::SolveResult result = solver::SolveLevel(source);
  if (result.status != solver::SolveStatus::Solved) {
    problem = std::string("the solver finds no solution: ") + solver::ToString(result.status) +
              (result.error.empty() ? "" : " (" + result.error + ")");
    return false;
  }
  const int optimal = static_cast<int>(result.moves.size());
  note = ", solved in " + std::to_string(result.stats.milliseconds) + " ms";
  if (solution.optimalLength < 0) {
    problem = "no '# optimal' line; the solver's shortest is " + std::to_string(optimal) + " (" +
              result.moves + ")";
    return false;
  }
  if (solution.optimalLength != optimal) {
    problem = "'# optimal " + std::to_string(solution.optimalLength) + "' but the solver's shortest is " +
              std::to_string(optimal) + " (" + result.moves + ")";
    return false;
  }
  if (!solver::IsLengthAcceptable(solution)) {
    problem = std::to_string(solution.moves.size()) + " moves is more than half again the shortest " +
              std::to_string(optimal) + "; shorten it or say why in a '# longer:' line";
    return false;
  }
  return true;
}

// Every mechanism not marked as scenery changes the shortest solution when plain floor takes its place.
bool CheckMechanismsNeeded(const solver::LevelSource& source, std::string& problem, std::string& note) {
  const auto start = std::chrono::steady_clock::now();
  const solver::SolverOptions options;
  solver::SearchSession session(source, options.frameSeconds, options.state);
  std::string error;
  solver::LevelFigures figures;
  const solver::SolveStatus status = solver::MeasureLevel(session, options, figures, error);
  if (status != solver::SolveStatus::Solved) {
    problem = std::string("its mechanisms cannot be checked: the search of every state gives ") +
              solver::ToString(status) + (error.empty() ? "" : " (" + error + ")");
    return false;
  }
  const std::vector<solver::TileNeed> needs =
      solver::FindTileNeeds(session, source, figures, options, true, error);
  if (!error.empty()) {
    problem = "its mechanisms cannot be checked: " + error;
    return false;
  }
  for (const solver::TileNeed& need : needs) {
    if (need.effect == solver::FloorEffect::Error) {
      problem = "with floor in place of " + solver::DescribeTile(need) +
                " the level cannot be searched: " + need.error;
      return false;
    }
    if (need.effect != solver::FloorEffect::Unchanged) continue;
    problem = solver::DescribeTile(need) + " is decoration: with plain floor there it is still solved in " +
              std::to_string(need.moves.size()) + " moves (" + need.moves +
              ") and as many states are lost (" + std::to_string(need.lostStates) +
              "); make the level need it, or mark it scenery=true";
    return false;
  }
  const double milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  note += ", " + std::to_string(needs.size()) + " mechanisms needed (" +
          std::to_string(static_cast<int>(milliseconds)) + " ms)";
  return true;
}

}  // namespace

int RunReplay(const Arguments& args) {
  std::filesystem::path folder = solver::GetContentLevelsFolder();
  float frameSeconds = game::flow::LevelSession::DEFAULT_FRAME_SECONDS;
  bool checkOptimal = false;
  std::string levelsFolder;
  std::string flagError;
  const bool parsed = engine::FlagParser()
                          .Text("--levels", levelsFolder)
                          .Number("--frame-time", frameSeconds, 0.0f, MAX_FRAME_SECONDS)
                          .Switch("--check-optimal", checkOptimal)
                          .Parse(args, flagError);
  if (!parsed) return Usage(flagError);
  if (!levelsFolder.empty()) folder = levelsFolder;

  const std::vector<solver::StoredLevel> levels = solver::FindStoredLevels(folder);
  std::error_code sameError;
  const bool isContentFolder =
      std::filesystem::equivalent(folder, solver::GetContentLevelsFolder(), sameError);
  if (levels.empty()) {
    std::cerr << "zimbor-cli replay: no level files in " << folder.string() << "\n";
    return 1;
  }
  int replayed = 0;
  int failed = 0;
  for (const solver::StoredLevel& level : levels) {
    if (level.solutionFile.empty()) {
      if (!level.isShippedPlayable) continue;
      std::cout << "FAIL " << level.shownAs << ": no stored solution\n";
      ++failed;
      continue;
    }
    std::string problem;
    std::string note;
    std::string text;
    solver::SolutionFile solution;
    const solver::LevelSource source = SourceOf(level, isContentFolder, problem);
    bool ok = problem.empty();
    if (ok && !engine::resources::ReadTextFile(level.solutionFile.string(), text)) {
      problem = "cannot read the solution file";
      ok = false;
    }
    if (ok && !solver::ParseSolutionText(text, solution, problem)) {
      problem = level.solutionFile.filename().string() + ": " + problem;
      ok = false;
    }
    ok = ok && PlaySolution(source, solution.moves, frameSeconds, problem);
    // Samples are held to it only when they record an optimum.
    const bool checksOptimal = checkOptimal && (level.isShippedPlayable || solution.optimalLength >= 0);
    ok = ok && (!checksOptimal || CheckOptimal(source, solution, problem, note));
    ok = ok && (!checkOptimal || !level.isShippedPlayable || CheckMechanismsNeeded(source, problem, note));
    ++replayed;
    if (!ok) {
      std::cout << "FAIL " << level.shownAs << ": " << problem << "\n";
      ++failed;
      continue;
    }
    std::cout << level.shownAs << ": " << solution.moves.size() << " moves";
    if (solution.optimalLength >= 0) std::cout << " (optimal " << solution.optimalLength << ")";
    std::cout << note << "\n";
  }
  std::cout << "solutions replayed: " << replayed << ", failed: " << failed << "\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace cli
