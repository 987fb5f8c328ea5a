// Where the tool that Zimbor carries sits relative to Zimbor: against one of its four side faces, on
// top of it or under it, and how that place turns with the cube when Zimbor rolls. Pure functions; a
// value outside the enum gives the zero vector, Left or false.
#pragma once

#include <cstdint>
#include <iosfwd>

#include <glm/glm.hpp>

#include "game/board/tile_direction.h"

namespace game::board {

enum class ToolDirection : int32_t { Left = 0, Top = 1, Right = 2, Bottom = 3, Above = 4, Below = 5 };

class ToolDirectionMethods {
 public:
  // The sides as for TileDirection; Above (0,1,0), Below (0,-1,0).
  static glm::vec3 GetDirectionVector(ToolDirection direction);
  // Classifies with a 0.1 threshold: x, then z, then y, so the horizontal components win; else Left.
  static ToolDirection FromVectorDirection(const glm::vec3& vector);
  static ToolDirection GetOppositeDirection(ToolDirection direction);
  // True only for a side with the same name; Above and Below never match.
  static bool IsSameAsTileDirection(ToolDirection toolDirection, TileDirection tileDirection);
  // The side of the same name; for Above and Below returns false and writes Left.
  static bool ConvertToTileDirection(ToolDirection toolDirection, TileDirection& tileDirection);
  // Where the tool sits after Zimbor has rolled one cell in moveDirection.
  static ToolDirection GetAfterMove(ToolDirection toolDirection, TileDirection moveDirection);
};

std::ostream& operator<<(std::ostream& out, ToolDirection direction);

}  // namespace game::board
