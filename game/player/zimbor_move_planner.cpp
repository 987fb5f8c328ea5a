// Zimbor's choice of move: a roll alone, a roll with the tool, a roll leaving the tool or a bump, the
// tests each must pass, and the commits that announce a roll to the tiles and start its animation.
#include "engine/scene/transform.h"
#include "game/board/commentary_report.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/player/zimbor.h"

namespace game::player {

using board::Tile;
using board::TileDirection;
using board::TileDirectionUtils;
using board::ToolDirection;
using board::ToolDirectionMethods;

namespace {

TileDirection Opposite(TileDirection direction) {
  return TileDirectionUtils::GetOppositeDirection(direction);
}

// Where the carried tool can go without rising: at Zimbor's level, else one layer up.
Tile* NeighborIntersectingOrOneUp(Tile& tile, TileDirection direction) {
  return tile.GetNeighborIntersectingSameOrOffsetedTileLevel(direction, 1);
}

}  // namespace

void Zimbor::MoveInDirection(TileDirection moveDirection) {
  if (!_tool) {
    MoveInDirectionWithoutTool(moveDirection);
    return;
  }
  // The first that succeeds is committed; the others are not tried.
  if (MoveInDirectionWithTool(moveDirection)) return;
  if (MoveInDirectionLeavingTool(moveDirection)) return;
  CommitBlockedMove(moveDirection);
}

void Zimbor::MoveInDirectionWithoutTool(TileDirection moveDirection) {
  // Zimbor never climbs or drops: the surface beyond must be exactly as high as its own.
  Tile* destination = _currentTile->GetNeighborAtSameTileLevel(moveDirection, true);
  if (CanZimborMoveToTile(moveDirection, destination, false)) {
    CommitMoveWithoutTool(*destination, moveDirection);
  } else {
    CommitBlockedMove(moveDirection);
  }
}

bool Zimbor::CanZimborMoveToTile(TileDirection moveDirection, Tile* destination, bool willToolBeBelow) {
  if (_currentTile->HasFenceInDirection(moveDirection, 0)) return false;
  if (!destination) return false;
  if (destination->HasFenceInDirection(Opposite(moveDirection), 0)) return false;
  return destination->CanZimborEnter(willToolBeBelow);
}

Zimbor::MoveWithToolDestinations Zimbor::GetDestinationTilesForMoveWithTool(TileDirection moveDirection) {
  MoveWithToolDestinations result;
  if (!_tool || !_currentTile) return result;
  switch (_toolDirection) {
    case ToolDirection::Above:
      // The tool on top tips over Zimbor's leading edge and lies beyond Zimbor.
      result.zimborTile = _currentTile->GetNeighborAtSameTileLevel(moveDirection, true);
      if (result.zimborTile) result.toolTile = NeighborIntersectingOrOneUp(*result.zimborTile, moveDirection);
      result.toolJumpOverTile = ToolJumpOverTile::NewZimborTile;
      return result;
    case ToolDirection::Below:
      // The pair tips over the tool's leading edge: the tool lands next, Zimbor beyond it.
      result.toolTile = NeighborIntersectingOrOneUp(*_currentTile, moveDirection);
      if (result.toolTile)
        result.zimborTile = result.toolTile->GetNeighborAtSameTileLevel(moveDirection, true);
      result.pivotOnToolTile = true;
      result.zimborJumpOverTile = ZimborJumpOverTile::NewToolTile;
      return result;
    default:
      break;
  }
  if (ToolDirectionMethods::IsSameAsTileDirection(_toolDirection, moveDirection)) {
    // Towards the tool: the pair stands up on the cell beyond the tool, tool underneath.
    if (_tileBelowTool) {
      result.zimborTile = _tileBelowTool->GetNeighborAtSameTileLevel(moveDirection, true);
      result.toolTile = NeighborIntersectingOrOneUp(*_tileBelowTool, moveDirection);
    }
    result.pivotOnToolTile = true;
    result.willToolBeBelow = true;
    result.zimborJumpOverTile = ZimborJumpOverTile::CurrentToolTile;
    return result;
  }
  if (ToolDirectionMethods::IsSameAsTileDirection(_toolDirection, Opposite(moveDirection))) {
    // Away from the tool: the pair stands up on the next cell, tool on top.
    result.zimborTile = _currentTile->GetNeighborAtSameTileLevel(moveDirection, true);
    result.toolTile = result.zimborTile;
    result.toolJumpOverTile = ToolJumpOverTile::CurrentZimborTile;
    return result;
  }
  // Laterally: both move one cell sideways, the tool keeping its side.
  result.zimborTile = _currentTile->GetNeighborAtSameTileLevel(moveDirection, true);
  result.toolTile = GetTileBelowToolAfterMove(moveDirection);
  result.isSideways = true;
  return result;
}

bool Zimbor::MoveInDirectionWithTool(TileDirection moveDirection) {
  const MoveWithToolDestinations destinations = GetDestinationTilesForMoveWithTool(moveDirection);
  // In this order; the first that fails makes the move impossible, with nothing changed yet.
  if (!CanZimborMoveToTile(moveDirection, destinations.zimborTile, destinations.willToolBeBelow))
    return false;
  if (!CanZimborJumpOverTile(moveDirection, destinations)) return false;
  if (!CanMoveToolToTile(moveDirection, destinations.toolTile)) return false;
  if (!CanToolJumpOverTile(moveDirection, destinations)) return false;
  if (destinations.isSideways && !CanRollSidewaysWithTool(*destinations.zimborTile, destinations.toolTile)) {
    return false;
  }
  const ToolDirection newToolDirection = ToolDirectionMethods::GetAfterMove(_toolDirection, moveDirection);
  Tile* pivot =
      destinations.pivotOnToolTile && destinations.toolTile ? destinations.toolTile : destinations.zimborTile;
  CommitMoveInDirectionWithTool(*pivot, *destinations.zimborTile, moveDirection, destinations.toolTile,
                                newToolDirection);
  return true;
}

bool Zimbor::CanZimborJumpOverTile(TileDirection moveDirection,
                                   const MoveWithToolDestinations& destinations) {
  switch (destinations.zimborJumpOverTile) {
    case ZimborJumpOverTile::None:
      return true;
    case ZimborJumpOverTile::CurrentToolTile:
      return _tileBelowTool && _tileBelowTool->CanZimborJumpOver();
    case ZimborJumpOverTile::NewToolTile: {
      Tile* toolTile = destinations.toolTile;
      return toolTile && toolTile->CanZimborJumpOver() && !toolTile->HasFenceInDirection(moveDirection, 0);
    }
  }
  return false;
}

bool Zimbor::CanMoveToolToTile(TileDirection moveDirection, Tile* toolTile) {
  if (_tileBelowTool && _tileBelowTool->HasFenceInDirection(moveDirection, 0)) return false;
  // The tool may swing out over empty space.
  if (!toolTile) return true;
  // A tool never climbs onto a higher surface.
  if (_currentTile->GetEffectiveTileLevel() < toolTile->GetEffectiveTileLevel()) return false;
  if (toolTile->HasFenceInDirection(Opposite(moveDirection), 0)) return false;
  return toolTile->CanToolEnter(1, false);
}

bool Zimbor::CanToolJumpOverTile(TileDirection moveDirection, const MoveWithToolDestinations& destinations) {
  if (destinations.toolJumpOverTile != ToolJumpOverTile::NewZimborTile) return true;
  return destinations.zimborTile && !destinations.zimborTile->HasFenceInDirection(moveDirection, 0);
}

bool Zimbor::CanRollSidewaysWithTool(Tile& zimborTile, Tile* toolTile) {
  TileDirection toolSide = TileDirection::Left;
  ToolDirectionMethods::ConvertToTileDirection(_toolDirection, toolSide);
  // The tool slides past the side of Zimbor's new cell, and into its own from the opposite side.
  if (zimborTile.HasFenceInDirection(toolSide, 0)) return false;
  if (!toolTile) return true;
  return !toolTile->HasFenceInDirection(Opposite(toolSide), 0);
}

bool Zimbor::MoveInDirectionLeavingTool(TileDirection moveDirection) {
  // A tool on top cannot be left there.
  if (_toolDirection == ToolDirection::Above) return false;
  // As if the tile already owned the tool: with the tool below this finds the cell beside the tool's
  // top, where Zimbor really is; with a side tool it keeps Zimbor out of its own tool's cell.
  if (_tileBelowTool) _tileBelowTool->EnableZimborToolPossessionSimulation();
  Tile* destination = _currentTile->GetNeighborAtSameTileLevel(moveDirection, true);
  const bool canMove = CanZimborMoveToTile(moveDirection, destination, false);
  if (_tileBelowTool) _tileBelowTool->DisableZimborToolPossessionSimulation();
  if (!canMove || !LeaveTool()) return false;
  CommitMoveWithoutTool(*destination, moveDirection);
  return true;
}

void Zimbor::CommitMoveWithoutTool(Tile& destination, TileDirection moveDirection) {
  destination.ZimborWillEnter();
  _currentTile->ZimborWillLeave();
  ApplyAuthoredSettings();
  _animator.MoveToTileWithoutTool(moveDirection, &destination);
  NotifyMoveObservers(moveDirection);
  PerformMoveActions();
}

void Zimbor::CommitMoveInDirectionWithTool(Tile& pivot, Tile& zimborTile, TileDirection moveDirection,
                                           Tile* toolTile, ToolDirection newToolDirection) {
  zimborTile.ZimborWillEnter();
  // A tool on top touches no tile, before the roll or after it.
  if (newToolDirection != ToolDirection::Above && toolTile) toolTile->ToolWillEnter();
  _currentTile->ZimborWillLeave();
  if (_tileBelowTool && _toolDirection != ToolDirection::Above) _tileBelowTool->ToolWillLeave();
  ApplyAuthoredSettings();
  _animator.MoveToTileWithTool(moveDirection, &pivot, &zimborTile, toolTile,
                               newToolDirection == ToolDirection::Below);
  NotifyMoveObservers(moveDirection);
  PerformMoveActions();
}

void Zimbor::CommitBlockedMove(TileDirection moveDirection) {
  ApplyAuthoredSettings();
  _animator.BlockedMoveAnimation(moveDirection);
  CheckBlockedMove(moveDirection);
  PlaySfx(moveBlockedSfx);
}

void Zimbor::PerformMoveActions() {
  PlaySfx(moveSfx);
  board::ReportCommentary(GetScene(), common::ZimborTextEvent::Move);
}

}  // namespace game::player
