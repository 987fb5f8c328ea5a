#include "game/animation/grid_rounding.h"

#include <cmath>

namespace game::animation {

float RoundHalfToEven(float value) {
  if (!std::isfinite(value)) return value;
  // On the magnitude, a - floor(a) is exact, so a tie is recognised exactly.
  const float magnitude = std::abs(value);
  const float below = std::floor(magnitude);
  const float fraction = magnitude - below;
  float rounded = below;
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(below, 2.0f) != 0.0f)) rounded = below + 1.0f;
  return value < 0.0f ? -rounded : rounded;
}

}  // namespace game::animation
