// The hint panel a level shows during play (swipe to move, restart, levels menu, ...). A level names it
// in its LevelInfo; the level controller maps it to the panel and the gameplay screen shows it.
#pragma once

#include <cstdint>

namespace game::flow {

enum class LevelSpecificUI : int32_t {
  None = 0,
  SwipeToMove = 1,
  LevelRestart = 2,
  LevelsMenu = 3,
  Encyclopedia = 4,
  ToBeContinued = 5,
  ThankYou = 6,
  CameraRotation = 7,
};

}  // namespace game::flow
