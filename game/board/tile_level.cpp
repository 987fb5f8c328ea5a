#include "game/board/tile_level.h"

#include <cmath>
#include <limits>

#include "game/animation/grid_rounding.h"

namespace game::board {

int32_t TileLevel::GetLevel(float y) {
  if (std::isnan(y)) return 0;
  const float rounded = animation::RoundHalfToEven(y);
  // Converting an out-of-range float to an integer is undefined, so saturate first.
  constexpr float LOWEST = static_cast<float>(std::numeric_limits<int32_t>::min());
  if (rounded <= LOWEST) return std::numeric_limits<int32_t>::min();
  if (rounded >= -LOWEST) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

}  // namespace game::board
