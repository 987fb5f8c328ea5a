// Where a headless tool takes a level from: a unit of content/levels by its name, or the text of a
// level file of its own (a sample or a draft), played under a unit name so the game loads it as it
// loads its own levels.
#pragma once

#include <string>
#include <vector>

#include "game/flow/level_session.h"

namespace game::flow::solver {

struct LevelSource {
  // The unit the session loads.
  std::string unitName;
  // When not empty, the unit is built from this text instead of content/levels.
  std::string text;
  // What names the level in messages (the file, or the unit).
  std::string shownAs;
  // Tiles (indices in the file's order) played as plain floor: only with a text.
  std::vector<int> floorInPlaceOf;

  static LevelSource FromUnit(const std::string& unitName) { return {unitName, {}, unitName, {}}; }
  // The unit is the file's own name when that is a level unit's name ("003"), else "001".
  static LevelSource FromText(std::string text, const std::string& file);
  // A level unit's name, or else the path of a readable level file; false with the reason.
  static bool FromArgument(const std::string& argument, LevelSource& source, std::string& error);

  // The same level with its text at hand: a unit's file read from content/levels. False when it cannot
  // be read.
  bool LoadText();
  // Hands the text to the session when there is one.
  void AddTo(LevelSession& session) const;
};

}  // namespace game::flow::solver
