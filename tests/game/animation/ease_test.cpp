// The easing curves and scalar helpers of the animations, at the points where a wrong constant or a
// swapped argument shows.
#include <cmath>

#include <gtest/gtest.h>

#include "game/animation/ease.h"
#include "game/animation/math_helpers.h"

namespace {

using game::animation::Ease;
using game::animation::MathHelpers;

// The comparisons are exact, so each constant has to be the very float written here, and the
// inverse has to match a single-precision division to the last bit.
TEST(EaseTest, ConstantsAreSinglePrecision) {
  EXPECT_EQ(Ease::TWO_PI, 6.2831855f);
  EXPECT_EQ(Ease::PI, 3.1415927f);
  EXPECT_EQ(Ease::INV_TWO_PI, 1.0f / 6.2831855f);
}

TEST(EaseTest, EveryCurveMapsZeroToZeroAndOneToOne) {
  struct Curve {
    const char* name;
    // A plain function pointer, so a curve listed here must be callable without an object and take
    // exactly one float.
    float (*ease)(float);
  };
  const Curve curves[] = {
      {"InSlightPow", Ease::InSlightPow}, {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},         {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},       {"InQuart", Ease::InQuart},
      {"OutQuart", Ease::OutQuart},       {"InBackSlight", Ease::InBackSlight},
      {"OutBack", Ease::OutBack},         {"OutBackSlight", Ease::OutBackSlight},
      {"InOutSine", Ease::InOutSine},     {"AccelerateToLinear", Ease::AccelerateToLinear},
      {"OutElastic", Ease::OutElastic},
  };
  for (const Curve& curve : curves) {
    EXPECT_NEAR(curve.ease(0.0f), 0.0f, 1e-6f) << curve.name;
    EXPECT_NEAR(curve.ease(1.0f), 1.0f, 1e-6f) << curve.name;
  }
}

TEST(EaseTest, CurvesAtTellingPoints) {
  // The curve is evaluated while the table is built, so name is only a label for the failure
  // message. The slight back curves mirror each other: 1 - 1.016224 at 0.8 gives the dip of
  // -0.016224 at 0.2.
  struct Case {
    const char* name;
    float value, expected, tolerance;
  };
  const Case cases[] = {
      {"OutBack(0.9) overshoots", Ease::OutBack(0.9f), 1.0089142f, 1e-5f},
      {"OutBack(0.8) overshoots", Ease::OutBack(0.8f), 1.0272506f, 1e-5f},
      {"OutBackSlight(0.8)", Ease::OutBackSlight(0.8f), 1.0162240f, 1e-5f},
      {"InBackSlight(0.2) dips", Ease::InBackSlight(0.2f), -0.016224f, 1e-6f},
      {"InSlightPow(0.25)", Ease::InSlightPow(0.25f), 0.125f, 1e-6f},
      {"OutQuad(0.5)", Ease::OutQuad(0.5f), 0.75f, 1e-6f},
      {"InCubic(0.5)", Ease::InCubic(0.5f), 0.125f, 1e-6f},
      {"OutCubic(0.5)", Ease::OutCubic(0.5f), 0.875f, 1e-6f},
      {"InQuart(0.5)", Ease::InQuart(0.5f), 0.0625f, 1e-6f},
      {"OutQuart(0.5)", Ease::OutQuart(0.5f), 0.9375f, 1e-6f},
      {"InOutSine(0.5)", Ease::InOutSine(0.5f), 0.5f, 1e-6f},
      {"InOutSine(0.25)", Ease::InOutSine(0.25f), 0.14644661f, 1e-6f},
      {"AccelerateToLinear(2/3)", Ease::AccelerateToLinear(2.0f / 3.0f), 0.5f, 1e-6f},
      {"AccelerateToLinear(1/3)", Ease::AccelerateToLinear(1.0f / 3.0f), 0.25f - 1.0f / 6.2831855f, 1e-6f},
      {"no clamping past 1", Ease::InQuad(1.5f), 2.25f, 1e-6f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.name;
  EXPECT_EQ(Ease::AccelerateToLinear(0.0f), 0.0f);
}

TEST(EaseTest, AccelerateToLinearStartsAtRestAndJoinsTheLineSmoothly) {
  const float h = 1e-3f;
  const float joint = 0.6666667f;
  // Both slopes are sampled from h to 2h away from the joint, so neither difference straddles it.
  // The line runs from (2/3, 0.5) to (1, 1), which gives 0.5 / (1/3) = 1.5, and the curve below
  // has to arrive at that same slope.
  const float slopeBelow =
      (Ease::AccelerateToLinear(joint - h) - Ease::AccelerateToLinear(joint - 2 * h)) / h;
  const float slopeAbove =
      (Ease::AccelerateToLinear(joint + 2 * h) - Ease::AccelerateToLinear(joint + h)) / h;
  EXPECT_NEAR(slopeBelow, 1.5f, 0.01f);
  EXPECT_NEAR(slopeAbove, 1.5f, 1e-3f);
  EXPECT_NEAR(Ease::AccelerateToLinear(h) / h, 0.0f, 0.01f);
  // Equal slopes alone would not show a jump in value. At slope 1.5 a step of 1e-6 moves the curve
  // by about 1.5e-6, well within the tolerance.
  EXPECT_NEAR(Ease::AccelerateToLinear(joint - 1e-6f), Ease::AccelerateToLinear(joint), 1e-5f);
}

TEST(EaseTest, OutElasticLandsExactlyAndOvershootsOnTheWay) {
  EXPECT_EQ(Ease::OutElastic(0.0f), 0.0f);
  // At 1 the sine's angle is 0.925 / 0.3 = 3 1/12 turns, whose sine is 0.5, so the unpinned value
  // would be 1 + 0.5 / 1024, about 1.0005.
  EXPECT_EQ(Ease::OutElastic(1.0f), 1.0f);
  // The raw formula misses 1 at the end, which is why the ends are pinned.
  EXPECT_NE(std::pow(2.0f, -10.0f) * std::sin((1.0f - 0.075f) * Ease::TWO_PI / 0.3f) + 1.0f, 1.0f);
  // Just after the pinned start the curve must still be near 0, so that pinning leaves no visible
  // step.
  EXPECT_NEAR(Ease::OutElastic(1e-6f), 0.0f, 1e-4f);
  // (0.15 - 0.075) / 0.3 is a quarter turn, where the sine is 1; at 0.3 it is three quarters,
  // where the sine is -1, giving 1 - 0.125 = 0.875.
  EXPECT_NEAR(Ease::OutElastic(0.15f), 1.0f + std::pow(2.0f, -1.5f), 1e-5f);  // first crest
  EXPECT_NEAR(Ease::OutElastic(0.3f), 1.0f - std::pow(2.0f, -3.0f), 1e-5f);   // first trough
}

TEST(EaseTest, SmoothStepIsExactOutsideTheEdges) {
  EXPECT_EQ(Ease::SmoothStep(2.0f, 4.0f, 1.0f), 0.0f);
  EXPECT_EQ(Ease::SmoothStep(2.0f, 4.0f, -100.0f), 0.0f);
  EXPECT_EQ(Ease::SmoothStep(2.0f, 4.0f, 5.0f), 1.0f);
  EXPECT_EQ(Ease::SmoothStep(2.0f, 4.0f, 1e9f), 1.0f);
  EXPECT_FLOAT_EQ(Ease::SmoothStep(2.0f, 4.0f, 3.0f), 0.5f);
  // A quarter of the way: 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625. Being off the midpoint, it also
  // tells the two argument orders apart.
  EXPECT_FLOAT_EQ(Ease::SmoothStep(0.0f, 4.0f, 1.0f), 0.15625f);
  // MathHelpers takes the value first.
  EXPECT_FLOAT_EQ(MathHelpers::SmoothStep(1.0f, 0.0f, 4.0f), 0.15625f);
  EXPECT_EQ(MathHelpers::SmoothStep(5.0f, 2.0f, 4.0f), 1.0f);
}

TEST(MathHelpersTest, ComparisonsAndSnappingOntoTheEnds) {
  // 1, 1.5 and 0.5 are exact in binary, so rounding cannot blur the test of the bound itself.
  EXPECT_TRUE(MathHelpers::AlmostEqual(1.0f, 1.5f, 0.5f));  // the bound is inclusive
  EXPECT_FALSE(MathHelpers::AlmostEqual(1.0f, 1.5f, 0.49f));
  EXPECT_TRUE(MathHelpers::AlmostEqual(-2.0f, -2.0f, 0.0f));

  struct Case {
    float value;
    bool is01;
    float snapped;
  };
  // Is01 means "at one of the ends", not "between them": 0.5 gives false. Snapping is no clamp
  // either, as -3 stays -3; only values within a tiny distance of 0 or 1 move, from either side.
  const Case cases[] = {
      {0.0000005f, true, 0.0f}, {-0.0000005f, true, 0.0f}, {0.999f, false, 0.999f},
      {0.9999995f, true, 1.0f}, {1.0000005f, true, 1.0f},  {0.00001f, false, 0.00001f},
      {0.5f, false, 0.5f},      {-3.0f, false, -3.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathHelpers::Is01(c.value), c.is01) << c.value;
    EXPECT_EQ(MathHelpers::SnapTo01(c.value), c.snapped) << c.value;
  }
}

TEST(MathHelpersTest, BellCurves) {
  EXPECT_FLOAT_EQ(MathHelpers::InvertedBellCurve(0.0f), 1.0f);
  EXPECT_NEAR(MathHelpers::InvertedBellCurve(0.5f), 0.0f, 1e-6f);
  EXPECT_NEAR(MathHelpers::InvertedBellCurve(1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(MathHelpers::BellCurve(0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(MathHelpers::BellCurve(0.25f), 0.5f, 1e-6f);
  EXPECT_NEAR(MathHelpers::BellCurve(0.5f), 1.0f, 1e-6f);
  // Saturated: mapped from min..max, flat at 0 outside.
  EXPECT_NEAR(MathHelpers::SaturatedBellCurve(5.0f, 4.0f, 6.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(MathHelpers::SaturatedBellCurve(4.5f, 4.0f, 6.0f), 0.5f, 1e-6f);
  // 3 maps to -0.5 and 9 to 2.5, where a repeating cosine bell would be at its peak of 1, so a
  // missing saturation shows as clearly as it can.
  EXPECT_NEAR(MathHelpers::SaturatedBellCurve(3.0f, 4.0f, 6.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(MathHelpers::SaturatedBellCurve(9.0f, 4.0f, 6.0f), 0.0f, 1e-6f);
}

}  // namespace
