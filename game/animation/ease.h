// The easing curves every animation of the game runs its progress through. Single precision, and no
// curve clamps its input: overshooting curves and callers that run past 1 rely on that.
#pragma once

namespace game::animation {

class Ease {
 public:
  static constexpr float PI = 3.1415927f;
  static constexpr float TWO_PI = 6.2831855f;
  static constexpr float INV_TWO_PI = 1.0f / TWO_PI;

  // p^1.5: a gentle acceleration (Zimbor's roll).
  static float InSlightPow(float p);
  static float InQuad(float p);
  static float OutQuad(float p);
  static float InCubic(float p);
  static float OutCubic(float p);
  // A strong acceleration (tiles falling away).
  static float InQuart(float p);
  static float OutQuart(float p);
  // Dips slightly below 0 before accelerating.
  static float InBackSlight(float p);
  // Overshoots past 1 and settles.
  static float OutBack(float p);
  // A smaller overshoot than OutBack.
  static float OutBackSlight(float p);
  // Smooth start and end; the togglers' default.
  static float InOutSine(float p);
  // Starts at rest, reaches slope 1.5 at p = 2/3 and goes on linearly (the conveyor's motion).
  static float AccelerateToLinear(float p);
  // A springy overshoot; exactly 0 at 0 and exactly 1 at 1.
  static float OutElastic(float p);
  // Hermite step of x between the edges; exactly 0 below edge0 and 1 above edge1.
  static float SmoothStep(float edge0, float edge1, float x);
};

}  // namespace game::animation
