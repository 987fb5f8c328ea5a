#include "game/common/level_catalogue.h"

#include <algorithm>
#include <set>

#include <cctype>

namespace game::common {

namespace {

constexpr int INDEX_DIGITS = 3;

// The run 1, 2, 3, ... of the indices present, stopping at the first one missing.
int CountUnbroken(const std::set<int>& indices) {
  int count = 0;
  while (indices.contains(count + 1)) ++count;
  return count;
}

bool IsIndex(std::string_view digits) {
  return digits.size() >= 3 && std::all_of(digits.begin(), digits.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c));
         });
}

}  // namespace

bool IsLevelUnitName(std::string_view name) {
  if (name == "Chapters" || name == "Locked") return true;
  if (!name.empty() && (name.front() == 'P' || name.front() == 'E')) name.remove_prefix(1);
  return IsIndex(name);
}

std::string FormatLevelIndex(int levelIndex) {
  std::string digits = std::to_string(levelIndex < 0 ? -levelIndex : levelIndex);
  if (digits.size() < INDEX_DIGITS) digits.insert(0, INDEX_DIGITS - digits.size(), '0');
  return levelIndex < 0 ? "-" + digits : digits;
}

std::string MakeLevelUnitName(LevelsState levelsState, LevelsType levelsType, int levelIndex) {
  switch (levelsState) {
    case LevelsState::EncyclopediaOpened:
    case LevelsState::EncyclopediaClosing:
      return "E" + FormatLevelIndex(levelIndex);
    case LevelsState::ChaptersOpened:
    case LevelsState::ChaptersClosing:
      return "Chapters";
    case LevelsState::LockedLevelOpened:
    case LevelsState::LockedLevelClosing:
      return "Locked";
    default:
      break;
  }
  return levelsType == LevelsType::Puzzles ? "P" + FormatLevelIndex(levelIndex)
                                           : FormatLevelIndex(levelIndex);
}

std::optional<LevelUnit> ParseLevelUnitName(std::string_view unitName) {
  if (!IsLevelUnitName(unitName)) return std::nullopt;
  if (unitName == "Chapters") return LevelUnit{LevelUnit::Kind::Chapters, 0};
  if (unitName == "Locked") return LevelUnit{LevelUnit::Kind::Locked, 0};
  LevelUnit unit;
  if (unitName.front() == 'P' || unitName.front() == 'E') {
    unit.kind = unitName.front() == 'P' ? LevelUnit::Kind::Puzzles : LevelUnit::Kind::Encyclopedia;
    unitName.remove_prefix(1);
  }
  // Nine digits at most keep the index an int.
  if (unitName.size() > 9) return std::nullopt;
  for (const char c : unitName) unit.index = unit.index * 10 + (c - '0');
  return unit;
}

int CountUnlockedLevels(int levelsCount, int recordsCount) {
  return std::min(levelsCount, recordsCount + 1);
}

int WrapNextLevelIndex(int levelIndex, int unlockedCount, int hiddenCount) {
  const int next = levelIndex + 1;
  if (next <= unlockedCount) return next;
  // Round to the first visible level, unless the opening is still being played: then to the last
  // unlocked one, since the first visible level is still locked.
  return std::max(1, std::min(hiddenCount + 1, unlockedCount));
}

int WrapPreviousLevelIndex(int levelIndex, int unlockedCount, int hiddenCount) {
  const int previous = levelIndex - 1;
  return previous <= hiddenCount ? unlockedCount : previous;
}

int WrapLevelIndex(int levelIndex, int unlockedCount) {
  // A set always has a level to play; without one there is nothing to wrap around.
  if (unlockedCount <= 0) return levelIndex;
  // C++'s remainder takes the sign of the dividend, as the wrap wants.
  return (levelIndex - 1) % unlockedCount + 1;
}

LevelCounts CountLevels(const engine::resources::Resources& resources) {
  std::set<int> story;
  std::set<int> puzzles;
  std::set<int> encyclopedia;
  for (const std::string& name : resources.List(LEVELS_RESOURCE_TYPE, LEVEL_FILE_EXTENSION)) {
    const std::optional<LevelUnit> unit = ParseLevelUnitName(name);
    if (!unit || unit->index <= 0) continue;
    switch (unit->kind) {
      case LevelUnit::Kind::Story:
        story.insert(unit->index);
        break;
      case LevelUnit::Kind::Puzzles:
        puzzles.insert(unit->index);
        break;
      case LevelUnit::Kind::Encyclopedia:
        encyclopedia.insert(unit->index);
        break;
      default:
        break;
    }
  }
  return {CountUnbroken(story), CountUnbroken(puzzles), CountUnbroken(encyclopedia)};
}

}  // namespace game::common
