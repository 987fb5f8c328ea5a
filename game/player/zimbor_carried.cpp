// Zimbor carried by mechanisms: conveyors, pushers and platforms slide the tile under it, elevators lift
// it. These decide what becomes of the carried tool: whether it must be left behind, which tiles hear
// that it leaves or arrives, and where it rests once the ride is over.
#include "engine/scene/transform.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/player/zimbor.h"

namespace game::player {

using board::Tile;
using board::TileDirection;
using board::TileDirectionUtils;
using board::ToolDirection;

// False without a tool too, so callers that pass this check may dereference _tool and turn
// _toolDirection into a tile direction.
bool Zimbor::HasSideTool() const {
  return _tool && _toolDirection != ToolDirection::Above && _toolDirection != ToolDirection::Below;
}

Tile* Zimbor::FindTileBelowTool() {
  return _tool ? FindTileJustBelowPosition(_tool->GetTransform().GetPosition()) : nullptr;
}

Tile* Zimbor::GetTileBelowToolAfterMoveDown() {
  if (!_tool) return nullptr;
  return FindTileAtPositionIntersectingTileLevel(_tool->GetTransform().GetPosition(),
                                                 _tool->GetEffectiveTileLevel() - 1);
}

// Without force, a tile already recorded is kept and hears nothing again. With force, the lookup
// replaces the record without telling the old tile, so MoveFinished sends that tile its leave
// event first.
void Zimbor::TryToSitToolOnTile(bool force) {
  if (!_tool || _toolDirection == ToolDirection::Above) return;
  if (_tileBelowTool && !force) return;
  _tileBelowTool = FindTileBelowTool();
  if (_tileBelowTool) _tileBelowTool->ZimborToolEntered(*_tool);
}

// Tests the tool's own path, one cell beside Zimbor's: a fence on the edge it leaves by, then the
// tile it would reach.
bool Zimbor::ShouldLeaveToolToMove(TileDirection moveDirection) {
  if (!HasSideTool()) return false;
  if (_tileBelowTool && _tileBelowTool->HasFenceInDirection(moveDirection, 0)) return true;
  Tile* next = GetTileBelowToolAfterMove(moveDirection);
  // Over empty space the tool swings on with Zimbor.
  if (!next) return false;
  const TileDirection back = TileDirectionUtils::GetOppositeDirection(moveDirection);
  TileDirection toolSide = TileDirection::Left;
  board::ToolDirectionMethods::ConvertToTileDirection(_toolDirection, toolSide);
  // A tool at level 1 passes over a level 1 tile but is stopped by a level 2 one. The last fence
  // test covers the edge between tool and Zimbor after the move: with the tool on the Left, that
  // is the Right edge of the next tile.
  return _tool->GetEffectiveTileLevel() < next->GetEffectiveTileLevel() ||
         next->HasFenceInDirection(back, 0) ||
         next->HasFenceInDirection(TileDirectionUtils::GetOppositeDirection(toolSide), 0);
}

void Zimbor::TileUnderZimborWillMove(Tile& tile, TileDirection moveDirection) {
  // When one tile bears both, they ride together and nothing can part them.
  if (_currentTile == &tile && _tileBelowTool != &tile && ShouldLeaveToolToMove(moveDirection)) LeaveTool();
}

void Zimbor::TileUnderZimborOrToolWillMove(Tile& tile, TileDirection moveDirection) {
  const bool onTile = _currentTile == &tile;
  if (onTile && _tileBelowTool != &tile) {
    if (ShouldLeaveToolToMove(moveDirection)) LeaveTool();
  } else if (!onTile && _tileBelowTool == &tile) {
    // The tile takes the tool as its own and carries it away; Zimbor stays.
    LeaveTool();
  }
}

void Zimbor::MoveStarted(TileDirection moveDirection) {
  if (!HasSideTool()) return;
  Tile* next = GetTileBelowToolAfterMove(moveDirection);
  if (next && !next->IsMovingSideways()) next->ToolWillEnter();
  // _tileBelowTool stays set during the ride, because MoveFinished needs it to send the matching
  // ZimborToolLeft.
  if (_tileBelowTool) _tileBelowTool->ToolWillLeave();
}

void Zimbor::MoveFinished() {
  if (!HasSideTool()) return;
  if (_tileBelowTool) {
    _tileBelowTool->ZimborToolLeft(true);
    _tileBelowTool = nullptr;
  }
  TryToSitToolOnTile(true);
}

bool Zimbor::CanElevate(bool up) const {
  if (up || !HasSideTool()) return true;
  // Going down, a side tool resting on a tile would be held up while Zimbor sinks.
  return _tileBelowTool == nullptr;
}

void Zimbor::TileUnderZimborOrToolWillElevate(Tile& tile, bool up) {
  const bool onTile = _currentTile == &tile;
  if (onTile && _tileBelowTool != &tile) {
    if (!CanElevate(up)) LeaveTool();
  } else if (!onTile && _tileBelowTool == &tile && up) {
    LeaveTool();
  }
}

void Zimbor::ElevationStarted(bool up) {
  if (!HasSideTool()) return;
  if (up) {
    if (_tileBelowTool) _tileBelowTool->ToolWillLeave();
    return;
  }
  Tile* below = GetTileBelowToolAfterMoveDown();
  if (below && !below->IsMovingSideways()) below->ToolWillEnter();
}

void Zimbor::ElevationFinished(bool up) {
  if (!HasSideTool()) return;
  if (!up) {
    // Not forced, since TileUnderZimborToolCouldChange may already have seated the tool, and its
    // tile must not hear the arrival twice.
    TryToSitToolOnTile(false);
    return;
  }
  if (_tileBelowTool) {
    _tileBelowTool->ZimborToolLeft(true);
    _tileBelowTool = nullptr;
  }
}

void Zimbor::TileUnderZimborToolCouldChange(Tile& tile) {
  if (!HasSideTool() || _tileBelowTool || _currentTile == &tile) return;
  if (FindTileJustBelowPosition(_tool->GetTransform().GetPosition()) != &tile) return;
  // Recorded before the tile is told, so a call back into this method during its reaction returns
  // early. Both events are sent here, the announcement directly before the arrival.
  _tileBelowTool = &tile;
  tile.ToolWillEnter();
  tile.ZimborToolEntered(*_tool);
}

}  // namespace game::player
