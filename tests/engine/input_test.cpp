// The input service as the game sees it frame by frame: touch phases and deltas, the mouse as a touch,
// keys pressed, held and released, and events queued together that must still show one by one.
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace engine::input {
namespace {

// The first touch's phase in each of the next frames.
std::vector<TouchPhase> PhasesOver(Input& input, int frames) {
  std::vector<TouchPhase> phases;
  for (int i = 0; i < frames && (input.BeginFrame(), input.GetTouchCount() > 0); ++i) {
    phases.push_back(input.GetTouch(0).phase);
  }
  return phases;
}

TEST(InputTest, ATouchGoesThroughItsPhasesWithTheDistanceOfEachFrame) {
  Input input;
  EXPECT_EQ(Input::instance, &input);
  input.PressFinger(3, {100, 200});
  input.BeginFrame();
  ASSERT_EQ(input.GetTouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  // Moves within one frame merge into one.
  input.MoveFinger(3, {110, 200});
  input.MoveFinger(3, {130, 190});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(130, 190));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, -10));
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));
  input.ReleaseFinger(3, {140, 190});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(140, 190));
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchCount(), 0);
}

TEST(InputTest, EventsQueuedTogetherStillShowOnePhaseAFrame) {
  Input input;
  // A quick tap and a second tap of the same finger, all before one frame.
  input.PressFinger(0, {10, 10});
  input.MoveFinger(0, {20, 10});
  input.ReleaseFinger(0, {30, 10});
  input.PressFinger(0, {50, 50});
  input.ReleaseFinger(0, {50, 50});
  EXPECT_EQ(PhasesOver(input, 5), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended,
                                                           TouchPhase::Began, TouchPhase::Ended}));
}

TEST(InputTest, TheMouseButtonPlaysAFingerAndPlainMovesOnlyMoveThePointer) {
  Input input;
  input.MoveMouse({5, 5});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchCount(), 0);
  EXPECT_EQ(input.GetMousePosition(), glm::vec2(5, 5));
  input.PressMouse({10, 10});
  input.BeginFrame();
  ASSERT_EQ(input.GetTouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, Input::MOUSE_FINGER_ID);
  input.MoveMouse({60, 10});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(50, 0));
  input.ReleaseMouse({60, 10});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, FingersKeepTheOrderTheyWentDownInAndMultiTouchOffSeesOnlyTheFirst) {
  for (const bool multiTouch : {true, false}) {
    Input input;
    input.SetMultiTouchEnabled(multiTouch);
    input.PressFinger(7, {1, 1});
    input.PressFinger(2, {2, 2});
    input.BeginFrame();
    ASSERT_EQ(input.GetTouchCount(), multiTouch ? 2 : 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    input.ReleaseFinger(7, {1, 1});
    input.MoveFinger(2, {3, 3});
    input.BeginFrame();
    input.BeginFrame();
    // The ignored finger stays ignored until it comes up, even once the first one is gone.
    EXPECT_EQ(input.GetTouchCount(), multiTouch ? 1 : 0);
  }
}

TEST(InputTest, KeysArePressedHeldAndReleasedAndATapLastsTwoFrames) {
  Input input;
  input.PressKey(Key::W);
  input.PressKey(Key::W);  // auto-repeat
  input.ReleaseKey(Key::W);
  input.PressKey(Key::Escape);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_FALSE(input.GetKeyUp(Key::W));
  EXPECT_TRUE(input.GetBackKeyDown());
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetBackKeyDown());
  EXPECT_TRUE(input.GetKey(Key::Escape));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyUp(Key::W));
}

TEST(InputTest, LosingFocusEndsEveryGestureAtTheNextFrame) {
  Input input;
  input.PressFinger(0, {1, 1});
  input.PressKey(Key::A);
  input.BeginFrame();
  input.MoveFinger(0, {9, 9});  // dropped
  input.CancelAll();
  input.BeginFrame();
  ASSERT_EQ(input.GetTouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(1, 1));
  EXPECT_TRUE(input.GetKeyUp(Key::A));
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchCount(), 0);
}

}  // namespace
}  // namespace engine::input
