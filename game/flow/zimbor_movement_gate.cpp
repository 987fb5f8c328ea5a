/*
 * Reads the loaded level's settings to decide whether Zimbor may move, and lifts his block only
 * then.
 */
#include "game/flow/zimbor_movement_gate.h"

#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/player/zimbor.h"

namespace game::flow {

bool CanZimborMove(const GameController& controller) {
  const LevelInfo* info = controller.GetCurrentLevelInfo();
  return info && info->allowZimborMovement;
}

// Does nothing without a Zimbor, and never blocks him itself.
void UnblockZimborIfAllowed(const GameController& controller) {
  player::Zimbor* zimbor = controller.GetZimbor();
  if (zimbor && CanZimborMove(controller)) zimbor->UnblockMovement();
}

}  // namespace game::flow
