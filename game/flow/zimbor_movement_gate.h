// Whether Zimbor may roll in the loaded level: only once it has its settings and they allow movement.
// The gameplay screen asks when it becomes current and when a level has appeared; the headless
// sessions ask the same once their level is in.
#pragma once

namespace game::flow {

class GameController;

// Zimbor may move once the loaded level has its LevelInfo and allows movement.
bool CanZimborMove(const GameController& controller);
// Lets Zimbor roll when the level allows it.
void UnblockZimborIfAllowed(const GameController& controller);

}  // namespace game::flow
