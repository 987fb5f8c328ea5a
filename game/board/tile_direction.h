// The four horizontal directions of the board: how a cell sees its neighbours and where Zimbor rolls.
// Conversions between directions, vectors and rotated frames. Everything here is a pure function; a
// value outside the enum gives the zero vector or Left, so a broken level file cannot crash a query.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game::board {

enum class TileDirection : int32_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

enum class ToolDirection : int32_t;

class TileDirectionUtils {
 public:
  // Every direction, in the order in which callers visit them.
  static constexpr std::array<TileDirection, 4> DIRECTIONS{TileDirection::Left, TileDirection::Top,
                                                           TileDirection::Right, TileDirection::Bottom};

  // One cell in the direction: Left (-1,0,0), Top (0,0,1), Right (1,0,0), Bottom (0,0,-1).
  static glm::vec3 GetDirectionVector(TileDirection direction);
  // Classifies a vector with a 0.1 threshold, x before z, y ignored; Left when nothing stands out.
  static TileDirection FromVectorDirection(const glm::vec3& vector);
  static TileDirection GetOppositeDirection(TileDirection direction);
  // A quarter turn counter-clockwise seen from above.
  static TileDirection RotateLeft(TileDirection direction);
  // A quarter turn clockwise seen from above.
  static TileDirection RotateRight(TileDirection direction);
  static ToolDirection ConvertToToolDirection(TileDirection direction);

  // Where a side authored in an object's own frame points in the world.
  static TileDirection LocalToWorld(TileDirection local, const glm::quat& rotation);
  // Which side of an object's own frame faces a world direction.
  static TileDirection WorldToLocal(TileDirection world, const glm::quat& rotation);
};

std::ostream& operator<<(std::ostream& out, TileDirection direction);

}  // namespace game::board
