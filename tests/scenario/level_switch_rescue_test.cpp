// Level switches that must never strand the player, through the real level cycle: a finish during a
// running switch, a deferred start left behind by the level it belonged to, loads that fail, the
// encyclopedia asked for mid-switch, a switch behind a paused screen while Zimbor rolls, a reset with
// a request waiting, the index the screens hear with LevelShowing, and the guard that no switch runs
// for ever.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/memory_storage.h"
#include "game/flow/game_controller.h"
#include "game/persistence/saved_game.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using game::board::TileDirection;
using game::flow::GameController;
using game::persistence::LevelData;
using game::persistence::SavedGame;
using LevelsState = GameController::LevelsState;
using Pending = GameController::PendingLevelSwitchType;

// Zimbor starts on S and reaches the end tile with one move right; a move up rolls him onto A.
constexpr const char* LEVEL = R"(
tile StartTile at 0 0 0 label=S
tile EndTile at 1 0 0 label=End
tile Tile at 0 0 1 label=A
)";

struct RescueStorage {
  engine::storage::MemoryStorage storage;
};

class SwitchRescueTest : protected RescueStorage, public scenario::ScenarioFixture {
 protected:
  SwitchRescueTest() {
    keepFinishedLevel = false;
    savedGame = &mainUnit.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
    GameController& controller = Controller();
    controller.SetLevelProgress(savedGame);
    controller.storyLevelsCount = 10;
    controller.storyHiddenLevelsCount = 0;
    for (const char* unit : {"001", "002", "003", "004", "005", "E001", "E002", "E003", "Locked"})
      AddLevelText(unit, LEVEL);
    controller.onLevelShowing.Add([this](int index) {
      events.push_back("showing " + Unit());
      showingIndices.push_back(index);
    });
    controller.onLevelShown.Add([this](int) { events.push_back("shown " + Unit()); });
    controller.onLevelHiding.Add([this] { events.push_back("hiding " + Unit()); });
  }

  std::string Unit() const { return Controller().GetCurrentLevelUnitName(); }
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  bool RunUntilShown(const std::string& unit) {
    return RunUntil([&] { return Count("shown " + unit) > 0; });
  }
  // No switch running or waiting, and the last level has appeared.
  bool RunUntilSettled() {
    RunFrames(1);
    return RunUntil([&] { return Controller().CanLevelBeUnloaded() && !Controller().IsShowingLevel(); });
  }
  void RecordStoryLevels(int count) {
    LevelData finished;
    finished.completionTime = 10.0f;
    savedGame->levelsData.assign(static_cast<std::size_t>(count), finished);
  }

  SavedGame* savedGame = nullptr;
  std::vector<std::string> events;
  std::vector<int> showingIndices;
};

// Zimbor rolls onto the goal of the newest level while a switch to an older one waits for his roll:
// the finish aims that switch at the level after the finished one.
TEST_F(SwitchRescueTest, FinishDuringARunningSwitchGoesOnToTheNextLevel) {
  RecordStoryLevels(3);
  ASSERT_TRUE(LoadLevel(LEVEL, "004"));
  Move(TileDirection::Right);
  RunFrames(2);
  ASSERT_TRUE(GetZimbor()->IsAnimating());
  Controller().SetLevelIndex(3);
  ASSERT_TRUE(Controller().IsWaitingToUnloadLevel());
  ASSERT_TRUE(RunUntilShown("005"));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Unit(), "005");
  EXPECT_EQ(Count("showing 003"), 0);
  EXPECT_EQ(savedGame->levelsData.size(), 4u);
}

// A level appears behind another screen, so its start waits; a switch follows, and the screen goes
// during the next level's show. The new level starts once, after its show.
TEST_F(SwitchRescueTest, DeferredStartIsForgottenWhenItsLevelEnds) {
  RecordStoryLevels(3);
  Controller().OnGameplayInactive();
  ASSERT_TRUE(LoadLevel(LEVEL, "001"));
  ASSERT_TRUE(Controller().IsLevelSetupAfterLoadingAnimationPending());
  Controller().NextLevel();
  ASSERT_TRUE(RunUntil([&] { return Count("showing 002") > 0; }));
  ASSERT_TRUE(Controller().IsShowingLevel());
  Controller().OnGameplayActive();
  EXPECT_EQ(Count("shown 002"), 0);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Count("shown 002"), 1);
  EXPECT_FALSE(Controller().IsLevelSetupAfterLoadingAnimationPending());
}

struct FailedLoadCase {
  const char* name;
  const char* failingUnit;
  const char* fallback;
  void (*request)(GameController&);
};

void PrintTo(const FailedLoadCase& c, std::ostream* out) {
  *out << c.name;
}

class FailedLoadTest : public SwitchRescueTest, public ::testing::WithParamInterface<FailedLoadCase> {};

// The unit that does not load is named in the log, the switch ends and the last level that loaded
// comes back.
TEST_P(FailedLoadTest, FallsBackToTheLastLevelThatLoaded) {
  const FailedLoadCase& c = GetParam();
  RecordStoryLevels(3);
  AddLevelText("003", "tile Nonsense at 0 0 0\n");
  ASSERT_TRUE(LoadLevel(LEVEL, "002"));
  events.clear();
  c.request(Controller());
  ASSERT_TRUE(
      RunUntil([&] { return CountInLog(std::string("Can't load the level unit ") + c.failingUnit) > 0; }));
  ASSERT_TRUE(RunUntilShown(c.fallback));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Unit(), c.fallback);
  EXPECT_EQ(Controller().GetLevelsState(), LevelsState::Gameplay);
  EXPECT_EQ(CountInLog(std::string("Can't load the level unit ") + c.failingUnit), 1);
  // The game goes on from there.
  Controller().PreviousLevel();
  EXPECT_TRUE(RunUntilShown("001"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedLoadTest,
                         ::testing::Values(FailedLoadCase{"ChosenIndexZero", "000", "002",
                                                          [](GameController& c) { c.SetLevelIndex(0); }},
                                           FailedLoadCase{"LockedUnitClosedOnZero", "000", "002",
                                                          [](GameController& c) { c.CloseLockedLevel(0); }},
                                           FailedLoadCase{"BrokenLevelFile", "003", "002",
                                                          [](GameController& c) { c.NextLevel(); }}),
                         [](const ::testing::TestParamInfo<FailedLoadCase>& info) {
                           return info.param.name;
                         });

// With no level loaded before, the set's first level stands in.
TEST_F(SwitchRescueTest, FirstLoadThatFailsFallsBackToTheFirstLevel) {
  Controller().LoadLevel("007");
  ASSERT_TRUE(RunUntilShown("001"));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(CountInLog("Can't load the level unit 007"), 1);
}

// The encyclopedia opened while a level is leaving: the entry asked for comes next, never the unit of
// the story index the switch was going to, and closing it returns to that story level.
TEST_F(SwitchRescueTest, EncyclopediaOpenedDuringASwitchShowsTheEntryAskedFor) {
  RecordStoryLevels(3);
  ASSERT_TRUE(LoadLevel(LEVEL, "001"));
  Controller().SetLevelIndex(3);
  ASSERT_TRUE(Controller().IsLevelLoadingInProgress());
  Controller().LoadEncyclopediaLevel(1, true);
  ASSERT_TRUE(RunUntilShown("E001"));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Unit(), "E001");
  EXPECT_EQ(Controller().GetLevelsState(), LevelsState::EncyclopediaOpened);
  EXPECT_EQ(Count("showing E003"), 0);
  Controller().CloseEncyclopediaLevel();
  ASSERT_TRUE(RunUntilShown("003"));
  EXPECT_EQ(Controller().GetLevelsState(), LevelsState::Gameplay);
}

// Behind a paused screen Zimbor's roll needs time to run, as a mechanism's move does; the game is
// paused again before the level hides.
TEST_F(SwitchRescueTest, SwitchBehindAPauseWaitsOnlyForZimborsRoll) {
  RecordStoryLevels(3);
  ASSERT_TRUE(LoadLevel(LEVEL, "001"));
  Move(TileDirection::Top);
  RunFrames(2);
  ASSERT_TRUE(GetZimbor()->IsAnimating());
  Controller().SetPaused(true);
  Controller().NextLevel();
  ASSERT_TRUE(RunUntil([&] { return Controller().IsHidingLevel(); }, 3.0f));
  EXPECT_EQ(scene.GetClock().GetTimeScale(), 0.0f);
  ASSERT_TRUE(RunUntilShown("002"));
  EXPECT_TRUE(Controller().IsPaused());
}

// A reset drops the request waiting in the slot: the fresh player lands on story level 1 and stays.
TEST_F(SwitchRescueTest, ResetForgetsTheWaitingRequest) {
  Controller().storyHiddenLevelsCount = 2;
  RecordStoryLevels(3);
  ASSERT_TRUE(LoadLevel(LEVEL, "004"));
  Controller().NextLevel();
  Controller().NextLevel();
  ASSERT_EQ(Controller().GetPendingLevelSwitchType(), Pending::Next);
  Controller().ResetProgress();
  EXPECT_EQ(Controller().GetPendingLevelSwitchType(), Pending::None);
  ASSERT_TRUE(RunUntilShown("001"));
  ASSERT_TRUE(RunUntilSettled());
  RunSeconds(3.0f);
  EXPECT_EQ(Unit(), "001");
  EXPECT_EQ(Count("showing 001"), 1);
  EXPECT_EQ(Count("hiding 001"), 0);
}

// The screens hear the index the player is about to be on: with a request waiting, its target.
TEST_F(SwitchRescueTest, LevelShowingCarriesTheIndexAboutToBePlayed) {
  RecordStoryLevels(3);
  RequestLevel(LEVEL, "001");
  Controller().NextLevel();
  ASSERT_EQ(Controller().GetPendingLevelSwitchType(), Pending::Next);
  ASSERT_TRUE(RunUntilShown("002"));
  EXPECT_EQ(showingIndices, (std::vector<int>{2, 2}));
}

// A switch held for ever (a mechanism that never lets go) is caught by the level cycle itself.
TEST_F(SwitchRescueTest, SwitchThatNeverEndsIsCaught) {
  ASSERT_TRUE(LoadLevel(LEVEL, "001"));
  EXPECT_DEATH(
      {
        Controller().AddObjectPreventingUnloadAnimation();
        Controller().NextLevel();
        RunSeconds(11.0f);
      },
      "Level switch from 001 has not ended after 10 s: still waiting to hide 001 for 1 mechanism");
}

// A player (or a monkey) asking for the next level every frame keeps the cycle busy for good, yet each
// switch ends: the watch times every switch on its own, not the busy stretch.
TEST_F(SwitchRescueTest, BackToBackSwitchesAreEachTimedOnTheirOwn) {
  RecordStoryLevels(4);
  ASSERT_TRUE(LoadLevel(LEVEL, "001"));
  for (int frame = 0; frame < static_cast<int>(30.0f / FRAME_SECONDS); ++frame) {
    Controller().NextLevel();
    RunFrames(1);
  }
  EXPECT_GE(static_cast<int>(std::count_if(events.begin(), events.end(),
                                           [](const std::string& e) { return e.starts_with("showing "); })),
            5);
}

}  // namespace
