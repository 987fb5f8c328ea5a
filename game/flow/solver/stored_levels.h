// The level files under a folder (content/levels and its subfolders) with the solution stored beside
// each one, as the replay and the benchmarks walk them. A level straight in the folder whose name is a
// story or puzzle unit is a shipped, playable level and must have a solution.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game::flow::solver {

struct StoredLevel {
  std::filesystem::path levelFile;
  // `<level>.solution` beside it; empty when there is none.
  std::filesystem::path solutionFile;
  // The path relative to the folder, with '/' separators: "001.level", "samples/gaps.level".
  std::string shownAs;
  // Straight in the folder and named after a story or puzzle unit ("001", "P001").
  bool isShippedPlayable = false;
  // The unit name when the file is straight in the folder, else empty.
  std::string unitName;
};

// Sorted by shownAs; empty when the folder does not exist.
std::vector<StoredLevel> FindStoredLevels(const std::filesystem::path& folder);

// The content folder's levels: <content>/levels.
std::filesystem::path GetContentLevelsFolder();

}  // namespace game::flow::solver
