// zimbor-cli check: loads every level file the way the game does (parse, then build into a scratch
// scene) and adds the content checks the game itself only logs, such as a tool with no tile below it.
// Files straight under content/levels/ must also be named after a level unit.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "engine/core/flag_parser.h"
#include "engine/resources/resources.h"
#include "game/flow/level_checks.h"
#include "game/flow/level_content.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using game::flow::LevelError;

struct LevelFile {
  fs::path path;
  std::string shownAs;
  // Straight under content/levels/: the file must be named after its unit to ever be loaded.
  bool isUnitFile = false;
};

bool IsLevelFile(const fs::path& path) {
  return path.extension() == game::flow::LEVEL_FILE_EXTENSION;
}

// The level files of a folder and its subfolders, sorted; a file stands for itself.
bool CollectFiles(const fs::path& root, const std::string& shownRoot, bool unitFolder,
                  std::vector<LevelFile>& files) {
  std::error_code error;
  if (fs::is_regular_file(root, error)) {
    files.push_back({root, shownRoot, false});
    return true;
  }
  if (!fs::is_directory(root, error)) return false;
  std::vector<LevelFile> found;
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error) || !IsLevelFile(it->path())) continue;
    const fs::path relative = it->path().lexically_relative(root);
    const bool topLevel = relative.parent_path().empty();
    found.push_back({it->path(), (fs::path(shownRoot) / relative).generic_string(), unitFolder && topLevel});
  }
  std::sort(found.begin(), found.end(),
            [](const LevelFile& a, const LevelFile& b) { return a.shownAs < b.shownAs; });
  files.insert(files.end(), found.begin(), found.end());
  return true;
}

std::vector<LevelError> CheckFile(const LevelFile& file) {
  std::ifstream stream(file.path, std::ios::binary);
  if (!stream) return {{file.shownAs, 0, "cannot read the file"}};
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());

  std::vector<LevelError> errors;
  const std::string unitName = file.path.stem().string();
  if (file.isUnitFile && !game::flow::IsLevelUnitName(unitName)) {
    errors.push_back(
        {file.shownAs, 1,
         "'" + unitName +
             "' is no level unit name (001, P001, E001, Chapters or Locked); put samples and drafts "
             "in a subfolder"});
  }
  for (LevelError& error : game::flow::CheckLevelText(text, file.shownAs)) errors.push_back(std::move(error));
  return errors;
}

}  // namespace

int RunCheck(const Arguments& args) {
  Arguments paths;
  std::string flagError;
  if (!engine::FlagParser().Positional(paths).Parse(args, flagError)) {
    return UsageError("check", flagError, "usage: zimbor-cli check [file or folder...]\n");
  }
  std::vector<LevelFile> files;
  bool pathsMissing = false;
  if (paths.empty()) {
    const engine::resources::Resources resources;
    const fs::path levels = resources.Root() / std::string(game::flow::LEVELS_RESOURCE_TYPE);
    const std::string shown =
        (resources.Root().filename() / std::string(game::flow::LEVELS_RESOURCE_TYPE)).generic_string();
    if (!CollectFiles(levels, shown, true, files)) {
      std::cout << shown << ": no such folder\n";
      return 1;
    }
  }
  for (const std::string& arg : paths) {
    if (!CollectFiles(arg, arg, false, files)) {
      std::cout << arg << ": no such file or folder\n";
      pathsMissing = true;
    }
  }

  int badFiles = 0;
  int problems = 0;
  for (const LevelFile& file : files) {
    const std::vector<LevelError> errors = CheckFile(file);
    if (errors.empty()) continue;
    ++badFiles;
    problems += static_cast<int>(errors.size());
    for (const LevelError& error : errors) std::cout << error.ToString() << '\n';
  }

  std::ostringstream summary;
  summary << "checked " << files.size() << " level file" << (files.size() == 1 ? "" : "s") << ": ";
  if (badFiles == 0) {
    summary << "all good";
  } else {
    summary << badFiles << " bad, " << problems << " problem" << (problems == 1 ? "" : "s");
  }
  std::cout << summary.str() << '\n';
  if (files.empty() && !paths.empty()) return 1;
  return (badFiles > 0 || pathsMissing) ? 1 : 0;
}

}  // namespace cli
