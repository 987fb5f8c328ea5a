// The level of a point: the vertical layer of the board it lies in, its y rounded to the nearest
// integer with ties to even. Tiles, tools and Zimbor build their level queries on it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace game::board {

class TileLevel {
 public:
  // y = 0.5 gives 0, 1.5 gives 2, -0.5 gives 0; NaN gives 0, huge values saturate.
  static int32_t GetLevel(float y);
  // The level of a position depends on its y alone.
  static int32_t GetLevel(const glm::vec3& position) { return GetLevel(position.y); }
};

}  // namespace game::board
