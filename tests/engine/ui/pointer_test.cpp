// Which widget a tap lands on, and taps reaching buttons: the topmost tap-taking widget wins, groups
// that let taps through or refuse input are respected, switched-off widgets and inactive objects are
// not there, higher canvases come first, and a button clicks when a finger goes down and up on it. A
// press shows while the finger stays on, sliding off cancels it for good, and small buttons take taps
// on a finger-sized target round them.
#include "engine/ui/pointer.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/widget_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Pointer;
using engine::ui::WidgetGroup;

// A half-scale canvas (1080 × 1920 units on 540 × 960 pixels): a full-screen backdrop and, in front
// of it inside a panel, a button of 400 × 200 units round the centre, with a label inside.
class PointerTest : public ::testing::Test {
 protected:
  static constexpr glm::vec2 CENTRE{270, 480};  // pixels
  static constexpr glm::vec2 CORNER{20, 20};    // on the backdrop only

  engine::ui::UiRenderer* At(glm::vec2 pixel) { return Pointer::FindTopmostWidget(ui.scene, pixel); }

  void Tap(glm::vec2 down, glm::vec2 up) {
    Down(down);
    Up(up);
  }
  void Down(glm::vec2 pixel) {
    input.PressFinger(0, pixel);
    Frame();
  }
  void Move(glm::vec2 pixel) {
    input.MoveFinger(0, pixel);
    Frame();
  }
  void Up(glm::vec2 pixel) {
    input.ReleaseFinger(0, pixel);
    Frame();
  }
  void Frame() {
    input.BeginFrame();
    pointer.ProcessInput(input);
  }

  ui_test::UiScene ui;
  engine::ui::Canvas& canvas = ui.AddCanvas({540, 960});
  Image& backdrop = ui.AddImage(canvas.GetObject(), "backdrop", {0, 0}, {1, 1});
  engine::scene::Object& panel = ui.AddRect(canvas.GetObject(), "panel", {0, 0}, {1, 1});
  WidgetGroup& group = panel.AddBehaviour<WidgetGroup>();
  Image& buttonImage = ui.AddImage(panel, "button", {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, -100}, {200, 100});
  Button& button = buttonImage.GetObject().AddBehaviour<Button>();
  Image& label = ui.AddImage(buttonImage.GetObject(), "label", {0.25f, 0.25f}, {0.75f, 0.75f});
  engine::input::Input input;
  Pointer& pointer = ui.unit.CreateObject("pointer").AddBehaviour<Pointer>();
  int clicks = 0;

  void SetUp() override {
    button.onClick.Add([this] { ++clicks; });
  }
};

TEST_F(PointerTest, TheTopmostTapTakingWidgetUnderThePointIsFound) {
  EXPECT_EQ(At(CENTRE), &label);
  EXPECT_EQ(canvas.FindTopmostAt(CENTRE), &label);
  EXPECT_EQ(At(CENTRE + glm::vec2(90, 0)), &buttonImage);  // inside the button, outside the label
  EXPECT_EQ(At(CORNER), &backdrop);
  // The button's edge: 200 units = 100 pixels to its right, the right edge not inside.
  EXPECT_EQ(At(CENTRE + glm::vec2(99.5f, 0)), &buttonImage);
  EXPECT_EQ(At(CENTRE + glm::vec2(100.0f, 0)), &backdrop);
  EXPECT_EQ(At({-5, 10}), nullptr);

  label.raycastTarget = false;
  EXPECT_EQ(At(CENTRE), &buttonImage);
  buttonImage.SetEnabled(false);
  EXPECT_EQ(At(CENTRE), &backdrop);
  buttonImage.SetEnabled(true);
  buttonImage.GetObject().SetActive(false);
  EXPECT_EQ(At(CENTRE), &backdrop);
  buttonImage.GetObject().SetActive(true);

  // A group that lets taps through: its widgets are not there for taps, only for the eye.
  group.blocksInput = false;
  EXPECT_EQ(At(CENTRE), &backdrop);
  group.blocksInput = true;
  // A group that refuses input still stops the tap.
  group.interactable = false;
  EXPECT_EQ(At(CENTRE), &buttonImage);
}

TEST_F(PointerTest, AHigherCanvasTakesTheTapFirstWhereItHasAWidget) {
  engine::ui::Canvas& over = ui.AddCanvas({540, 960}, {1080, 1920}, "over");
  over.sortOrder = 5;
  Image& strip = ui.AddImage(over.GetObject(), "strip", {0, 0}, {1, 0}, {0, 0}, {0, 100});
  EXPECT_EQ(At(CORNER), &strip);
  EXPECT_EQ(At(CENTRE), &label);
  over.sortOrder = -1;
  EXPECT_EQ(At(CORNER), &backdrop);
}

TEST_F(PointerTest, AButtonClicksWhenAFingerGoesDownAndUpOnIt) {
  Tap(CENTRE, CENTRE + glm::vec2(50, 20));  // on its label, then on the button itself
  EXPECT_EQ(clicks, 1);
  Tap(CENTRE, CORNER);  // slid off
  Tap(CORNER, CENTRE);  // slid on
  EXPECT_EQ(clicks, 1);

  input.PressFinger(0, CENTRE);
  input.BeginFrame();
  pointer.ProcessInput(input);
  input.CancelFinger(0);
  input.BeginFrame();
  pointer.ProcessInput(input);
  EXPECT_EQ(clicks, 1);

  // The mouse plays a finger too, and Update reads the application's input.
  input.PressMouse(CENTRE);
  input.BeginFrame();
  pointer.Update();
  input.ReleaseMouse(CENTRE);
  input.BeginFrame();
  pointer.Update();
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, AButtonTakesNoTapBelowAGroupRefusingInputNorWhenSwitchedOff) {
  group.interactable = false;
  EXPECT_FALSE(button.IsInteractable());
  Tap(CENTRE, CENTRE);
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  button.interactable = false;
  Tap(CENTRE, CENTRE);
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(clicks, 0);
  button.interactable = true;
  Tap(CENTRE, CENTRE);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, APressShowsUntilTheFingerLiftsOrSlidesOffAndOnlyALiftOnTheButtonClicks) {
  std::vector<bool> pressedChanges;
  button.onPressedChanged.Add([&](bool pressed) { pressedChanges.push_back(pressed); });

  Down(CENTRE);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(clicks, 0);               // a click waits for the finger to come up
  Move(CENTRE + glm::vec2(80, -40));  // still on the button
  EXPECT_TRUE(button.IsPressed());
  Up(CENTRE + glm::vec2(80, -40));
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(clicks, 1);

  // Sliding off lets go at once, and coming back on does not press again nor click.
  Down(CENTRE);
  Move(CORNER);
  EXPECT_FALSE(button.IsPressed());
  Move(CENTRE);
  EXPECT_FALSE(button.IsPressed());
  Up(CENTRE);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pressedChanges, (std::vector<bool>{true, false, true, false}));

  // A button switched off mid-press comes back unpressed; the lift clicks nothing.
  Down(CENTRE);
  buttonImage.GetObject().SetActive(false);
  EXPECT_FALSE(button.IsPressed());
  buttonImage.GetObject().SetActive(true);
  Up(CENTRE);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, APressedButtonIsDrawnSmallerAndDarkerButStillTakesTapsWhereItWas) {
  const auto buttonQuad = [&] {
    const engine::ui::UiDrawList list = engine::ui::BuildUiDrawList(ui.scene, {540, 960});
    return list.batches.front().quads[1];  // after the backdrop
  };
  const engine::ui::UiQuad resting = buttonQuad();
  Down(CENTRE);
  const engine::ui::UiQuad pressed = buttonQuad();
  EXPECT_NEAR(pressed.max.x - pressed.min.x, (resting.max.x - resting.min.x) * button.pressedScale, 0.01f);
  EXPECT_NEAR(pressed.color.r, resting.color.r * button.pressedTint.r, 1e-4f);
  // The button's edge is still its edge for the finger pressing it.
  Up(CENTRE + glm::vec2(99, 0));
  EXPECT_EQ(clicks, 1);
}

// 2 pixels per dp on a half-scale canvas: 4 canvas units a dp, so 48 dp are 96 pixels.
TEST_F(PointerTest, ASmallButtonTakesTapsOnAFingerSizedTargetAndTheNearestCentreWinsBetweenTwo) {
  canvas.PinPixelsPerDp(2.0f);
  // Two 10 × 10 dp buttons side by side, 60 pixels apart (their targets overlap by 36).
  const auto addSmall = [&](const char* name, glm::vec2 centrePixel) -> Button& {
    const glm::vec2 centre = centrePixel * 2.0f;  // canvas units
    Image& image = ui.AddImage(panel, name, {0, 0}, {0, 0}, centre - glm::vec2(20), centre + glm::vec2(20));
    return image.GetObject().AddBehaviour<Button>();
  };
  Button& left = addSmall("left", {100, 800});
  Button& right = addSmall("right", {160, 800});
  const struct {
    glm::vec2 pixel;
    Button* expected;
  } cases[] = {
      {{100, 800}, &left},   {{100, 847}, &left},  {{55, 800}, &left},    {{125, 800}, &left},
      {{135, 800}, &right},  {{205, 800}, &right}, {{100, 849}, nullptr}, {{50, 800}, nullptr},
      {{210, 800}, nullptr}, {{100, 753}, &left},  {{100, 751}, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pointer::FindButtonAt(ui.scene, c.pixel), c.expected) << c.pixel.x << ", " << c.pixel.y;
  }
  // A widget drawn over the target takes the tap there; one drawn before it is covered by the target.
  ui.AddImage(panel, "badge", {0, 0}, {0, 0}, {100, 1560}, {140, 1600});  // pixels 50..70, 780..800
  EXPECT_EQ(Pointer::FindButtonAt(ui.scene, {60, 790}), nullptr);
  EXPECT_EQ(Pointer::FindButtonAt(ui.scene, {78, 790}), &left);
  // A button that refuses taps has no target beyond what it draws.
  left.interactable = false;
  EXPECT_EQ(Pointer::FindButtonAt(ui.scene, {125, 800}), &right);
  EXPECT_EQ(Pointer::FindButtonAt(ui.scene, {78, 790}), nullptr);
}

}  // namespace
