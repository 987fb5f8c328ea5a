/*
 * Computes tolerant comparisons and cosine curves; both bell curves are built on
 * InvertedBellCurve, so they share its period of 1.
 */
#include "game/animation/math_helpers.h"

#include <algorithm>
#include <cmath>

#include "game/animation/ease.h"

namespace game::animation {
namespace {

constexpr float END_EPSILON = 0.000001f;

}  // namespace

bool MathHelpers::AlmostEqual(float a, float b, float epsilon) {
  return std::abs(a - b) <= epsilon;
}

bool MathHelpers::Is01(float value) {
  return AlmostEqual(value, 0.0f, END_EPSILON) || AlmostEqual(value, 1.0f, END_EPSILON);
}

// 0.9999995 becomes exactly 1, while 0.99999 comes back as it is; so does NaN, whose comparisons
// are false.
float MathHelpers::SnapTo01(float value) {
  if (AlmostEqual(value, 0.0f, END_EPSILON)) return 0.0f;
  if (AlmostEqual(value, 1.0f, END_EPSILON)) return 1.0f;
  return value;
}

float MathHelpers::SmoothStep(float value, float min, float max) {
  return Ease::SmoothStep(min, max, value);
}

float MathHelpers::InvertedBellCurve(float value) {
  return std::cos(Ease::TWO_PI * value) * 0.5f + 0.5f;
}

float MathHelpers::BellCurve(float value) {
  return 1.0f - InvertedBellCurve(value);
}

float MathHelpers::SaturatedBellCurve(float value, float min, float max) {
  // For 2..6, a value of 3 maps to 0.25 and gives 0.5; outside the range the clamp makes the
  // result 0. min and max must differ.
  return 1.0f - InvertedBellCurve(std::clamp((value - min) / (max - min), 0.0f, 1.0f));
}

}  // namespace game::animation
