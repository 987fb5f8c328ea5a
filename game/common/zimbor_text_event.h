// What Zimbor may comment on: every reporter (the board, the mechanisms, Zimbor itself) names one of these
// events, and the commentary chooses what to say.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace game::common {

enum class ZimborTextEvent : int32_t {
  LevelStarted = 0,
  LevelCompleted = 1,
  FaceDown = 2,
  ToolTaken = 3,
  ToolGiven = 4,
  ToolPutOnShelf = 5,
  ElevatorUsed = 6,
  MovingPlatformUsed = 7,
  ButtonActivated = 8,
  ButtonActivatedWithTool = 9,
  ButtonDeactivated = 10,
  TeleportingTool = 11,
  TeleportingZimbor = 12,
  TeleportDeactivated = 13,
  GapFilled = 14,
  Move = 15,
  TriedMoveIntoWall = 16,
  NearEdge = 17,
  TriedJumpOffTheEdge = 18,
  FirstIdle = 19,
  RepeatedIdle = 20,
  ConveyingTool = 21,
  ConveyingZimbor = 22,
  ShreddingTool = 23,
  ToolConstructed = 24,
  ToolColorConversionStarted = 25,
  ToolColorConversionFinished = 26,
  FallingVolatile = 27,
  NoWayOut = 28,
};

std::ostream& operator<<(std::ostream& out, ZimborTextEvent textEvent);

}  // namespace game::common
