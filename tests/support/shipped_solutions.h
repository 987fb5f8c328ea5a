// The shipped playable levels with their stored solutions, for tests that walk every level.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "game/flow/solver/solution_file.h"
#include "game/flow/solver/stored_levels.h"

namespace zimbor_tests {

struct ShippedSolution {
  std::string unitName;
  std::string moves;
  int optimalLength = -1;
};

// Tests name a level by its unit.
inline void PrintTo(const ShippedSolution& solution, std::ostream* out) {
  *out << solution.unitName;
}

inline std::vector<ShippedSolution> LoadShippedSolutions() {
  std::vector<ShippedSolution> solutions;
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
    solutions.push_back({level.unitName, solution.moves, solution.optimalLength});
  }
  return solutions;
}

}  // namespace zimbor_tests
