/*
 * Builds the list of levels to step through and marks where to start. Make takes the numbered
 * story levels, or the samples when there are none, then looks for the chosen level by file and
 * puts it in front if the list lacks it. MoveNext and MovePrevious afterwards only shift the
 * current index, wrapping at both ends.
 */
#include "apps/desktop/level_playlist.h"

#include <algorithm>
#include <cctype>

#include "game/flow/level_content.h"

namespace desktop {

namespace {

namespace fs = std::filesystem;

fs::path UnitFile(const engine::resources::Resources& resources, const std::string& unit) {
  return resources.Root() / game::flow::LEVELS_RESOURCE_TYPE /
         (unit + std::string(game::flow::LEVEL_FILE_EXTENSION));
}

// Accepts "001" and "1000" but not "12" or "01a". The cast is needed because std::isdigit is
// undefined for negative char values.
bool IsStoryUnit(const std::string& name) {
  return name.size() >= 3 && std::all_of(name.begin(), name.end(),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::vector<PlaylistLevel> StoryLevels(const engine::resources::Resources& resources) {
  std::vector<std::string> units;
  std::error_code error;
  // With the error code, a missing folder simply gives false instead of throwing, and the story
  // list stays empty.
  if (fs::is_directory(resources.Root() / game::flow::LEVELS_RESOURCE_TYPE, error)) {
    for (const std::string& name :
         resources.List(game::flow::LEVELS_RESOURCE_TYPE, game::flow::LEVEL_FILE_EXTENSION)) {
      if (IsStoryUnit(name)) units.push_back(name);
    }
  }
  // By number: "1000" comes after "999".
  std::sort(units.begin(), units.end(), [](const std::string& a, const std::string& b) {
    // Length decides before text, which is number order as long as names carry no extra leading
    // zeros: "0002" would sort after "999".
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  std::vector<PlaylistLevel> levels;
  for (const std::string& unit : units) levels.push_back({unit, UnitFile(resources, unit)});
  return levels;
}

std::vector<PlaylistLevel> SampleLevels(const engine::resources::Resources& resources) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(resources.Root() / game::flow::LEVELS_RESOURCE_TYPE / "samples", error)) {
    if (entry.path().extension() == game::flow::LEVEL_FILE_EXTENSION) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order, so sorting keeps the playlist the same from run to
  // run.
  std::sort(files.begin(), files.end());
  std::vector<PlaylistLevel> levels;
  for (const fs::path& file : files) levels.push_back({{}, file});
  return levels;
}

// Compares the files themselves, so a relative and an absolute path to one file match. A file that
// doesn't exist gives false through the error code.
bool IsSameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

LevelPlaylist LevelPlaylist::Make(const engine::resources::Resources& resources, const std::string& choice) {
  LevelPlaylist playlist;
  playlist._levels = StoryLevels(resources);
  const bool hasStory = !playlist._levels.empty();
  if (!hasStory) playlist._levels = SampleLevels(resources);

  PlaylistLevel chosen;
  if (choice.empty()) {
    if (hasStory) return playlist;
    chosen = {{}, resources.Root() / game::flow::LEVELS_RESOURCE_TYPE / "samples" / FIRST_SAMPLE};
  } else if (game::flow::IsLevelUnitName(choice)) {
    // Keeps the unit name, while a choice given as a path leaves it empty; the two are told apart
    // by that later.
    chosen = {choice, UnitFile(resources, choice)};
  } else {
    chosen = {{}, fs::path(choice)};
  }
  const auto found =
      std::find_if(playlist._levels.begin(), playlist._levels.end(),
                   [&](const PlaylistLevel& level) { return IsSameFile(level.file, chosen.file); });
  if (found != playlist._levels.end()) {
    playlist._current = static_cast<int>(found - playlist._levels.begin());
  } else {
    // Placed first, so the next level after it is the first of the regular list.
    playlist._levels.insert(playlist._levels.begin(), chosen);
    playlist._current = 0;
  }
  return playlist;
}

void LevelPlaylist::MoveNext() {
  if (!IsEmpty()) _current = (_current + 1) % GetCount();
}

void LevelPlaylist::MovePrevious() {
  // Adding the count first avoids a negative remainder: with 5 levels, index 0 goes to (0 + 5 - 1)
  // % 5 = 4.
  if (!IsEmpty()) _current = (_current + GetCount() - 1) % GetCount();
}

}  // namespace desktop
