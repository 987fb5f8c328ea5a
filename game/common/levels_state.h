// Which kind of unit the level cycle shows: normal levels, or the encyclopedia, the chapters or the
// locked level, each with an opening and a closing stretch that lives while the old level hides. At the
// end of every level the state is committed: an opening becomes opened, a closing becomes gameplay.
#pragma once

#include <cstdint>

namespace game::common {

enum class LevelsState : int32_t {
  Gameplay = 0,
  EncyclopediaOpening = 1,
  EncyclopediaOpened = 2,
  EncyclopediaClosing = 3,
  ChaptersOpening = 4,
  ChaptersOpened = 5,
  ChaptersClosing = 6,
  LockedLevelOpening = 7,
  LockedLevelOpened = 8,
  LockedLevelClosing = 9,
};

// The state a level's end commits `state` to; the three opened states stay as they are.
constexpr LevelsState GetCommittedLevelsState(LevelsState state) {
  switch (state) {
    case LevelsState::EncyclopediaOpening:
      return LevelsState::EncyclopediaOpened;
    case LevelsState::ChaptersOpening:
      return LevelsState::ChaptersOpened;
    case LevelsState::LockedLevelOpening:
      return LevelsState::LockedLevelOpened;
    case LevelsState::EncyclopediaClosing:
    case LevelsState::ChaptersClosing:
    case LevelsState::LockedLevelClosing:
      return LevelsState::Gameplay;
    default:
      return state;
  }
}

// The opened states survive a commit untouched, and so does the state before them.
constexpr bool IsOpenedLevelsState(LevelsState state) {
  return state == LevelsState::EncyclopediaOpened || state == LevelsState::ChaptersOpened ||
         state == LevelsState::LockedLevelOpened;
}

}  // namespace game::common
