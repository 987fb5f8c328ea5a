/*
 * Times undo on real content and reports one figure for it. The longest playable stored solution
 * is picked, a session is brought to one move short of its end, and then undo and replay alternate
 * in that same session. Each timing is read from the undo controller after the undo, so the replay
 * that follows isn't counted. Failing to find, load, play or undo gives -1.0 in place of a time.
 */
#include "apps/cli/undo_bench.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "game/flow/level_session.h"
#include "game/flow/solver/search_session.h"
#include "game/flow/solver/solution_file.h"
#include "game/flow/solver/stored_levels.h"
#include "game/flow/undo_controller.h"
#include "game/screens/screens_content.h"

namespace cli {
namespace {

constexpr int UNDOS = 100;

struct LongestSolution {
  std::string unitName;
  std::string moves;
};

LongestSolution FindLongestSolution() {
  LongestSolution longest;
  for (const auto& level :
       game::flow::solver::FindStoredLevels(game::flow::solver::GetContentLevelsFolder())) {
    if (!level.isShippedPlayable || level.solutionFile.empty()) continue;
    std::string text;
    std::string error;
    game::flow::solver::SolutionFile solution;
    if (!engine::resources::ReadTextFile(level.solutionFile, text) ||
        !game::flow::solver::ParseSolutionText(text, solution, error)) {
      continue;
    }
    // The strict comparison keeps the first level found when two solutions are equally long.
    if (solution.moves.size() > longest.moves.size()) longest = {level.unitName, solution.moves};
  }
  return longest;
}

}  // namespace

double MeasureUndoMsP99() {
  const LongestSolution longest = FindLongestSolution();
  // One move is held back below, so a single-move solution would leave nothing to undo.
  if (longest.moves.size() < 2) return -1.0;
  game::flow::LevelSession session(engine::resources::Resources(),
                                   game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                   game::screens::AddScreens);
  game::flow::solver::SilenceMusic(session);
  std::string error;
  const std::string upToLast = longest.moves.substr(0, longest.moves.size() - 1);
  if (!session.Load(longest.unitName, error) ||
      !game::flow::solver::PlayMovesAtRest(session, upToLast, error)) {
    std::cerr << "bench: " << longest.unitName << ": " << error << "\n";
    return -1.0;
  }
  game::flow::UndoController* undo = game::flow::UndoController::instance(session.GetScene());
  std::vector<double> milliseconds;
  for (int i = 0; i < UNDOS; ++i) {
    // Read before the undo, because its last character is the move that has to be played again
    // afterwards.
    const std::string before = undo->GetMovesScript();
    if (!session.UndoMove(error)) {
      std::cerr << "bench: " << longest.unitName << ": " << error << "\n";
      return -1.0;
    }
    milliseconds.push_back(undo->GetLastUndoMilliseconds());
    // The move taken back rolls again, so the next undo replays as far.
    if (!game::flow::solver::PlayMovesAtRest(session, before.substr(before.size() - 1), error)) {
      std::cerr << "bench: " << longest.unitName << ": " << error << "\n";
      return -1.0;
    }
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  // Rounds to the nearest rank: with 100 samples, 0.99 * 99 + 0.5 = 98.51 gives index 98, the
  // second longest, so a single outlier doesn't set the result.
  const auto index = static_cast<std::size_t>(0.99 * static_cast<double>(milliseconds.size() - 1) + 0.5);
  return milliseconds[index];
}

}  // namespace cli
