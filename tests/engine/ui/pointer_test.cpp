// Which widget a tap lands on, and taps reaching buttons: the topmost tap-taking widget wins, groups
// that let taps through or refuse input are respected, switched-off widgets and inactive objects are
// not there, higher canvases come first, and a button clicks when a finger goes down and up on it.
#include "engine/ui/pointer.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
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
    input.PressFinger(0, down);
    input.BeginFrame();
    pointer.ProcessInput(input);
    input.ReleaseFinger(0, up);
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

}  // namespace
