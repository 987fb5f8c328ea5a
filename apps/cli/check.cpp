// zimbor-cli check: loads every level file the way the game does (parse, then build into a scratch
// scene) and adds the content checks the game itself only logs, such as a tool with no tile below it.
// Files straight under content/levels/ must also be named after a level unit. Language files
// (content/languages/*.lang) are parsed as the game reads them and held against English beside them:
// the same keys, lists and stories of the same length, the same placeholders; and every event of
// Zimbor's commentary has enough remarks.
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
#include "game/texts/language_file.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using game::flow::LevelError;

struct LevelFile {
  fs::path path;
  std::string shownAs;
  // Straight under content/levels/: the file must be named after its unit to ever be loaded.
  bool isUnitFile = false;
  bool isLanguageFile = false;
};

bool IsLevelFile(const fs::path& path) {
  return path.extension() == game::flow::LEVEL_FILE_EXTENSION;
}

bool IsLanguageFile(const fs::path& path) {
  return path.extension() == game::texts::LANGUAGE_FILE_EXTENSION;
}

// The level files of a folder and its subfolders, sorted; a file stands for itself.
bool CollectFiles(const fs::path& root, const std::string& shownRoot, bool unitFolder,
                  std::vector<LevelFile>& files) {
  std::error_code error;
  if (fs::is_regular_file(root, error)) {
    files.push_back({root, shownRoot, false, IsLanguageFile(root)});
    return true;
  }
  if (!fs::is_directory(root, error)) return false;
  std::vector<LevelFile> found;
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const bool isLanguage = IsLanguageFile(it->path());
    if (!it->is_regular_file(error) || !(IsLevelFile(it->path()) || isLanguage)) continue;
    const fs::path relative = it->path().lexically_relative(root);
    const bool topLevel = relative.parent_path().empty();
    found.push_back(
        {it->path(), (fs::path(shownRoot) / relative).generic_string(), unitFolder && topLevel, isLanguage});
  }
  std::sort(found.begin(), found.end(),
            [](const LevelFile& a, const LevelFile& b) { return a.shownAs < b.shownAs; });
  files.insert(files.end(), found.begin(), found.end());
  return true;
}

bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return false;
  text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  return true;
}

// The file's own problems, then, beside an English file, what it lacks or has beyond English.
std::vector<std::string> CheckLanguageFile(const LevelFile& file, const std::string& text) {
  using game::texts::LanguageFileError;
  const game::texts::ParsedLanguageFile parsed = game::texts::ParseLanguageFile(text, file.shownAs);
  std::vector<LanguageFileError> problems = parsed.errors;
  for (LanguageFileError& problem : game::texts::CheckRemarkCounts(parsed))
    problems.push_back(std::move(problem));
  const fs::path englishPath = file.path.parent_path() / (std::string(game::texts::ENGLISH_RESOURCE_NAME) +
                                                          std::string(game::texts::LANGUAGE_FILE_EXTENSION));
  std::string englishText;
  std::error_code error;
  if (!fs::equivalent(englishPath, file.path, error) && ReadFile(englishPath, englishText)) {
    const game::texts::ParsedLanguageFile english =
        game::texts::ParseLanguageFile(englishText, englishPath.generic_string());
    for (LanguageFileError& problem : game::texts::CompareWithEnglish(parsed, english))
      problems.push_back(std::move(problem));
  }
  std::vector<std::string> errors;
  for (const LanguageFileError& problem : problems) errors.push_back(problem.ToString());
  return errors;
}

std::vector<std::string> CheckLevelFile(const LevelFile& file, const std::string& text) {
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
  std::vector<std::string> lines;
  for (const LevelError& error : errors) lines.push_back(error.ToString());
  return lines;
}

// Every problem of the file, one message each.
std::vector<std::string> CheckFile(const LevelFile& file) {
  std::string text;
  if (!ReadFile(file.path, text)) return {LevelError{file.shownAs, 0, "cannot read the file"}.ToString()};
  return file.isLanguageFile ? CheckLanguageFile(file, text) : CheckLevelFile(file, text);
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
    const std::string languagesType(game::texts::LANGUAGES_RESOURCE_TYPE);
    const std::string shownLanguages = (resources.Root().filename() / languagesType).generic_string();
    if (!CollectFiles(resources.Root() / languagesType, shownLanguages, false, files)) {
      std::cout << shownLanguages << ": no such folder\n";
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
    const std::vector<std::string> errors = CheckFile(file);
    if (errors.empty()) continue;
    ++badFiles;
    problems += static_cast<int>(errors.size());
    for (const std::string& error : errors) std::cout << error << '\n';
  }

  std::ostringstream summary;
  const auto languageFiles =
      std::count_if(files.begin(), files.end(), [](const LevelFile& file) { return file.isLanguageFile; });
  const auto levelFiles = static_cast<std::ptrdiff_t>(files.size()) - languageFiles;
  summary << "checked ";
  if (levelFiles > 0 || languageFiles == 0)
    summary << levelFiles << " level file" << (levelFiles == 1 ? "" : "s");
  if (levelFiles > 0 && languageFiles > 0) summary << " and ";
  if (languageFiles > 0) summary << languageFiles << " language file" << (languageFiles == 1 ? "" : "s");
  summary << ": ";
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
