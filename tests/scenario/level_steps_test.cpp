// The game as a player runs it, on the shipped levels: the next and previous level asked for outside
// the levels menu keep to what the menu allows, and the controller's own next level never opens a
// level that is still locked.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/storage/memory_storage.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_run.h"
#include "game/flow/level_steps.h"
#include "game/persistence/saved_game.h"

namespace {

using game::flow::GameController;
using game::flow::LevelStep;
using game::persistence::LevelData;
using game::persistence::SavedGame;

constexpr float FRAME = 1.0f / 60.0f;

class ShippedLevelsTest : public ::testing::Test {
 protected:
  engine::platform::Application application;
  engine::input::Input input;
  engine::storage::MemoryStorage storage;
  std::unique_ptr<game::flow::GameRun> run;

  // A player who has finished `finished` story levels starts the game and waits for the level.
  void StartWithFinishedStoryLevels(int finished) {
    {
      engine::scene::Scene scene;
      SavedGame& saved = scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
      saved.firstLaunch = false;
      LevelData done;
      done.completionTime = 10.0f;
      saved.levelsData.assign(static_cast<std::size_t>(finished), done);
      ASSERT_TRUE(saved.SaveLocal());
    }
    run = std::make_unique<game::flow::GameRun>(storage);
    ASSERT_TRUE(RunUntil([&] { return run->GetController() != nullptr; }));
    // As every scenario: a switch that never ends fails the test, in any build.
    Controller().SetStuckSwitchGuard(true);
    ASSERT_TRUE(Settle());
  }

  bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 20.0f) {
    for (int frame = 0; frame < static_cast<int>(maxSeconds / FRAME); ++frame) {
      if (condition()) return true;
      input.BeginFrame();
      run->Tick(FRAME);
    }
    return condition();
  }
  // Until a level is on the board with no switch running.
  bool Settle() {
    return RunUntil([&] {
      const GameController& c = Controller();
      return !c.GetCurrentLevelUnitName().empty() && c.CanLevelBeUnloaded() && !c.IsShowingLevel();
    });
  }
  GameController& Controller() const { return *run->GetController(); }
  std::string Unit() const { return Controller().GetCurrentLevelUnitName(); }
};

struct StepCase {
  const char* name;
  int finished;        // story levels finished before the start
  const char* chosen;  // the level chosen before stepping ("" for the one the game starts on)
  LevelStep step;
  const char* expected;  // where the player is afterwards
};

void PrintTo(const StepCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelStepTest : public ShippedLevelsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LevelStepTest, StepsKeepToTheUnlockedLevelsOutsideTheOpening) {
  const StepCase& c = GetParam();
  StartWithFinishedStoryLevels(c.finished);
  if (*c.chosen) {
    Controller().SetLevelIndex(std::stoi(c.chosen));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Unit(), c.chosen);
  }
  game::flow::StepLevel(Controller(), c.step);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStepTest,
    ::testing::Values(
        // Only 001 is unlocked: there is nowhere to go.
        StepCase{"FreshPlayerStaysOnTheFirstLevel", 0, "", LevelStep::Next, "001"},
        StepCase{"FreshPlayerCannotStepBack", 0, "", LevelStep::Previous, "001"},
        // The newest level is the last unlocked one: the next step goes round past the opening.
        StepCase{"NextFromTheNewestGoesToTheFirstVisible", 5, "", LevelStep::Next, "003"},
        StepCase{"PreviousFromTheFirstVisibleGoesToTheNewest", 5, "003", LevelStep::Previous, "006"},
        // Once passed, the opening is left behind even when the player stands in it.
        StepCase{"NextFromInsideAPassedOpeningSkipsTheRestOfIt", 5, "001", LevelStep::Next, "003"}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// The end effect of the newest level already leads to the next one: a step then changes nothing.
TEST_F(ShippedLevelsTest, StepDuringTheEndOfTheNewestLevelDoesNothing) {
  StartWithFinishedStoryLevels(5);
  ASSERT_EQ(Unit(), "006");
  Controller().FinishLevel(false);
  ASSERT_TRUE(Controller().IsLevelLoadingInProgress());
  EXPECT_FALSE(game::flow::StepLevel(Controller(), LevelStep::Next));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "007");
  EXPECT_EQ(run->GetSavedGame().levelsData.size(), 6u);
}

// The controller's own next level: inside the opening, with one level unlocked, it goes round to the
// last unlocked level rather than to the first visible one, which is still locked.
TEST_F(ShippedLevelsTest, NextInsideTheOpeningNeverOpensALockedLevel) {
  StartWithFinishedStoryLevels(0);
  ASSERT_EQ(Unit(), "001");
  Controller().NextLevel();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "001");
  // With 002 unlocked the same goes round to 002.
  Controller().FinishLevel(false);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Unit(), "002");
  Controller().NextLevel();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "002");
  EXPECT_EQ(run->GetSavedGame().levelsData.size(), 1u);
}

}  // namespace
