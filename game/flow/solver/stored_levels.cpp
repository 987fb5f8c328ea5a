/*
 * Walks a folder tree, makes one entry for each level file and pairs it with the solution of the
 * same stem beside it. Where the file lies in the tree decides whether it also gets a unit name
 * and can count as shipped.
 */
#include "game/flow/solver/stored_levels.h"

#include <algorithm>
#include <cctype>

#include "engine/resources/resources.h"
#include "game/flow/level_content.h"
#include "game/flow/solver/solution_file.h"

namespace game::flow::solver {
namespace {

namespace fs = std::filesystem;

// "001" and "P001": the sets the player plays through.
bool IsPlayableUnitName(const std::string& name) {
  if (!IsLevelUnitName(name)) return false;
  return std::isdigit(static_cast<unsigned char>(name.front())) || name.front() == 'P';
}

}  // namespace

std::vector<StoredLevel> FindStoredLevels(const fs::path& folder) {
  std::vector<StoredLevel> levels;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return levels;
  // The error code is shared with the checks in the body, but increment sets it afresh, so a
  // missing solution does not end the walk. A failing increment does, and the levels found so far
  // are kept.
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != LEVEL_FILE_EXTENSION) continue;
    StoredLevel level;
    level.levelFile = it->path();
    fs::path solution = it->path();
    solution.replace_extension(SOLUTION_FILE_EXTENSION);
    if (fs::is_regular_file(solution, error)) level.solutionFile = solution;
    const fs::path relative = it->path().lexically_relative(folder);
    level.shownAs = relative.generic_string();
    // The parent is empty for "001.level" but "samples" for "samples/003.level", which therefore
    // gets no unit name.
    if (relative.parent_path().empty()) {
      const std::string stem = relative.stem().string();
      if (IsLevelUnitName(stem)) level.unitName = stem;
      level.isShippedPlayable = IsPlayableUnitName(stem);
    }
    levels.push_back(std::move(level));
  }
  // Directory iteration has no specified order; sorting keeps the list the same from run to run.
  std::sort(levels.begin(), levels.end(),
            [](const StoredLevel& a, const StoredLevel& b) { return a.shownAs < b.shownAs; });
  return levels;
}

fs::path GetContentLevelsFolder() {
  return engine::resources::Resources().Root() / std::string(LEVELS_RESOURCE_TYPE);
}

}  // namespace game::flow::solver
