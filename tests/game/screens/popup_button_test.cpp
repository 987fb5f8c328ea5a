// The pop-up button: it opens (taking taps only once fully open), closes by itself after its time on
// real time, counts that time again when shown while open, and a close during the opening wins.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/screens/popup_button.h"

namespace {

class Screen : public engine::scene::Behaviour {};

class PopupButtonTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 0.05f;
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  engine::scene::Unit& unit = scene.CreateUnit("Main");
  Screen& screen = unit.CreateObject("screen").AddBehaviour<Screen>();
  game::screens::PopupButton popup;
  int sounds = 0;

  void SetUp() override {
    engine::scene::Object& object = unit.CreateObject("popup");
    popup.button = &object.AddBehaviour<engine::ui::Button>();
    engine::scene::Object& label = unit.CreateObject("label");
    label.transform.SetParent(&object.transform, false);
    label.AddBehaviour<engine::ui::Text>();
    popup.playPopupSound = [this] { ++sounds; };
    popup.Setup(screen, [] { return std::string("New in the book!"); });
  }

  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) loop.Tick(FRAME);
  }
  bool Visible() const { return popup.button->GetObject().IsActive(); }
};

TEST_F(PopupButtonTest, OpensTakesTapsOnceOpenAndClosesByItself) {
  EXPECT_FALSE(Visible());
  popup.Show();
  EXPECT_TRUE(Visible());
  EXPECT_FALSE(popup.button->interactable);
  EXPECT_EQ(sounds, 1);
  Seconds(0.6f);
  EXPECT_TRUE(popup.IsShown());
  EXPECT_TRUE(popup.button->interactable);
  EXPECT_EQ(popup.button->GetObject().GetBehaviourInChildren<engine::ui::Text>()->text, "New in the book!");
  Seconds(4.0f);
  // Shown again while open: no second opening, and the five seconds count from now.
  popup.Show();
  EXPECT_EQ(sounds, 1);
  Seconds(4.5f);
  EXPECT_TRUE(popup.IsShown());
  Seconds(1.0f);
  EXPECT_FALSE(Visible());
  EXPECT_TRUE(popup.IsHidden());
}

TEST_F(PopupButtonTest, AHideDuringTheOpeningCloses) {
  popup.Show();
  Seconds(0.2f);
  popup.Hide();
  Seconds(0.6f);
  EXPECT_FALSE(Visible());
  // And no auto-dismiss is left to run later.
  Seconds(6.0f);
  EXPECT_TRUE(popup.IsHidden());
}

}  // namespace
