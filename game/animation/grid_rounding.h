// Rounding onto the board's lattice: to the nearest integer with ties going to the even one, by an
// explicit rule, so the result never depends on the floating-point environment.
#pragma once

namespace game::animation {

// 0.5 gives 0, 1.5 gives 2, -0.5 gives 0, 2.5 gives 2; infinities and NaN come back unchanged.
float RoundHalfToEven(float value);

}  // namespace game::animation
