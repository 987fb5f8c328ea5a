// One step of a moving platform's path: a marker the level places in a chain next to the platform.
// The platform reads the chain when the board is set up and takes the markers off the board: from then
// on a marker is only the track drawn where the platform travels, with no collider, no neighbours and
// no part in the activity network, and the platform's own tile fills its cell whenever it passes.
#pragma once

#include "game/board/tile.h"

namespace game::mechanisms {

class MovingPlatformPathTile : public board::Tile {
 public:
  // Off the board: nothing may stand on it, and ray casts pass through it.
  void TakeOffBoard();
  bool IsTakenOffBoard() const { return _isTakenOffBoard; }

  bool CanZimborEnter(bool) override { return !_isTakenOffBoard && Tile::CanZimborEnter(false); }
  bool CanToolEnter(int toolsCount, bool ignoreZimbor) override {
    return !_isTakenOffBoard && Tile::CanToolEnter(toolsCount, ignoreZimbor);
  }
  TileList* GetNeighborsForDirection(board::TileDirection worldDirection) override;

 private:
  bool _isTakenOffBoard = false;
};

}  // namespace game::mechanisms
