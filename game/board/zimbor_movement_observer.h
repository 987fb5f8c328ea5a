// Something that wants to hear of every roll Zimbor commits itself (the arrow tiles). Bumps and moves
// made by mechanisms are not reported.
#pragma once

#include "game/board/tile_direction.h"

namespace game::board {

class IZimborMovementObserver {
 public:
  virtual ~IZimborMovementObserver() = default;
  virtual void OnZimborMoved(TileDirection moveDirection) = 0;
};

}  // namespace game::board
