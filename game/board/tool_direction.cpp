/*
 * Turns the six places a carried tool can have into vectors, opposites, tile sides and names, and
 * works out the new place after a roll. Comparison with a tile's side goes through
 * ConvertToTileDirection, while GetAfterMove goes the other way and expresses the roll's front and
 * back as tool directions. No state is kept between calls.
 */
#include "game/board/tool_direction.h"

#include <ostream>

namespace game::board {
namespace {

bool IsKnown(TileDirection direction) {
  const auto value = static_cast<int32_t>(direction);
  // Holds as long as Left is the lowest and Bottom the highest value of TileDirection.
  return value >= static_cast<int32_t>(TileDirection::Left) &&
         value <= static_cast<int32_t>(TileDirection::Bottom);
}

}  // namespace

glm::vec3 ToolDirectionMethods::GetDirectionVector(ToolDirection direction) {
  switch (direction) {
    case ToolDirection::Left:
      return {-1.0f, 0.0f, 0.0f};
    case ToolDirection::Top:
      return {0.0f, 0.0f, 1.0f};
    case ToolDirection::Right:
      return {1.0f, 0.0f, 0.0f};
    case ToolDirection::Bottom:
      return {0.0f, 0.0f, -1.0f};
    case ToolDirection::Above:
      return {0.0f, 1.0f, 0.0f};
    case ToolDirection::Below:
      return {0.0f, -1.0f, 0.0f};
  }
  return glm::vec3(0.0f);
}

ToolDirection ToolDirectionMethods::FromVectorDirection(const glm::vec3& vector) {
  // The order of the tests decides, not the larger component: (0.5, 0, -1) gives Right, though z
  // is stronger. (0.05, 0.9, 0) gives Above, because x stays within the threshold. A vector near
  // zero gives Left too, so a caller cannot tell it from a real Left.
  if (vector.x < -0.1f) return ToolDirection::Left;
  if (vector.x > 0.1f) return ToolDirection::Right;
  if (vector.z > 0.1f) return ToolDirection::Top;
  if (vector.z < -0.1f) return ToolDirection::Bottom;
  if (vector.y > 0.1f) return ToolDirection::Above;
  if (vector.y < -0.1f) return ToolDirection::Below;
  return ToolDirection::Left;
}

ToolDirection ToolDirectionMethods::GetOppositeDirection(ToolDirection direction) {
  switch (direction) {
    case ToolDirection::Left:
      return ToolDirection::Right;
    case ToolDirection::Top:
      return ToolDirection::Bottom;
    case ToolDirection::Right:
      return ToolDirection::Left;
    case ToolDirection::Bottom:
      return ToolDirection::Top;
    case ToolDirection::Above:
      return ToolDirection::Below;
    case ToolDirection::Below:
      return ToolDirection::Above;
  }
  return ToolDirection::Left;
}

bool ToolDirectionMethods::IsSameAsTileDirection(ToolDirection toolDirection, TileDirection tileDirection) {
  TileDirection side = TileDirection::Left;
  // The returned flag must be tested first: Above and Below write Left as well, and would
  // otherwise match a Left tile side.
  return ConvertToTileDirection(toolDirection, side) && side == tileDirection;
}

bool ToolDirectionMethods::ConvertToTileDirection(ToolDirection toolDirection, TileDirection& tileDirection) {
  switch (toolDirection) {
    case ToolDirection::Left:
      tileDirection = TileDirection::Left;
      return true;
    case ToolDirection::Top:
      tileDirection = TileDirection::Top;
      return true;
    case ToolDirection::Right:
      tileDirection = TileDirection::Right;
      return true;
    case ToolDirection::Bottom:
      tileDirection = TileDirection::Bottom;
      return true;
    case ToolDirection::Above:
    case ToolDirection::Below:
      break;
  }
  tileDirection = TileDirection::Left;
  return false;
}

ToolDirection ToolDirectionMethods::GetAfterMove(ToolDirection toolDirection, TileDirection moveDirection) {
  // A roll in no known direction turns nothing.
  if (!IsKnown(moveDirection)) return toolDirection;

  // Rolling Right makes Right the leading side and Left the trailing one. A tool that starts Above
  // then goes to Right, Below, Left and back to Above in four rolls, while one at Top or Bottom
  // stays put.
  const ToolDirection leading = TileDirectionUtils::ConvertToToolDirection(moveDirection);
  const ToolDirection trailing =
      TileDirectionUtils::ConvertToToolDirection(TileDirectionUtils::GetOppositeDirection(moveDirection));
  if (toolDirection == ToolDirection::Above) return leading;   // the top face turns to the front
  if (toolDirection == ToolDirection::Below) return trailing;  // the bottom face turns to the back
  if (toolDirection == leading) return ToolDirection::Below;
  if (toolDirection == trailing) return ToolDirection::Above;
  return toolDirection;  // a lateral face turns in place
}

std::ostream& operator<<(std::ostream& out, ToolDirection direction) {
  switch (direction) {
    case ToolDirection::Left:
      return out << "Left";
    case ToolDirection::Top:
      return out << "Top";
    case ToolDirection::Right:
      return out << "Right";
    case ToolDirection::Bottom:
      return out << "Bottom";
    case ToolDirection::Above:
      return out << "Above";
    case ToolDirection::Below:
      return out << "Below";
  }
  // The cast picks the integer output; streaming the enum itself would call this operator again
  // without end. A value of 9 prints as "ToolDirection(9)".
  return out << "ToolDirection(" << static_cast<int32_t>(direction) << ")";
}

}  // namespace game::board
