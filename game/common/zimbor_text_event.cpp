/*
 * Writes a commentary event to an output stream as readable text. A switch picks the name of a
 * known event, and a value outside the known ones drops out of the switch to a numeric form, so it
 * can still be told apart in the output.
 */
#include "game/common/zimbor_text_event.h"

#include <ostream>

namespace game::common {

// Each case returns at once, so the numeric line at the end is reached by unnamed values alone.
// The switch has no default label, which lets a compiler with switch warnings on point out an
// event added to the enum but not here. Returning the stream lets output be chained.
std::ostream& operator<<(std::ostream& out, ZimborTextEvent textEvent) {
  switch (textEvent) {
    case ZimborTextEvent::LevelStarted:
      return out << "LevelStarted";
    case ZimborTextEvent::LevelCompleted:
      return out << "LevelCompleted";
    case ZimborTextEvent::FaceDown:
      return out << "FaceDown";
    case ZimborTextEvent::ToolTaken:
      return out << "ToolTaken";
    case ZimborTextEvent::ToolGiven:
      return out << "ToolGiven";
    case ZimborTextEvent::ToolPutOnShelf:
      return out << "ToolPutOnShelf";
    case ZimborTextEvent::ElevatorUsed:
      return out << "ElevatorUsed";
    case ZimborTextEvent::MovingPlatformUsed:
      return out << "MovingPlatformUsed";
    case ZimborTextEvent::ButtonActivated:
      return out << "ButtonActivated";
    case ZimborTextEvent::ButtonActivatedWithTool:
      return out << "ButtonActivatedWithTool";
    case ZimborTextEvent::ButtonDeactivated:
      return out << "ButtonDeactivated";
    case ZimborTextEvent::TeleportingTool:
      return out << "TeleportingTool";
    case ZimborTextEvent::TeleportingZimbor:
      return out << "TeleportingZimbor";
    case ZimborTextEvent::TeleportDeactivated:
      return out << "TeleportDeactivated";
    case ZimborTextEvent::GapFilled:
      return out << "GapFilled";
    case ZimborTextEvent::Move:
      return out << "Move";
    case ZimborTextEvent::TriedMoveIntoWall:
      return out << "TriedMoveIntoWall";
    case ZimborTextEvent::NearEdge:
      return out << "NearEdge";
    case ZimborTextEvent::TriedJumpOffTheEdge:
      return out << "TriedJumpOffTheEdge";
    case ZimborTextEvent::FirstIdle:
      return out << "FirstIdle";
    case ZimborTextEvent::RepeatedIdle:
      return out << "RepeatedIdle";
    case ZimborTextEvent::ConveyingTool:
      return out << "ConveyingTool";
    case ZimborTextEvent::ConveyingZimbor:
      return out << "ConveyingZimbor";
    case ZimborTextEvent::ShreddingTool:
      return out << "ShreddingTool";
    case ZimborTextEvent::ToolConstructed:
      return out << "ToolConstructed";
    case ZimborTextEvent::ToolColorConversionStarted:
      return out << "ToolColorConversionStarted";
    case ZimborTextEvent::ToolColorConversionFinished:
      return out << "ToolColorConversionFinished";
    case ZimborTextEvent::FallingVolatile:
      return out << "FallingVolatile";
    case ZimborTextEvent::NoWayOut:
      return out << "NoWayOut";
  }
  // An enum with a fixed int32_t base can hold a number that has no enumerator: 29 prints as
  // ZimborTextEvent(29). The cast is needed because a scoped enum does not turn into a number by
  // itself, and streaming textEvent here would call this same operator again without end.
  return out << "ZimborTextEvent(" << static_cast<int32_t>(textEvent) << ")";
}

}  // namespace game::common
