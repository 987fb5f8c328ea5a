// The multi-level toggler: a move through several levels reports each step's start and end in order
// and takes the per-step time for each, a refused step stops it for good, a held level holds it, and a
// reversal mid-step runs that step back and on to the other end.
#include "game/animation/multi_level_toggler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"

namespace {

using engine::scene::Object;
using engine::scene::Scene;
using engine::time::FrameLoop;
using game::animation::MultiLevelToggler;

class MultiLevelTogglerTest : public ::testing::Test {
 protected:
  // The duration is the time for one level step, not for the whole move: from 2 to 5 at 0.1 there
  // are three steps and 0.3 s in all.
  void SetUpToggler(int first, int second, float duration) {
    toggler.firstToggleLevel = first;
    toggler.secondToggleLevel = second;
    toggler.firstToggleDuration = duration;
    toggler.secondToggleDuration = duration;
    toggler.Setup(owner, false);
    toggler.SetOnLevelStarted([this](bool, int low, int high) {
      // The two levels are logged as low and high, not as from and to, so a step going down from 3
      // to 2 also reads "start 2-3". Returning true lets the step go ahead.
      log.push_back("start " + std::to_string(low) + "-" + std::to_string(high));
      return true;
    });
    toggler.SetOnLevelFinished(
        [this](bool, int level) { log.push_back("reached " + std::to_string(level)); });
    toggler.SetOnFinished([this](bool first) { log.push_back(first ? "done first" : "done second"); });
  }

  Scene scene;
  FrameLoop loop{scene};
  Object& owner = scene.CreateUnit("Level").CreateObject("owner");
  MultiLevelToggler toggler;
  std::vector<std::string> log;
};

TEST_F(MultiLevelTogglerTest, StepsThroughEveryLevelInTheTimeOfAllSteps) {
  SetUpToggler(2, 5, 0.1f);
  toggler.SetSecond();
  loop.RunFrames(14, 0.02f);
  EXPECT_TRUE(toggler.IsTogglingState()) << "0.28 s of 0.3 s";
  // Brings the total to 17 frames, or 0.34 s, which is past the 0.3 s the three steps need.
  loop.RunFrames(3, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"start 2-3", "reached 3", "start 3-4", "reached 4", "start 4-5",
                                           "reached 5", "done second"}));
  EXPECT_EQ(toggler.GetCurrentLevel(), 5);
}

TEST_F(MultiLevelTogglerTest, EqualEndsFinishAtOnceAndARefusedStepStopsForGood) {
  SetUpToggler(3, 3, 0.1f);
  toggler.SetSecond();
  // With no level between the ends there is no step to start or reach, so only the final hook
  // runs, inside the call and before any frame.
  EXPECT_EQ(log, (std::vector<std::string>{"done second"}));
  EXPECT_FALSE(toggler.IsTogglingState());

  MultiLevelToggler refused;
  refused.secondToggleLevel = 2;
  refused.Setup(owner, false);
  int starts = 0;
  // Counts the request and always returns false, since the counter only goes up from 0. The count
  // staying at 1 over 30 frames shows that a refused step is not asked for again.
  refused.SetOnLevelStarted([&](bool, int, int) { return ++starts < 0; });
  refused.SetSecond();
  loop.RunFrames(30, 0.02f);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(refused.IsTogglingState()) << "left working";
  EXPECT_EQ(refused.GetCurrentLevel(), 0);
}

TEST_F(MultiLevelTogglerTest, AHeldLevelHoldsTheMove) {
  SetUpToggler(0, 2, 0.1f);
  bool mayGoOn = false;
  toggler.SetCanFinishLevel([&] { return mayGoOn; });
  toggler.SetSecond();
  loop.RunFrames(30, 0.02f);
  // The level is reported as reached before the hold applies. The 0.6 s that have passed are three
  // times the 0.2 s of the whole move, so only the hook can be holding it.
  EXPECT_EQ(log.back(), "reached 1");
  mayGoOn = true;
  loop.RunFrames(30, 0.02f);
  EXPECT_EQ(log.back(), "done second");
}

TEST_F(MultiLevelTogglerTest, AReversalMidStepRunsItBackAndOnToTheOtherEnd) {
  SetUpToggler(2, 5, 0.1f);
  toggler.SetSecond();
  // Eased over the whole move, the middle step (3, 4) is under way at 0.15 s.
  loop.RunFrames(8, 0.02f);
  ASSERT_EQ(log.back(), "start 3-4");
  toggler.SetFirst();
  loop.RunFrames(40, 0.02f);
  // The second "reached 3" closes the step 3-4 at its low end. That step gets no second start when
  // it turns round, while 2-3 is started afresh because it had already been completed.
  EXPECT_EQ(log, (std::vector<std::string>{"start 2-3", "reached 3", "start 3-4", "reached 3", "start 2-3",
                                           "reached 2", "done first"}));
  EXPECT_TRUE(toggler.IsFirstActive());
  EXPECT_EQ(toggler.GetCurrentLevel(), 2);
}

TEST_F(MultiLevelTogglerTest, InitialStateAtTheSecondEndSetsTheLevel) {
  SetUpToggler(0, 2, 0.1f);
  toggler.SetInitialState(false);
  // The level must follow the jump at once, as no frame is run that could carry it there.
  EXPECT_EQ(toggler.GetCurrentLevel(), 2);
  EXPECT_FALSE(toggler.IsTogglingState());
}

}  // namespace
