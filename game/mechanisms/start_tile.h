// The start tile: where the level set-up places Zimbor. It behaves as a plain floor tile otherwise; a
// level has at most one.
#pragma once

#include "game/board/tile.h"

namespace game::mechanisms {

class StartTile : public board::Tile {
 public:
  bool IsStartTile() const override { return true; }
};

}  // namespace game::mechanisms
