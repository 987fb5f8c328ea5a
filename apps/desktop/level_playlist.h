// The levels the desktop app steps through with its next and previous keys and after each finished
// level, until the game's level menus arrive: the story levels of content/levels in order, or, while
// there are none, the sample levels of content/levels/samples. A level named on the command line (a
// unit of content/levels, or a .level file of its own) is where the app starts; one that is not in the
// list joins it first. Every entry is a level file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/resources.h"

namespace desktop {

struct PlaylistLevel {
  // The unit of content/levels it is, or empty for a level file of its own.
  std::string unit;
  std::filesystem::path file;

  // The unit, or the file name, for messages and the window title.
  std::string GetLabel() const { return unit.empty() ? file.filename().string() : unit; }
};

class LevelPlaylist {
 public:
  // Where the app starts while there are no story levels.
  static constexpr const char* FIRST_SAMPLE = "buttons.level";

  // `choice` is a unit name, a .level file, or empty for the first level.
  static LevelPlaylist Make(const engine::resources::Resources& resources, const std::string& choice);

  bool IsEmpty() const { return _levels.empty(); }
  int GetCount() const { return static_cast<int>(_levels.size()); }
  int GetCurrentIndex() const { return _current; }
  const PlaylistLevel& GetCurrent() const { return _levels.at(static_cast<std::size_t>(_current)); }
  // Steps along the list, from the last level to the first and back.
  void MoveNext();
  void MovePrevious();

 private:
  std::vector<PlaylistLevel> _levels;
  int _current = 0;
};

}  // namespace desktop
