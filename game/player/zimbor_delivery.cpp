// What a mechanism that carries Zimbor off asks of him at the other end: the tile he is handed to.
#include "game/board/tile.h"
#include "game/player/zimbor.h"

namespace game::player {

void Zimbor::SetCurrentTile(board::Tile* tile, bool withWillEvents) {
  board::Tile* old = _currentTile;
  if (withWillEvents && old) old->ZimborWillLeave();
  if (old) old->ZimborLeft(true);
  // The new tile's reaction runs while the old one is still Zimbor's tile.
  if (tile) tile->ZimborEntered();
  _currentTile = tile;
}

}  // namespace game::player
