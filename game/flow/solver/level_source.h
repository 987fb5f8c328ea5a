// Where a headless tool takes a level from: a unit of content/levels by its name, or the text of a
// level file of its own (a sample or a draft), played under a unit name so the game loads it as it
// loads its own levels.
#pragma once

#include <string>

#include "game/flow/level_session.h"

namespace game::flow::solver {

struct LevelSource {
  // The unit the session loads.
  std::string unitName;
  // When not empty, the unit is built from this text instead of content/levels.
  std::string text;
  // What names the level in messages (the file, or the unit).
  std::string shownAs;

  static LevelSource FromUnit(const std::string& unitName) { return {unitName, {}, unitName}; }
  // The unit is the file's own name when that is a level unit's name ("003"), else "001".
  static LevelSource FromText(std::string text, const std::string& file);
  // A level unit's name, or else the path of a readable level file; false with the reason.
  static bool FromArgument(const std::string& argument, LevelSource& source, std::string& error);

  // Hands the text to the session when there is one.
  void AddTo(LevelSession& session) const;
};

}  // namespace game::flow::solver
