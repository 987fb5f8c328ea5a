// The screen machine: a hand-over runs the old screen out and the new one in, in lock-step, on
// unscaled time; a second change during one is dropped; the back key and the frame reach only the
// current screen and never during a change; colour updates reach both screens of a change.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/screens/game_state.h"
#include "game/screens/game_states_manager.h"

namespace {

using game::screens::GameState;
using game::screens::GameStatesManager;

class RecordingState : public GameState {
 public:
  std::string name;
  std::vector<std::string>* log = nullptr;
  int backs = 0;
  int updates = 0;
  int colours = 0;
  const char* GetScreenName() const override { return name.c_str(); }

 protected:
  void Say(const std::string& what) { log->push_back(name + "." + what); }
  void OnStateEntered() override { Say("entered"); }
  void OnStateActivating(float progress) override {
    if (progress == 0.0f) Say("activating0");
  }
  void OnStateActivated() override { Say("activated"); }
  void OnStateDeactivated() override { Say("deactivated"); }
  void OnStateLeaving(float progress) override {
    if (progress == 0.0f) Say("leaving0");
  }
  void OnStateLeft() override { Say("left"); }
  void OnUpdateState() override { ++updates; }
  void OnBackButton() override { ++backs; }
  void OnColorsPresetUpdate(const game::presentation::ColorsPreset&) override { ++colours; }
};

class GameStatesManagerTest : public ::testing::Test {
 protected:
  engine::input::Input input;
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  engine::scene::Unit& unit = scene.CreateUnit("Main");
  GameStatesManager& states = unit.CreateObject("states").AddBehaviour<GameStatesManager>();
  std::vector<std::string> log;
  RecordingState& a = Make("a");
  RecordingState& b = Make("b");

  RecordingState& Make(const char* name) {
    RecordingState& state = unit.CreateObject(name).AddBehaviour<RecordingState>();
    state.name = name;
    state.log = &log;
    return state;
  }

  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) {
      input.BeginFrame();
      loop.Tick(seconds);
    }
  }
};

TEST_F(GameStatesManagerTest, HandsOverInLockStepAndDropsASecondChange) {
  states.ChangeState(&a, 0.0f);
  // A duration of 0 still shows progress 0 on the first frame and ends on the next.
  EXPECT_TRUE(states.IsStateChanging());
  Frames(1);
  EXPECT_EQ(states.GetCurrentState(), &a);
  log.clear();
  states.ChangeState(&b, 0.5f);
  states.ChangeState(&a, 0.5f);  // dropped
  EXPECT_TRUE(states.IsStateActive(&b));
  EXPECT_EQ(log, (std::vector<std::string>{"a.deactivated", "b.entered", "a.leaving0", "b.activating0"}));
  Frames(4);
  EXPECT_TRUE(states.IsStateChanging());
  Frames(2);
  EXPECT_EQ(states.GetCurrentState(), &b);
  EXPECT_EQ(log.back(), "b.activated");
  EXPECT_EQ(log[log.size() - 2], "a.left");
  EXPECT_EQ(a.GetCurrentState(), GameState::State::Left);
  EXPECT_EQ(b.GetCurrentState(), GameState::State::Active);
}

TEST_F(GameStatesManagerTest, TheBackKeyAndTheFrameReachOnlyTheCurrentScreenOutsideAChange) {
  states.ChangeState(&a, 0.2f);
  input.PressKey(engine::input::Key::Escape);
  Frames(1);
  EXPECT_EQ(a.backs, 0);  // during the change
  input.ReleaseKey(engine::input::Key::Escape);
  Frames(3);
  const int updates = a.updates;
  EXPECT_GT(updates, 0);
  input.PressKey(engine::input::Key::Escape);
  Frames(1);
  EXPECT_EQ(a.backs, 1);
  EXPECT_EQ(b.backs, 0);
}

TEST_F(GameStatesManagerTest, ColourUpdatesReachBothScreensOfAChange) {
  states.ChangeState(&a, 0.0f);
  Frames(1);
  states.ChangeState(&b, 1.0f);
  states.ColorsPresetUpdate(game::presentation::ColorsPreset());
  EXPECT_EQ(a.colours, 1);
  EXPECT_EQ(b.colours, 1);
  // Level notifications during a change are lost.
  states.LevelShown(3);
  Frames(20);
  states.ColorsPresetUpdate(game::presentation::ColorsPreset());
  EXPECT_EQ(a.colours, 1);
  EXPECT_EQ(b.colours, 2);
}

}  // namespace
