// The arithmetic of the level catalogue, free of any running game: the unit name of a level under a
// levels state and set, how the next, previous or a chosen index wraps around the unlocked levels
// (leaving out the story's opening), and how many levels of each set the content holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/resources.h"
#include "game/common/levels_state.h"
#include "game/common/levels_type.h"

namespace game::common {

inline constexpr std::string_view LEVELS_RESOURCE_TYPE = "levels";
inline constexpr std::string_view LEVEL_FILE_EXTENSION = ".level";

// Story "001" (at least three digits), puzzles "P001", encyclopedia "E001", "Chapters" and "Locked".
bool IsLevelUnitName(std::string_view name);

// The index in at least three digits with leading zeros: 7 gives "007", 1234 gives "1234".
std::string FormatLevelIndex(int levelIndex);

// "E012" in (or leaving) the encyclopedia, "Chapters" and "Locked" for those units, otherwise "007" for
// a story level and "P007" for a puzzle level.
std::string MakeLevelUnitName(LevelsState levelsState, LevelsType levelsType, int levelIndex);

// What a level unit's name stands for.
struct LevelUnit {
  enum class Kind { Story, Puzzles, Encyclopedia, Chapters, Locked };
  Kind kind = Kind::Story;
  int index = 0;  // 0 for the chapters and the locked unit
};
// Nothing for a name that is not a level unit's (the main content).
std::optional<LevelUnit> ParseLevelUnitName(std::string_view unitName);

// The playable levels of a set: every recorded one and the first after them, at most the set's count.
int CountUnlockedLevels(int levelsCount, int recordsCount);

// One on from `levelIndex`; past the last unlocked level it wraps to the first visible one, or to the
// last unlocked one while that comes earlier (inside the story's opening).
int WrapNextLevelIndex(int levelIndex, int unlockedCount, int hiddenCount);
// One back from `levelIndex`; into the hidden opening it wraps to the last unlocked level.
int WrapPreviousLevelIndex(int levelIndex, int unlockedCount, int hiddenCount);
// Any index from 1 upwards brought into 1..unlockedCount, going round as often as it takes.
int WrapLevelIndex(int levelIndex, int unlockedCount);

// The numbered levels the content holds, per set: the run of files 001, 002, ... (P001, ..., E001, ...)
// with no number missing, since the game reaches a level only through the one before it.
struct LevelCounts {
  int story = 0;
  int puzzles = 0;
  int encyclopedia = 0;
};
LevelCounts CountLevels(const engine::resources::Resources& resources);

}  // namespace game::common
