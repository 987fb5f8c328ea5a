// The two-state toggler: the order of its hooks over a move, reversal, the held end, instant moves,
// direct state changes, which clock it runs on, and what happens when its owner goes away.
#include "game/animation/generic_toggler.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"

namespace {

using engine::scene::Object;
using engine::scene::Scene;
using engine::time::FrameLoop;
using game::animation::GenericToggler;

enum class Kind { Started, Update, Finished };

// One hook call: for Started/Update the flag is isActivatingFirst, for Finished isFirstActive.
struct Call {
  Kind kind;
  bool first;
  // Only Update entries carry a real value here. The other two kinds leave it at 0, so progress
  // has to be read through a filter on kind.
  float progress = 0.0f;
};

class GenericTogglerTest : public ::testing::Test {
 protected:
  // Sets the durations before Setup and the recording hooks after it. Each duration belongs to the
  // state being moved to: firstDuration times a move to the first state, secondDuration a move to
  // the second. A test that only calls SetSecond therefore depends on the second value alone.
  void SetUpToggler(float firstDuration, float secondDuration, bool fixed = false, bool unscaled = false) {
    toggler.firstToggleDuration = firstDuration;
    toggler.secondToggleDuration = secondDuration;
    if (fixed) {
      toggler.SetupFixed(owner, unscaled);
    } else {
      toggler.Setup(owner, unscaled);
    }
    toggler.SetOnStarted([this](bool first) { calls.push_back({Kind::Started, first}); });
    toggler.SetOnUpdate([this](float progress, bool first) {
      calls.push_back({Kind::Update, first, progress});
    });
    toggler.SetOnFinished([this](bool first) { calls.push_back({Kind::Finished, first}); });
  }

  int Count(Kind kind) const {
    int count = 0;
    for (const Call& call : calls) count += call.kind == kind ? 1 : 0;
    return count;
  }

  std::vector<float> UpdateProgresses() const {
    std::vector<float> result;
    for (const Call& call : calls) {
      if (call.kind == Kind::Update) result.push_back(call.progress);
    }
    return result;
  }

  // The loop and the owner are built from the scene, so the scene must stay declared before them.
  // The toggler comes after all three and is therefore destroyed before them.
  Scene scene;
  FrameLoop loop{scene};
  Object& owner = scene.CreateUnit("Level").CreateObject("owner");
  GenericToggler toggler;
  std::vector<Call> calls;
};

void ExpectProgresses(const std::vector<float>& actual, const std::vector<float>& expected) {
  // A failed ASSERT leaves only this helper, not the calling test. It keeps the loop below from
  // indexing past the end of the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "update " << i;
}

TEST_F(GenericTogglerTest, WholeMoveReportsStartEveryStepBelowTheBoundAndTheEnd) {
  SetUpToggler(0.25f, 0.1f);
  toggler.SetSecond();
  // The first step runs at once, in the frame of the call.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(toggler.IsTogglingState());
  EXPECT_TRUE(toggler.IsSecondActive());
  // Each frame adds 0.04 / 0.1 = 0.4, so these two report 0.4 and 0.8 after the 0 reported inside
  // SetSecond.
  loop.RunFrames(2, 0.04f);
  EXPECT_EQ(Count(Kind::Finished), 0);
  loop.Tick(0.04f);  // progress 1.2: past the bound, so no update for it

  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, Kind::Started);
  EXPECT_FALSE(calls[0].first);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(calls[i].kind, Kind::Update);
    EXPECT_FALSE(calls[i].first);
  }
  ExpectProgresses(UpdateProgresses(), {0.0f, 0.4f, 0.8f});
  EXPECT_EQ(calls[4].kind, Kind::Finished);
  EXPECT_FALSE(calls[4].first);
  EXPECT_FALSE(toggler.IsTogglingState());
  EXPECT_TRUE(toggler.IsSecondActive());
  // The routine itself must be gone, since a finished move that stayed registered with the scene
  // would still be counted here.
  EXPECT_EQ(scene.GetRoutines().RunningCount(), 0u);

  // And back at the first state's speed; binary-exact steps land on 0 itself, which already ends it.
  calls.clear();
  toggler.SetFirst();
  // A step is now 0.0625 / 0.25 = 0.25, taken off 1. SetFirst reports 1 itself, these frames
  // report 0.75, 0.5 and 0.25, and the fourth frame reaches 0 and reports only the end, which is
  // why the update count stays at 4.
  loop.RunFrames(3, 0.0625f);
  ExpectProgresses(UpdateProgresses(), {1.0f, 0.75f, 0.5f, 0.25f});
  loop.Tick(0.0625f);
  EXPECT_EQ(Count(Kind::Update), 4);
  ASSERT_EQ(calls.back().kind, Kind::Finished);
  EXPECT_TRUE(calls.back().first);
  EXPECT_TRUE(toggler.IsFirstActive());
}

TEST_F(GenericTogglerTest, SetCallsAtRestOnlyStartTowardsTheOtherState) {
  struct Case {
    const char* name;
    std::function<void(GenericToggler&)> call;
    bool starts;
  };
  const std::vector<Case> cases = {
      {"SetFirst", [](GenericToggler& t) { t.SetFirst(); }, false},
      {"SetState(true)", [](GenericToggler& t) { t.SetState(true); }, false},
      {"SetSecond", [](GenericToggler& t) { t.SetSecond(); }, true},
      {"SetState(false)", [](GenericToggler& t) { t.SetState(false); }, true},
      {"ToggleState", [](GenericToggler& t) { t.ToggleState(); }, true},
  };
  // Each case gets its own scene and toggler, so it begins at rest in the first state whatever the
  // case before it did. No frame is run, so the start has to be reported inside the call.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene caseScene;
    GenericToggler caseToggler;
    caseToggler.Setup(caseScene.CreateUnit("Level").CreateObject("owner"), false);
    int started = 0;
    caseToggler.SetOnStarted([&](bool first) {
      ++started;
      EXPECT_FALSE(first);
    });
    c.call(caseToggler);
    EXPECT_EQ(started, c.starts ? 1 : 0);
    EXPECT_EQ(caseToggler.IsTogglingState(), c.starts);
    EXPECT_EQ(caseToggler.IsSecondActive(), c.starts);
  }
}

TEST_F(GenericTogglerTest, ReversalContinuesFromTheCurrentProgressAtTheNewSpeed) {
  SetUpToggler(0.3f, 1.0f);
  toggler.SetSecond();
  // 60 frames of 0.01 / 1.0 add up to 0.6. The sum is built by repeated float addition, hence the
  // wider tolerance below.
  loop.RunFrames(60, 0.01f);
  ASSERT_NEAR(UpdateProgresses().back(), 0.6f, 1e-3f);

  toggler.SetFirst();
  EXPECT_TRUE(toggler.IsFirstActive());  // reports the new target at once
  calls.clear();
  // 0.6 of progress back at 1 / 0.3 per second takes 0.18 s.
  loop.RunFrames(17, 0.01f);
  EXPECT_TRUE(toggler.IsTogglingState());
  const std::vector<float> back = UpdateProgresses();
  ASSERT_EQ(back.size(), 17u);
  // The step back is 0.01 / 0.3, about 0.033, so the first update is about 0.567. A move restarted
  // from the far end would report about 0.967 instead.
  EXPECT_NEAR(back.front(), 0.6f - 0.01f / 0.3f, 1e-3f);
  for (const Call& call : calls) EXPECT_TRUE(call.first);
  // After 17 frames about one step is left. Rounding decides whether the 18th frame reaches 0 or
  // stops just short of it, so the end is given two frames.
  loop.RunFrames(2, 0.01f);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().kind, Kind::Finished);
  EXPECT_TRUE(calls.back().first);
  EXPECT_EQ(Count(Kind::Started), 0);  // the single OnStarted came at the very beginning
  EXPECT_FALSE(toggler.IsTogglingState());
  EXPECT_TRUE(toggler.IsFirstActive());
}

TEST_F(GenericTogglerTest, CanFinishHoldsTheEndWithoutFurtherUpdates) {
  SetUpToggler(0.2f, 0.1f);
  bool allow = false;
  toggler.SetCanFinish([] { return true; });
  toggler.SetCanFinish([&] { return allow; });  // the last one added answers
  toggler.SetSecond();
  // Progress runs 0.4, 0.8, 1.2, so the bound is passed in the third frame and the remaining seven
  // are spent held there. The three updates are those for 0, 0.4 and 0.8.
  loop.RunFrames(10, 0.04f);
  EXPECT_TRUE(toggler.IsTogglingState());
  EXPECT_EQ(Count(Kind::Update), 3);
  EXPECT_EQ(Count(Kind::Finished), 0);

  // A new target while held only changes what the end reports; the progress does not go back.
  toggler.SetFirst();
  loop.RunFrames(3, 0.04f);
  EXPECT_EQ(Count(Kind::Update), 3);

  allow = true;
  // The hook reads the flag by reference, so a single frame is enough to release the move. It
  // finishes as first, the latest target, although its last update was 0.8 on the way to second.
  loop.Tick(0.04f);
  EXPECT_EQ(Count(Kind::Update), 3);
  ASSERT_EQ(calls.back().kind, Kind::Finished);
  EXPECT_TRUE(calls.back().first);
  EXPECT_FALSE(toggler.IsTogglingState());
  EXPECT_TRUE(toggler.IsFirstActive());
}

TEST_F(GenericTogglerTest, InitialStateJumpsWithoutAnimationAndIsRefusedDuringAMove) {
  SetUpToggler(0.2f, 0.1f);
  // The start and the end are both reported inside this call with no update between them, and no
  // routine is left behind.
  toggler.SetInitialState(false);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, Kind::Started);
  EXPECT_FALSE(calls[0].first);
  EXPECT_EQ(calls[1].kind, Kind::Finished);
  EXPECT_FALSE(calls[1].first);
  EXPECT_TRUE(toggler.IsSecondActive());
  EXPECT_FALSE(toggler.IsTogglingState());
  EXPECT_EQ(scene.GetRoutines().RunningCount(), 0u);

  calls.clear();
  toggler.SetFirst();
  // The move to first is under way, so this request must neither add calls nor change the target.
  // If it took effect, the move would end as second in the checks below.
  toggler.SetInitialState(false);
  EXPECT_EQ(calls.size(), 2u);  // OnStarted(first) and the first update only
  EXPECT_TRUE(toggler.IsFirstActive());
  // From 1 down to 0 at 0.04 / 0.2 = 0.2 per frame takes about five frames, so ten leave room to
  // catch a second finish.
  loop.RunFrames(10, 0.04f);
  EXPECT_TRUE(calls.back().first);
  EXPECT_EQ(Count(Kind::Finished), 1);
  EXPECT_TRUE(toggler.IsFirstActive());
}

TEST_F(GenericTogglerTest, ZeroDurationEndsOneStepAfterASingleUpdateWithTheStartValue) {
  struct Case {
    bool towardsFirst;
    float startProgress;
  };
  for (const Case c : {Case{false, 0.0f}, Case{true, 1.0f}}) {
    SCOPED_TRACE(c.towardsFirst ? "towards first" : "towards second");
    calls.clear();
    GenericToggler instant;
    instant.firstToggleDuration = 0.0f;
    instant.secondToggleDuration = 0.0f;
    instant.Setup(owner, false);
    instant.SetOnUpdate([this](float progress, bool first) {
      calls.push_back({Kind::Update, first, progress});
    });
    instant.SetOnFinished([this](bool first) { calls.push_back({Kind::Finished, first}); });
    // Places the toggler at the end opposite to the target, so the move has somewhere to go. The
    // calls this makes are cleared before the real move starts.
    instant.SetInitialState(!c.towardsFirst);
    calls.clear();

    instant.SetState(c.towardsFirst);
    ASSERT_EQ(calls.size(), 1u);
    // The comparison is exact because the first update passes on the untouched start value, 0 or
    // 1. The end value never appears in an update, so a target that needs it must set it in the
    // finish hook.
    EXPECT_EQ(calls[0].progress, c.startProgress);
    loop.Tick(0.016f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, Kind::Finished);
    EXPECT_EQ(calls[1].first, c.towardsFirst);
  }
}

TEST_F(GenericTogglerTest, MoveEndsWithoutFinishWhenTheOwnerGoesAway) {
  struct Case {
    const char* name;
    std::function<void(Scene&, Object&)> end;
  };
  const std::vector<Case> cases = {
      {"owner destroyed", [](Scene& s, Object& o) { s.Destroy(o); }},
      {"owner's routines stopped", [](Scene&, Object& o) { o.StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene caseScene;
    FrameLoop caseLoop{caseScene};
    Object& caseOwner = caseScene.CreateUnit("Level").CreateObject("owner");
    GenericToggler caseToggler;
    int started = 0;
    int finished = 0;
    caseToggler.Setup(caseOwner, false);
    caseToggler.SetOnStarted([&](bool) { ++started; });
    caseToggler.SetOnFinished([&](bool) { ++finished; });
    caseToggler.SetSecond();
    caseLoop.Tick(0.02f);
    // In the first case this destroys the object behind caseOwner, so from here on the test only
    // talks to the toggler and the scene.
    c.end(caseScene, caseOwner);
    caseLoop.RunFrames(20, 0.02f);

    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(caseToggler.IsTogglingState());
    EXPECT_TRUE(caseToggler.IsSecondActive());  // the last target
    // The interrupted move still counts as under way, so neither call may begin a new one. This
    // holds even in the second case, where the owner still exists: the start count stays at 1 and
    // no routine appears.
    caseToggler.SetFirst();
    caseToggler.SetInitialState(true);
    caseLoop.RunFrames(20, 0.02f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(caseScene.GetRoutines().RunningCount(), 0u);
  }
}

TEST_F(GenericTogglerTest, WithoutAnOwnerSetCallsOnlyRewriteTheTarget) {
  GenericToggler orphan;  // never set up
  int started = 0;
  orphan.SetOnStarted([&](bool) { ++started; });
  // Without Setup there is no owner to run a move on, so the call reports no start and the toggler
  // goes on answering that the first state is active.
  orphan.SetSecond();
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(orphan.IsTogglingState());
  EXPECT_TRUE(orphan.IsFirstActive());
}

TEST_F(GenericTogglerTest, FixedStepTogglerAdvancesByTheFixedStepAndFreezesWhilePaused) {
  scene.GetClock().SetFixedDeltaTime(0.02f);
  SetUpToggler(0.2f, 0.1f, /*fixed=*/true);
  toggler.SetSecond();
  // One fixed step adds 0.02 / 0.1 = 0.2, so this single frame gives two updates, 0.2 and 0.4,
  // after the 0 from SetSecond.
  loop.Tick(0.04f);  // two fixed steps of 0.02 s each
  ExpectProgresses(UpdateProgresses(), {0.0f, 0.2f, 0.4f});

  scene.GetClock().SetTimeScale(0.0f);
  loop.RunFrames(30, 0.04f);
  EXPECT_EQ(Count(Kind::Update), 3);
  EXPECT_TRUE(toggler.IsTogglingState());

  scene.GetClock().SetTimeScale(1.0f);
  // Two frames make four fixed steps from 0.4. The bound is reached on the third or, after
  // rounding, the fourth, so the move is over by the end of them.
  loop.RunFrames(2, 0.04f);
  EXPECT_EQ(calls.back().kind, Kind::Finished);
}

TEST_F(GenericTogglerTest, PausedScaledTogglerStandsStillWhileAnUnscaledOneRuns) {
  scene.GetClock().SetTimeScale(0.0f);
  SetUpToggler(0.2f, 0.1f, /*fixed=*/false, /*unscaled=*/false);
  // Runs on the same owner as the fixture's toggler but has no hooks, so the recorded calls come
  // from the scaled one alone.
  GenericToggler interfaceToggler;
  interfaceToggler.secondToggleDuration = 0.1f;
  interfaceToggler.Setup(owner, /*useUnscaledTime=*/true);
  toggler.SetSecond();
  interfaceToggler.SetSecond();
  loop.RunFrames(10, 0.04f);

  EXPECT_FALSE(interfaceToggler.IsTogglingState());
  EXPECT_TRUE(interfaceToggler.IsSecondActive());
  EXPECT_TRUE(toggler.IsTogglingState());
  // The number of updates is left open while the clock stands still. What matters is that none of
  // them moves off 0.
  for (float progress : UpdateProgresses()) EXPECT_EQ(progress, 0.0f);
}

TEST_F(GenericTogglerTest, DestroyingTheTogglerStopsItsMove) {
  auto shortLived = std::make_unique<GenericToggler>();
  shortLived->Setup(owner, false);
  shortLived->SetSecond();
  ASSERT_EQ(scene.GetRoutines().RunningCount(), 1u);
  shortLived.reset();
  // Any step run now would belong to a toggler that no longer exists. The count is read after
  // these frames, so the routine need not vanish in the same instant as the toggler.
  loop.RunFrames(3, 0.04f);
  EXPECT_EQ(scene.GetRoutines().RunningCount(), 0u);
}

}  // namespace
