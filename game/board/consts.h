// Thresholds of the touch input: how far a finger has to travel before it counts as a swipe, and how
// closely the swipe has to follow one of the board's directions.
#pragma once

namespace game::board {

class Consts {
 public:
  // In normalised screen units (0..1 across the screen).
  static constexpr float SWIPE_LENGTH = 0.03f;
  static constexpr float SWIPE_LENGTH_SQUARED = SWIPE_LENGTH * SWIPE_LENGTH;
  static constexpr float SWIPE_MIN_DOT_PRODUCT = 0.7f;
};

}  // namespace game::board
