/*
 * Stateless curves: those taking p run from 0 at p = 0 to 1 at p = 1, up to rounding.
 */
#include "game/animation/ease.h"

#include <algorithm>
#include <cmath>

namespace game::animation {

float Ease::InSlightPow(float p) {
  // A negative p gives NaN here, because the exponent is fractional.
  return std::pow(p, 1.5f);
}

float Ease::InQuad(float p) {
  return p * p;
}

float Ease::OutQuad(float p) {
  return -(p - 2.0f) * p;
}

float Ease::InCubic(float p) {
  return p * p * p;
}

float Ease::OutCubic(float p) {
  const float q = p - 1.0f;
  return q * q * q + 1.0f;
}

float Ease::InQuart(float p) {
  return p * p * p * p;
}

float Ease::OutQuart(float p) {
  const float q = p - 1.0f;
  return -(q * q * q * q - 1.0f);
}

float Ease::InBackSlight(float p) {
  // The factors differ by 1, which makes the curve end at 1. It is negative below p of about 0.43:
  // at 0.2 it gives about -0.016.
  return p * p * (1.757f * p - 0.757f);
}

float Ease::OutBack(float p) {
  const float q = p - 1.0f;
  // Peaks at about 1.045 near p = 0.65, then falls back to 1.
  return q * q * (2.10158f * q + 1.10158f) + 1.0f;
}

float Ease::OutBackSlight(float p) {
  const float q = p - 1.0f;
  return q * q * (1.757f * q + 0.757f) + 1.0f;
}

float Ease::InOutSine(float p) {
  return (std::cos(PI * p) - 1.0f) * -0.5f;
}

float Ease::AccelerateToLinear(float p) {
  // The sine piece and the line meet at 2/3 with value 0.5 and slope 1.5.
  if (p >= 0.6666667f) return (p - 0.6666667f) * 3.0f * 0.5f + 0.5f;
  return 1.5f * p * 0.5f - INV_TWO_PI * std::sin(1.5f * p * PI);
}

float Ease::OutElastic(float p) {
  // The formula misses both ends slightly; animations must land exactly.
  if (p == 0.0f) return 0.0f;
  if (p == 1.0f) return 1.0f;
  return std::pow(2.0f, -10.0f * p) * std::sin((p - 0.075f) * TWO_PI / 0.3f) + 1.0f;
}

float Ease::SmoothStep(float edge0, float edge1, float x) {
  // The edges must differ, as their distance is the divisor. A quarter of the way gives t = 0.25
  // and a result of 0.15625.
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace game::animation
