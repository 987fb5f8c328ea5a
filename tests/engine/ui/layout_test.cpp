// The layout of widgets on canvases: the canvas scale for screens of other shapes, anchors and offsets
// in nested rectangles, and the drawn rectangle of scaled widgets.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ui::Canvas;
using engine::ui::Rect;
using engine::ui::RectTransform;

// Compares each of the four fields to within 0.01 units, enough to absorb float rounding from the
// scale divisions. The checks don't stop the test, so a wrong rectangle reports all its wrong
// fields, each labelled with `what`.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// `match` weighs the two axes, 0 following the width alone and 1 the height alone; `scale` is the
// expected number of pixels per canvas unit.
struct ScaleCase {
  glm::ivec2 screen;
  float match;
  float scale;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, FollowsTheWidthTheHeightOrABlendInLogarithms) {
  ui_test::UiScene ui;
  Canvas& canvas = ui.AddCanvas(GetParam().screen);
  canvas.matchWidthOrHeight = GetParam().match;
  // The blend weighs the logarithms of the two ratios: 2160 × 1920 at 0.5 has ratios 2 and 1,
  // giving 2^0.5 · 1^0.5 ≈ 1.414, where a plain average would give 1.5.
  EXPECT_NEAR(canvas.GetScaleFactor(), GetParam().scale, 1e-4f);
  const glm::vec2 size = canvas.GetSize();
  // Whichever axis sets the scale, the canvas must cover the screen on both: 720 × 1560 matched by
  // width is 1080 × 2340 units, and times 2/3 that is the screen again.
  EXPECT_NEAR(size.x * canvas.GetScaleFactor(), static_cast<float>(GetParam().screen.x), 0.01f);
  EXPECT_NEAR(size.y * canvas.GetScaleFactor(), static_cast<float>(GetParam().screen.y), 0.01f);
  EXPECT_NEAR(canvas.CanvasToScreen(glm::vec2(100.0f)).x, 100.0f * GetParam().scale, 0.01f);
  EXPECT_NEAR(canvas.ScreenToCanvas(canvas.CanvasToScreen(glm::vec2(37.0f))).y, 37.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{{1080, 1920}, 0.0f, 1.0f},
                                           ScaleCase{{720, 1560}, 0.0f, 720.0f / 1080.0f},
                                           ScaleCase{{720, 1560}, 1.0f, 1560.0f / 1920.0f},
                                           ScaleCase{{1920, 1080}, 1.0f, 1080.0f / 1920.0f},
                                           // Twice as wide, as high: halfway is √2.
                                           ScaleCase{{2160, 1920}, 0.5f, 1.41421356f}));

TEST(CanvasTest, TakesTheApplicationsScreenUnlessPinned) {
  engine::platform::Application application;
  application.SetScreenSize({540, 960});
  ui_test::UiScene ui;
  // Built without the fixture's AddCanvas, which takes a screen size, so that the application's
  // size is the one in force.
  Canvas& canvas = ui.unit.CreateObject("canvas").AddBehaviour<Canvas>();
  EXPECT_EQ(canvas.GetScreenSize(), glm::ivec2(540, 960));
  EXPECT_NEAR(canvas.GetScaleFactor(), 0.5f, 1e-6f);
  application.SetScreenSize({1080, 2400});
  // The scale follows the width by default: 1080 pixels give 1, leaving 2400 units of height.
  // Following the height would give 1.25 and only 1920 units.
  EXPECT_NEAR(canvas.GetSize().y, 2400.0f, 0.01f);
  // The canvas's own size now overrides the application's, which is still 1080 × 2400.
  canvas.SetScreenSize({2160, 3840});
  EXPECT_NEAR(canvas.GetScaleFactor(), 2.0f, 1e-6f);
}

// The loader's widgets on a screen of the reference shape and on a taller phone: pinned to the
// bottom and stretched, the bar keeps its place; pinned to the centre, the logo follows the centre.
TEST(RectTransformTest, AnchorsAndOffsetsPlaceWidgetsOnScreensOfTwoShapes) {
  struct Shape {
    glm::ivec2 screen;
    float canvasHeight;
  };
  // The second screen has a scale of 720 / 1080, so its height is 1560 / (2/3) = 2340 units while
  // the width stays 1080.
  for (const Shape shape : {Shape{{1080, 1920}, 1920.0f}, Shape{{720, 1560}, 2340.0f}}) {
    ui_test::UiScene ui;
    Canvas& canvas = ui.AddCanvas(shape.screen);
    engine::scene::Object& root = canvas.GetObject();
    // Offsets count from the anchors: the left edge is 0 + 100 and the right 1080 - 100 = 980, so
    // the bar is 880 wide on both screens.
    engine::scene::Object& bar = ui.AddRect(root, "bar", {0, 0}, {1, 0}, {100, 200}, {-100, 260});
    engine::scene::Object& logo = ui.AddRect(root, "logo", {0.5f, 0.5f}, {0.5f, 0.5f});
    logo.GetBehaviour<RectTransform>()->SetAnchoredRect({0.5f, 0.5f}, {0, 100}, {400, 300});
    engine::scene::Object& half = ui.AddRect(logo, "left half", {0, 0}, {0.5f, 1}, {10, 10}, {0, -10});
    engine::scene::Object& plain = ui.unit.CreateObject("no rect of its own");
    // With no rectangle of its own, this object must hand its parent's on to `corner`, both for
    // layout and for finding the canvas.
    plain.transform.SetParent(&half.transform, false);
    engine::scene::Object& corner = ui.AddRect(plain, "corner", {1, 1}, {1, 1}, {-20, -20}, {0, 0});

    const float middle = shape.canvasHeight / 2;
    EXPECT_NEAR(canvas.GetSize().y, shape.canvasHeight, 0.01f);
    ExpectRect(RectTransform::GetRectOf(root), {0, 0, 1080, shape.canvasHeight}, "canvas");
    ExpectRect(bar.GetBehaviour<RectTransform>()->GetRect(), {100, 200, 880, 60}, "bar");
    ExpectRect(logo.GetBehaviour<RectTransform>()->GetRect(), {340, middle + 100 - 150, 400, 300}, "logo");
    // The logo starts at (340, middle - 50). Its left half spans x 340 to 540, and the offsets
    // move only the left edge in, to 350, leaving 190; in height 300 loses 10 at each end.
    ExpectRect(half.GetBehaviour<RectTransform>()->GetRect(), {350, middle - 40, 190, 280}, "left half");
    ExpectRect(RectTransform::GetRectOf(plain), {350, middle - 40, 190, 280}, "object without a rect");
    // Both anchors sit on the top right of the left half, (540, middle + 240), and the offsets
    // reach 20 units back from there.
    ExpectRect(corner.GetBehaviour<RectTransform>()->GetRect(), {520, middle + 220, 20, 20}, "corner");
    EXPECT_EQ(corner.GetBehaviour<RectTransform>()->GetCanvas(), &canvas);
    ExpectRect(canvas.CanvasToScreen(bar.GetBehaviour<RectTransform>()->GetRect()),
               {100 * canvas.GetScaleFactor(), 200 * canvas.GetScaleFactor(), 880 * canvas.GetScaleFactor(),
                60 * canvas.GetScaleFactor()},
               "bar in pixels");
  }
}

TEST(RectTransformTest, ScaleShrinksWhatIsDrawnAboutThePivotAndCarriesChildrenAlong) {
  ui_test::UiScene ui;
  Canvas& canvas = ui.AddCanvas({1080, 1920});
  engine::scene::Object& button = ui.AddRect(canvas.GetObject(), "button", {0, 0}, {0, 0});
  auto& rect = *button.GetBehaviour<RectTransform>();
  rect.pivot = {0, 0.5f};
  rect.SetAnchoredRect({0, 0}, {100, 100}, {200, 80});
  engine::scene::Object& label = ui.AddRect(button, "label", {0.5f, 0}, {1, 1});
  button.transform.SetLocalScale({0.5f, 0.25f, 1.0f});

  // The layout does not move; the drawing shrinks towards the pivot (left edge, halfway up).
  ExpectRect(rect.GetRect(), {100, 60, 200, 80}, "laid out");
  // The pivot lies at (100, 100). Half the width runs right from it to 200, and a quarter of the
  // height, 20, spreads evenly about it from 90 to 110.
  ExpectRect(rect.GetDrawnRect(), {100, 90, 100, 20}, "drawn");
  // The label is laid out from x 200 to 300 and shrinks about the button's pivot, not its own: 100
  // + (200 - 100) · 0.5 = 150, with a width of 50.
  ExpectRect(label.GetBehaviour<RectTransform>()->GetDrawnRect(), {150, 90, 50, 20}, "child drawn");
  // Outside any canvas there is nothing to lay out in.
  engine::scene::Object& loose = ui.unit.CreateObject("loose");
  ExpectRect(loose.AddBehaviour<RectTransform>().GetRect(), {}, "outside a canvas");
}

}  // namespace
