// A strip that scrolls under the finger: a touch becomes a drag only past the threshold and then
// presses no button, a fling glides on and slows to a stop, the ends hold (springing back from an
// overscroll when elastic, never passed when clamped), and what is scrolled out of the viewport is
// neither drawn nor tapped.
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/widget_builder.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ui::Button;
using engine::ui::ScrollView;

constexpr float FRAME = 1.0f / 60.0f;

// One pixel a unit. The viewport runs from x 100 to 980 and y 0 to 300; the content is 3000 wide, so
// the scroll runs from 0 (start) to 880 - 3000 = -2120 (end). A button sits on the content at x 100..300.
class ScrollViewTest : public ::testing::Test {
 protected:
  ScrollViewTest() {
    canvas.PinPixelsPerDp(1.0f);
    strip.object->GetBehaviour<engine::ui::RectTransform>()->SetStretched({0, 0}, {1, 0});
    strip.object->GetBehaviour<engine::ui::RectTransform>()->offsetMin = {100, 0};
    strip.object->GetBehaviour<engine::ui::RectTransform>()->offsetMax = {-100, 300};
    button.onClick.Add([this] { ++clicks; });
  }

  void Frame() {
    input.BeginFrame();
    pointer.ProcessInput(input);
    scroll.Advance(FRAME);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // A finger dragged from `from` by `step` a frame, `steps` times, and let go at once.
  void Fling(glm::vec2 from, glm::vec2 step, int steps) {
    input.PressFinger(0, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      input.MoveFinger(0, from + step * static_cast<float>(i));
      Frame();
    }
    input.ReleaseFinger(0, from + step * static_cast<float>(steps));
    Frame();
  }

  ui_test::UiScene ui;
  engine::ui::Canvas& canvas = ui.AddCanvas({1080, 1920}, {1080, 1920});
  engine::ui::ScrollStrip strip = engine::ui::CreateScrollStrip(canvas.GetObject(), "levelStrip", true, 3000);
  ScrollView& scroll = *strip.scrollView;
  engine::ui::Image& buttonImage = ui.AddImage(*strip.content, "level1", {0, 0}, {0, 1}, {100, 0}, {300, 0});
  Button& button = buttonImage.GetObject().AddBehaviour<Button>();
  engine::input::Input input;
  engine::ui::Pointer& pointer = ui.unit.CreateObject("pointer").AddBehaviour<engine::ui::Pointer>();
  int clicks = 0;
};

TEST_F(ScrollViewTest, ATouchBecomesADragOnlyPastTheThresholdAndThenPressesNoButton) {
  input.PressFinger(0, {300, 150});
  Frame();
  EXPECT_TRUE(button.IsPressed());
  input.MoveFinger(0, {294, 150});  // 6 of the 8 dp: still a tap
  Frame();
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(scroll.GetScroll(), glm::vec2(0));
  input.MoveFinger(0, {200, 150});  // past it: the drag starts here
  Frame();
  EXPECT_TRUE(scroll.IsDragging());
  EXPECT_FALSE(button.IsPressed());
  input.MoveFinger(0, {150, 170});  // a horizontal strip follows only sideways
  Frame();
  EXPECT_EQ(scroll.GetScroll(), glm::vec2(-50, 0));
  input.ReleaseFinger(0, {150, 170});
  Frame();
  EXPECT_FALSE(scroll.IsDragging());
  EXPECT_EQ(clicks, 0);

  // A tap with a wobble below the threshold still clicks.
  scroll.SetScroll({0, 0});
  input.PressFinger(0, {300, 150});
  Frame();
  input.MoveFinger(0, {305, 152});
  Frame();
  input.ReleaseFinger(0, {305, 152});
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AFlingGlidesOnSlowingDownAndStops) {
  scroll.SetScroll({-1000, 0});
  Fling({800, 150}, {-10, 0}, 20);  // 600 units a second
  const float released = scroll.GetScroll().x;
  EXPECT_LT(scroll.GetVelocity().x, -450.0f);
  float previousStep = 1e9f;
  float last = released;
  for (int i = 0; i < 60; ++i) {
    Frame();
    const float step = last - scroll.GetScroll().x;
    EXPECT_GT(step, 0.0f);
    EXPECT_LE(step, previousStep + 1e-3f);  // never faster
    previousStep = step;
    last = scroll.GetScroll().x;
  }
  // After a second the speed is down to the deceleration rate's share.
  EXPECT_NEAR(scroll.GetVelocity().x / -600.0f, scroll.decelerationRate, 0.05f);
  Frames(400);
  EXPECT_EQ(scroll.GetVelocity(), glm::vec2(0));
  // v / ln(1 / rate) units in all: about 300 for 600 a second.
  EXPECT_NEAR(released - scroll.GetScroll().x, 600.0f / std::log(1.0f / scroll.decelerationRate), 40.0f);
}

TEST_F(ScrollViewTest, TheEndsHoldElasticSpringsBackAndClampedNeverPasses) {
  const struct {
    ScrollView::MovementType type;
    glm::vec2 start;
    glm::vec2 step;
    float end;
  } cases[] = {
      {ScrollView::MovementType::Elastic, {-1900, 0}, {-40, 0}, -2120},
      {ScrollView::MovementType::Elastic, {-100, 0}, {40, 0}, 0},
      {ScrollView::MovementType::Clamped, {-1900, 0}, {-40, 0}, -2120},
      {ScrollView::MovementType::Clamped, {-100, 0}, {40, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    scroll.movementType = c.type;
    scroll.SetScroll(c.start);
    float farthest = 0.0f;  // past the end
    input.PressFinger(0, {540, 150});
    Frame();
    for (int i = 1; i <= 15; ++i) {
      input.MoveFinger(0, glm::vec2(540, 150) + c.step * static_cast<float>(i));
      Frame();
      farthest =
          std::max(farthest, std::abs(scroll.GetScroll().x - glm::clamp(scroll.GetScroll().x, -2120.f, 0.f)));
    }
    // Beyond the end the content follows the finger less and less.
    const float fingerPastEnd = 600.0f - std::abs(c.end - c.start.x);
    if (c.type == ScrollView::MovementType::Elastic) {
      EXPECT_GT(farthest, 10.0f);
      EXPECT_LT(farthest, fingerPastEnd * 0.8f);
    }
    input.ReleaseFinger(0, glm::vec2(540, 150) + c.step * 15.0f);
    Frame();
    for (int i = 0; i < 120; ++i) {
      Frame();
      const float x = scroll.GetScroll().x;
      farthest = std::max(farthest, std::abs(x - glm::clamp(x, -2120.f, 0.f)));
    }
    if (c.type == ScrollView::MovementType::Clamped) {
      EXPECT_EQ(farthest, 0.0f);
    }
    EXPECT_FLOAT_EQ(scroll.GetScroll().x, c.end);
    EXPECT_EQ(scroll.GetVelocity(), glm::vec2(0));
    EXPECT_EQ(scroll.GetNormalizedPosition().x, c.end == 0 ? 0.0f : 1.0f);
  }
}

TEST_F(ScrollViewTest, WhatIsScrolledOutOfTheViewportIsNeitherDrawnNorTapped) {
  scroll.SetScroll({-250, 0});  // the button now spans x -50..150, the viewport starts at 100
  EXPECT_EQ(engine::ui::Pointer::FindButtonAt(ui.scene, {120, 150}), &button);
  EXPECT_EQ(engine::ui::Pointer::FindButtonAt(ui.scene, {60, 150}), nullptr);
  // Between the content's widgets the strip itself takes the finger: a drag there scrolls, and is no
  // swipe on the board.
  EXPECT_EQ(engine::ui::Pointer::HitTest(ui.scene, {500, 150}).scrollView, &scroll);
  EXPECT_FALSE(engine::ui::Pointer::IsOverWidget(ui.scene, {500, 400}));
  const engine::ui::UiDrawList list = engine::ui::BuildUiDrawList(ui.scene, {1080, 1920});
  ASSERT_EQ(list.GetQuadCount(), 1);  // the part of the button inside the viewport
  const engine::ui::UiQuad shown = list.batches.back().quads.back();
  EXPECT_EQ(shown.min, glm::vec2(100, 0));
  EXPECT_EQ(shown.max, glm::vec2(150, 300));
  EXPECT_NEAR(shown.uvMin.x, 0.75f, 1e-5f);

  scroll.SetNormalizedPosition({0.5f, 0.0f});
  EXPECT_EQ(scroll.GetScroll(), glm::vec2(-1060, 0));
}

}  // namespace
