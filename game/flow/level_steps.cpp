/*
 * Turns a step into a level index from the loaded index and the unlocked and hidden counts, and
 * requests that level unless the result is 0.
 */
#include "game/flow/level_steps.h"

#include <algorithm>

#include "game/flow/game_controller.h"

namespace game::flow {

int GetSteppedLevelIndex(const GameController& controller, LevelStep step) {
  if (!controller.CanLevelBeUnloaded() || controller.GetLevelsState() != common::LevelsState::Gameplay)
    return 0;
  const int current = controller.GetLevelIndex();
  const int unlocked = controller.GetUnlockedLevelsCount();
  const int hidden = controller.GetHiddenLevelsCount();
  // The opening counts as passed once the level after it is unlocked.
  const int firstPlayable = unlocked > hidden ? hidden + 1 : 1;
  int target = 0;
  if (step == LevelStep::Next) {
    // With 3 hidden and 10 unlocked, firstPlayable is 4: 10 wraps to 4, and 2 jumps to 4, not 3.
    target = current + 1 > unlocked ? firstPlayable : std::max(current + 1, firstPlayable);
  } else {
    target = current - 1 < firstPlayable ? unlocked : current - 1;
  }
  // With a single playable level, wrapping lands on current, which must not count as a move.
  return target == current ? 0 : target;
}

bool StepLevel(GameController& controller, LevelStep step) {
  const int target = GetSteppedLevelIndex(controller, step);
  if (target <= 0) return false;
  controller.SetLevelIndex(target);
  return true;
}

}  // namespace game::flow
