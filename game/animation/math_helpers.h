// Small scalar helpers of the animations: tolerant comparisons, snapping a progress onto its ends, and
// the bell curves that decorations oscillate with.
#pragma once

namespace game::animation {

class MathHelpers {
 public:
  // |a - b| <= epsilon.
  static bool AlmostEqual(float a, float b, float epsilon);
  // Within 0.000001 of 0 or of 1.
  static bool Is01(float value);
  // 0 or 1 when within 0.000001 of it, otherwise the value unchanged.
  static float SnapTo01(float value);
  // Ease::SmoothStep(min, max, value).
  static float SmoothStep(float value, float min, float max);
  // cos(2 pi value) * 0.5 + 0.5: 1 at 0 and 1, 0 at 0.5.
  static float InvertedBellCurve(float value);
  // 0 at 0 and 1, 1 at 0.5.
  static float BellCurve(float value);
  // 1 - InvertedBellCurve of value mapped from min..max onto 0..1 and clamped.
  static float SaturatedBellCurve(float value, float min, float max);
};

}  // namespace game::animation
