// Timed routines: when their steps run relative to frames, fixed steps and waits, and how they end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"

namespace {

using engine::scene::Behaviour;
using engine::scene::Object;
using engine::scene::Scene;
using engine::time::FrameLoop;
using engine::time::NextFixedStep;
using engine::time::NextFrame;
using engine::time::Routine;
using engine::time::WaitRealSeconds;
using engine::time::WaitSeconds;
using engine::time::WaitUntil;

// Members are built in the order they are declared: the scene first, then the loop and the owner,
// which both need it. Each test gets a fresh fixture, so the log starts empty and the scene has a
// single unit with a single object.
class RoutineTest : public ::testing::Test {
 protected:
  Scene scene;
  FrameLoop loop{scene};
  Object& owner = scene.CreateUnit("Level").CreateObject("owner");
  std::vector<std::string> log;
};

// Writes one entry per step and "done" one frame after the last. With steps = 2 that is "step 0"
// on start, "step 1" in the first frame and "done" in the second. The log is held by reference
// across the waits, so it must stay alive while the routine can still run.
Routine CountFrames(std::vector<std::string>& log, int steps) {
  for (int i = 0; i < steps; ++i) {
    log.push_back("step " + std::to_string(i));
    co_await NextFrame{};
  }
  log.push_back("done");
}

TEST_F(RoutineTest, FirstStepRunsBeforeStartReturnsAndLaterStepsOncePerFrame) {
  // StartRoutine runs the body up to its first co_await before it returns the handle.
  const auto handle = owner.StartRoutine(CountFrames(log, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"step 0"}));
  EXPECT_TRUE(scene.GetRoutines().IsRunning(handle));
  loop.Tick(0.016f);
  EXPECT_EQ(log.back(), "step 1");
  loop.Tick(0.016f);
  EXPECT_EQ(log.back(), "done");
  EXPECT_FALSE(scene.GetRoutines().IsRunning(handle));
}

// Stopped between two frames, the routine is not resumed again: "step 0" comes from the start,
// "step 1" from the single frame, and neither further steps nor "done" follow.
TEST_F(RoutineTest, StoppingRunsNoFurtherStep) {
  const auto handle = owner.StartRoutine(CountFrames(log, 5));
  loop.Tick(0.016f);
  scene.GetRoutines().Stop(handle);
  loop.RunFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 1"}));
}

// Takes its own handle by reference because the handle does not exist yet when the routine is
// created. StartRoutine returns it only after the first step has run, so self may be read only
// after the first co_await.
Routine StopSelf(std::vector<std::string>& log, engine::time::RoutineScheduler& routines,
                 engine::time::RoutineHandle& self) {
  log.push_back("before");
  co_await NextFrame{};
  // Stopping a routine from inside its own step does not cut that step short. It runs on to the
  // next co_await and is not resumed from there.
  routines.Stop(self);
  log.push_back("rest of the step still runs");
  co_await NextFrame{};
  log.push_back("never");
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsWhenItsStepReturns) {
  engine::time::RoutineHandle self;
  self = owner.StartRoutine(StopSelf(log, scene.GetRoutines(), self));
  loop.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "rest of the step still runs"}));
  EXPECT_EQ(scene.GetRoutines().RunningCount(), 0u);
}

// Routines can belong to an object or to one of its behaviours; destroying the object must end
// both kinds.
TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  struct Holder : Behaviour {};
  auto& holder = owner.AddBehaviour<Holder>();
  holder.StartRoutine(CountFrames(log, 10));
  owner.StartRoutine(CountFrames(log, 10));
  loop.Tick(0.016f);
  scene.Destroy(owner);
  loop.Tick(0.016f);  // the destroy happens at the end of this frame, after its routine pass
  // Taken after the frame of the destroy, since the routines may still make a step in it. Only
  // growth after this point counts as a failure.
  const auto countAfterDestroy = log.size();
  loop.RunFrames(5);
  EXPECT_EQ(log.size(), countAfterDestroy);
  EXPECT_EQ(scene.GetRoutines().RunningCount(), 0u);
}

// Has no end of its own and runs until it is stopped. The count goes up after the wait, so
// starting it adds nothing.
Routine FixedSteps(int& steps) {
  for (;;) {
    co_await NextFixedStep{};
    ++steps;
  }
}

// Ten frames of 0.02 s make ten steps of 0.02 s. At half speed the same frames cover 0.1 s and add
// five, giving 15. At scale zero no time passes and the count stays.
TEST_F(RoutineTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  int steps = 0;
  scene.GetClock().SetFixedDeltaTime(0.02f);
  owner.StartRoutine(FixedSteps(steps));
  loop.RunFrames(10, 0.02f);
  EXPECT_EQ(steps, 10);
  scene.GetClock().SetTimeScale(0.5f);
  loop.RunFrames(10, 0.02f);
  EXPECT_EQ(steps, 15);
  scene.GetClock().SetTimeScale(0.0f);
  loop.RunFrames(10, 0.02f);
  EXPECT_EQ(steps, 15);
  scene.GetClock().SetTimeScale(1.0f);
  scene.GetClock().SetFixedDeltaTime(0.0f);  // a paused level also zeroes the fixed step
  loop.RunFrames(10, 0.02f);
  EXPECT_EQ(steps, 15);
}

// The same body for both clocks, so the two waits differ only in which time they follow.
Routine Wait(std::vector<std::string>& log, bool realTime, float seconds) {
  if (realTime) {
    co_await WaitRealSeconds{seconds};
  } else {
    co_await WaitSeconds{seconds};
  }
  log.push_back("waited");
}

TEST_F(RoutineTest, RealTimeWaitsRunDuringAPauseScaledWaitsDoNot) {
  scene.GetClock().SetTimeScale(0.0f);
  std::vector<std::string> realLog;
  owner.StartRoutine(Wait(realLog, true, 0.5f));
  owner.StartRoutine(Wait(log, false, 0.5f));
  // 20 frames of 0.02 s are 0.4 s of real time, short of the 0.5 s wait. The 6 frames after that
  // bring it to 0.52 s.
  loop.RunFrames(20, 0.02f);
  EXPECT_TRUE(realLog.empty());
  loop.RunFrames(6, 0.02f);
  EXPECT_EQ(realLog.size(), 1u);
  EXPECT_TRUE(log.empty());
  scene.GetClock().SetTimeScale(1.0f);
  // The scaled wait has gained nothing during the pause and needs its full 0.5 s now. 26 frames
  // give 0.52 s, one frame more than the exact sum, which leaves room for rounding.
  loop.RunFrames(26, 0.02f);
  EXPECT_EQ(log.size(), 1u);
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await NextFrame{};
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  // Awaiting a routine runs its first step right here and suspends the parent until the child has
  // finished.
  co_await Child(log);
  log.push_back("parent end");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItFirstStepAtOnceAndResumesAfterIt) {
  owner.StartRoutine(Parent(log));
  // Checked before any frame has run: both first steps happen inside StartRoutine.
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  loop.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

Routine WaitFor(bool& flag, std::vector<std::string>& log) {
  // The condition captures the flag by reference, so the test can flip it from outside; the flag
  // must outlive the wait.
  co_await WaitUntil{[&flag] { return flag; }};
  log.push_back("condition met");
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  bool flag = false;
  owner.StartRoutine(WaitFor(flag, log));
  loop.RunFrames(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  loop.Tick(0.016f);
  EXPECT_EQ(log.size(), 1u);
}

// The first step runs inside Update. The routine pass of that same frame must not resume it as
// well, or "done" would appear one frame early.
TEST_F(RoutineTest, RoutineStartedInAFrameHookWaitsForTheNextFrame) {
  struct Starter : Behaviour {
    std::vector<std::string>* log = nullptr;
    bool started = false;
    void Update() override {
      // Without this guard every frame would start another routine and the log would fill with
      // extra entries.
      if (started) return;
      started = true;
      StartRoutine(CountFrames(*log, 1));
    }
  };
  auto& starter = owner.AddBehaviour<Starter>();
  starter.log = &log;
  loop.Tick(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"step 0"}));
  loop.Tick(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"step 0", "done"}));
}

// The four frames after the first bring the total to 0.25 s, past the 0.1 s delay of the single
// call and past two intervals of the repeated one.
TEST_F(RoutineTest, InvokesFireOnScaledTimeAndRepeatUntilCancelled) {
  struct Caller : Behaviour {};
  auto& caller = owner.AddBehaviour<Caller>();
  int once = 0;
  int repeated = 0;
  caller.Invoke(
      "Once", [&] { ++once; }, 0.1f);
  caller.InvokeRepeating(
      "Tick", [&] { ++repeated; }, 0.0f, 0.1f);
  loop.RunFrames(5, 0.05f);  // 0.25 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);  // at 0.0 (first frame), 0.1, 0.2
  EXPECT_TRUE(caller.IsInvoking("Tick"));
  // A single call is forgotten once it has fired; a repeating one stays pending under its name
  // until it is cancelled.
  EXPECT_FALSE(caller.IsInvoking("Once"));
  caller.CancelInvoke("Tick");
  loop.RunFrames(5, 0.05f);
  EXPECT_EQ(repeated, 3);
}

}  // namespace
