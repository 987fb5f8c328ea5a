// The next and previous level as a player may ask for them outside the levels menu (the desktop's
// keys): by the menu's rules. Nothing happens while a level loads or a special unit is open, a step
// never goes past the unlocked levels, and once the story's opening is behind the player it is never
// stepped back into: from the last unlocked level the next step goes round to the first visible one,
// from the first visible one the previous step to the last unlocked one.
#pragma once

namespace game::flow {

class GameController;

enum class LevelStep { Next, Previous };

// The level the step leads to from the loaded one, or 0 when it leads nowhere (it would stay).
int GetSteppedLevelIndex(const GameController& controller, LevelStep step);
// Starts the switch to that level; false when nothing happens.
bool StepLevel(GameController& controller, LevelStep step);

}  // namespace game::flow
