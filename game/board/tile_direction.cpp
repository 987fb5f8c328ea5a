/*
 * Turns the four board directions into unit vectors and back, into one another by half and quarter
 * turns, and into the matching tool sides. The two frame conversions chain these steps: a
 * direction becomes a vector, a quaternion turns it, and the result is classified as a direction
 * again. The switches name each enumerator without a default, so the return after them is reached
 * just by values from outside the enum. Nothing here keeps state, so calls may come in any order.
 */
#include "game/board/tile_direction.h"

#include <ostream>

#include "game/board/tool_direction.h"

namespace game::board {

glm::vec3 TileDirectionUtils::GetDirectionVector(TileDirection direction) {
  switch (direction) {
    case TileDirection::Left:
      return {-1.0f, 0.0f, 0.0f};
    case TileDirection::Top:
      return {0.0f, 0.0f, 1.0f};
    case TileDirection::Right:
      return {1.0f, 0.0f, 0.0f};
    case TileDirection::Bottom:
      return {0.0f, 0.0f, -1.0f};
  }
  return glm::vec3(0.0f);
}

TileDirection TileDirectionUtils::FromVectorDirection(const glm::vec3& vector) {
  // x first, so a diagonal always resolves to Left or Right.
  if (vector.x < -0.1f) return TileDirection::Left;
  if (vector.x > 0.1f) return TileDirection::Right;
  if (vector.z > 0.1f) return TileDirection::Top;
  if (vector.z < -0.1f) return TileDirection::Bottom;
  // Reached by a zero or purely vertical vector, and by NaN, for which each comparison is false.
  return TileDirection::Left;
}

TileDirection TileDirectionUtils::GetOppositeDirection(TileDirection direction) {
  switch (direction) {
    case TileDirection::Left:
      return TileDirection::Right;
    case TileDirection::Top:
      return TileDirection::Bottom;
    case TileDirection::Right:
      return TileDirection::Left;
    case TileDirection::Bottom:
      return TileDirection::Top;
  }
  return TileDirection::Left;
}

TileDirection TileDirectionUtils::RotateLeft(TileDirection direction) {
  switch (direction) {
    case TileDirection::Left:
      return TileDirection::Bottom;
    case TileDirection::Top:
      return TileDirection::Left;
    case TileDirection::Right:
      return TileDirection::Top;
    case TileDirection::Bottom:
      return TileDirection::Right;
  }
  return TileDirection::Left;
}

TileDirection TileDirectionUtils::RotateRight(TileDirection direction) {
  switch (direction) {
    case TileDirection::Left:
      return TileDirection::Top;
    case TileDirection::Top:
      return TileDirection::Right;
    case TileDirection::Right:
      return TileDirection::Bottom;
    case TileDirection::Bottom:
      return TileDirection::Left;
  }
  return TileDirection::Left;
}

ToolDirection TileDirectionUtils::ConvertToToolDirection(TileDirection direction) {
  switch (direction) {
    case TileDirection::Left:
      return ToolDirection::Left;
    case TileDirection::Top:
      return ToolDirection::Top;
    case TileDirection::Right:
      return ToolDirection::Right;
    case TileDirection::Bottom:
      return ToolDirection::Bottom;
  }
  return ToolDirection::Left;
}

// For a quarter turn about +y, Right is (1,0,0), turns into about (0,0,-1) and comes back as
// Bottom. The tiny x left by rounding stays under the 0.1 threshold, so it cannot win.
TileDirection TileDirectionUtils::LocalToWorld(TileDirection local, const glm::quat& rotation) {
  return FromVectorDirection(rotation * GetDirectionVector(local));
}

// The inverse undoes the object's turn: with that same quarter turn, world Bottom comes back as
// Right.
TileDirection TileDirectionUtils::WorldToLocal(TileDirection world, const glm::quat& rotation) {
  return FromVectorDirection(glm::inverse(rotation) * GetDirectionVector(world));
}

std::ostream& operator<<(std::ostream& out, TileDirection direction) {
  switch (direction) {
    case TileDirection::Left:
      return out << "Left";
    case TileDirection::Top:
      return out << "Top";
    case TileDirection::Right:
      return out << "Right";
    case TileDirection::Bottom:
      return out << "Bottom";
  }
  return out << "TileDirection(" << static_cast<int32_t>(direction) << ")";
}

}  // namespace game::board
