// The screens that move the player between levels and sets, played as a player's fingers would in the
// game as it starts from a saved game: the levels menu and its locked level, the chapters screen, the
// encyclopedia and the credits that end the first chapter. Whatever is tapped, and whenever the back
// key comes, nothing is lost from the saved progress.
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/storage/memory_storage.h"
#include "engine/ui/widget_lookup.h"
#include "game/common/level_catalogue.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_run.h"
#include "game/persistence/saved_game.h"
#include "game/screens/credits_menu_state.h"
#include "game/screens/encyclopedia_state.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/levels_menu_state.h"
#include "game/screens/levels_scrollbar.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"

namespace {

using game::flow::GameController;
using game::persistence::LevelData;
using game::persistence::SavedGame;
using game::screens::GetCurrentScreenName;

constexpr float FRAME = 1.0f / 60.0f;

struct Progress {
  int storyFinished = 5;
  int puzzlesFinished = 0;
  bool puzzlesUnlocked = false;
  int encyclopediaUnlocked = 2;
  int encyclopediaRead = 0;
  game::common::LevelsType levelsType = game::common::LevelsType::Story;
};

class LevelsScreensTest : public ::testing::Test {
 protected:
  engine::platform::Application application;
  engine::input::Input input;
  engine::storage::MemoryStorage storage;
  std::unique_ptr<game::flow::GameRun> run;
  std::unique_ptr<game::screens::RunScriptTarget> target;

  void SetUp() override { application.SetScreenSize({1080, 1920}); }

  void Start(const Progress& progress) {
    {
      engine::scene::Scene scene;
      SavedGame& saved = scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
      saved.firstLaunch = false;
      saved.showLevelsButton = true;
      LevelData done;
      done.completionTime = 10.0f;
      saved.levelsData.assign(static_cast<std::size_t>(progress.storyFinished), done);
      saved.puzzlesLevelsData.assign(static_cast<std::size_t>(progress.puzzlesFinished), done);
      saved.arePuzzlesUnlocked = progress.puzzlesUnlocked;
      saved.unlockedEncyclopediaEntries = progress.encyclopediaUnlocked;
      saved.lastUnlockedEncyclopediaEntry = progress.encyclopediaRead;
      saved.levelsType = progress.levelsType;
      ASSERT_TRUE(saved.SaveLocal());
    }
    run = std::make_unique<game::flow::GameRun>(storage, engine::resources::Resources(),
                                                game::screens::AddScreens);
    target = std::make_unique<game::screens::RunScriptTarget>(*run, input, FRAME);
    ASSERT_TRUE(RunUntil([&] { return run->GetController() != nullptr; }));
    Controller().SetStuckSwitchGuard(true);
    ASSERT_TRUE(Settle());
  }

  bool RunUntil(const std::function<bool()>& condition, float seconds = 20.0f) {
    for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
      if (condition()) return true;
      target->RunFrames(1);
    }
    return condition();
  }
  // A level on the board, no switch and no hand-over running.
  bool Settle() {
    return RunUntil([&] {
      const GameController& c = Controller();
      const auto* states = game::screens::GameStatesManager::instance(run->GetScene());
      return !c.GetCurrentLevelUnitName().empty() && !c.IsLevelLoadingInProgress() && !c.IsShowingLevel() &&
             states && !states->IsStateChanging() && !Screen().empty();
    });
  }
  void Play(const std::string& script) {
    std::string error;
    ASSERT_TRUE(game::screens::PlayScreenScript(*target, script, error)) << script << ": " << error;
  }
  GameController& Controller() const { return *run->GetController(); }
  SavedGame& Saved() const { return run->GetSavedGame(); }
  std::string Unit() const { return Controller().GetCurrentLevelUnitName(); }
  std::string Screen() { return GetCurrentScreenName(run->GetScene()); }
  game::screens::LevelsScrollbar& Strip() {
    return *run->GetScene().FindFirstOfType<game::screens::LevelsMenuState>()->levelsScrollbar;
  }
};

TEST_F(LevelsScreensTest, TheMenuGoesBackThreeLevelsAndPlaysTheOneShownKeepingTheProgress) {
  Start({});
  ASSERT_EQ(Unit(), "006");
  // Quick taps each count, even while the level before is still on its way.
  Play("[levelsButton][previousLevelButton][previousLevelButton][previousLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "levels");
  EXPECT_EQ(Unit(), "003");
  EXPECT_EQ(Strip().GetCurrentLevel(), 3);
  Play("[playLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "gameplay");
  EXPECT_EQ(Unit(), "003");
  EXPECT_EQ(Saved().levelsData.size(), 5u);
}

TEST_F(LevelsScreensTest, TheLockedLevelFollowsTheLastUnlockedOneAndItsTabUnlocksItSkipped) {
  Start({});
  Play("[levelsButton][nextLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "Locked");
  EXPECT_TRUE(Strip().IsShowingLockedLevel());
  EXPECT_EQ(Strip().GetCurrentLevel(), 7);
  // The next step goes round to the first level past the opening.
  Play("[nextLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "003");
  Play("[previousLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "Locked");
  Play("[unlockLevelTab]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "007");
  ASSERT_EQ(Saved().levelsData.size(), 6u);
  EXPECT_TRUE(Saved().levelsData[5].wasSkipped);
  EXPECT_FALSE(Strip().IsShowingLockedLevel());
  bool sawSkipped = false;
  for (const game::screens::LevelsScrollbarButton* item : Strip().GetItems()) {
    if (item->GetLevelIndex() == 6)
      sawSkipped = item->GetType() == game::screens::LevelsScrollbarButton::Type::Skipped;
  }
  EXPECT_TRUE(sawSkipped);
}

TEST_F(LevelsScreensTest, LeavingTheMenuOnTheLockedLevelBringsBackTheLevelChosenBefore) {
  Start({});
  Play("[levelsButton][nextLevelButton]");
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Unit(), "Locked");
  Play("<");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "gameplay");
  EXPECT_EQ(Unit(), "006");
  EXPECT_EQ(Controller().GetLevelsState(), game::common::LevelsState::Gameplay);
  EXPECT_EQ(Saved().levelsData.size(), 5u);
}

struct MenuCase {
  const char* name;
  Progress progress;
  const char* unit;  // where the game starts
  bool lockedEntry;  // the strip offers the locked level
  bool arrows;       // previous and next are shown
  int entries;       // entries in the strip
  int setSize = 0;   // the puzzle set cut down to this many levels (0 keeps the content's)
};

void PrintTo(const MenuCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelsMenuCase : public LevelsScreensTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(LevelsMenuCase, OpensOnAnySetAndStepsSafely) {
  const MenuCase& c = GetParam();
  Start(c.progress);
  ASSERT_EQ(Unit(), c.unit);
  if (c.setSize > 0) Controller().puzzlesLevelsCount = c.setSize;
  const std::size_t story = Saved().levelsData.size();
  const std::size_t puzzles = Saved().puzzlesLevelsData.size();
  Play("[levelsButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "levels");
  EXPECT_EQ(Strip().IsShowingLockedLevel(), c.lockedEntry);
  EXPECT_EQ(Strip().GetLevelsCount(), c.entries);
  const auto* menu = run->GetScene().FindFirstOfType<game::screens::LevelsMenuState>();
  EXPECT_EQ(menu->nextLevelButton->GetObject().IsActiveSelf(), c.arrows);
  if (c.arrows) {
    Play("[nextLevelButton]");
    ASSERT_TRUE(Settle());
    Play("[previousLevelButton]");
    ASSERT_TRUE(Settle());
  }
  // A tap on the strip while the level changes behind it takes nothing, and breaks nothing.
  if (c.arrows) {
    Play("[nextLevelButton]");
    for (const game::screens::LevelsScrollbarButton* item : Strip().GetItems()) {
      if (item->IsInteractable()) item->button->Click();
    }
    ASSERT_TRUE(Settle());
  }
  Play("<");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "gameplay");
  EXPECT_EQ(Saved().levelsData.size(), story);
  EXPECT_EQ(Saved().puzzlesLevelsData.size(), puzzles);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, LevelsMenuCase,
    ::testing::Values(
        // Every story level done: the last one is current, and no locked level is left to offer.
        MenuCase{"LastLevelOfTheStory", {16, 0, true}, "016", false, true, 14},
        // One level left, and it is the set's last: it is offered as locked only when another follows.
        MenuCase{"OneLockedLevelLeftWhichIsTheLast", {14, 0, true}, "015", false, true, 13},
        // A set of one playable level: nothing to step to, the strip stands still.
        MenuCase{
            "FirstPuzzle", {13, 0, true, 2, 0, game::common::LevelsType::Puzzles}, "P001", true, true, 2},
        MenuCase{"ASetOfOneLevel",
                 {13, 0, true, 2, 0, game::common::LevelsType::Puzzles},
                 "P001",
                 false,
                 false,
                 1,
                 1},
        MenuCase{
            "LastPuzzle", {13, 4, true, 2, 0, game::common::LevelsType::Puzzles}, "P004", false, true, 4}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

TEST_F(LevelsScreensTest, TheChaptersScreenSwitchesToThePuzzlesAndBack) {
  Start({12, 0, true});
  ASSERT_EQ(Unit(), "013");
  Play("[levelsButton][chaptersButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "chapters");
  EXPECT_EQ(Unit(), "Chapters");
  Play("[puzzlesButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "levels");
  EXPECT_EQ(Unit(), "P001");
  EXPECT_EQ(Saved().levelsType, game::common::LevelsType::Puzzles);
  Play("[chaptersButton][storyButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "013");
  EXPECT_EQ(Saved().levelsType, game::common::LevelsType::Story);
  // Rolling Zimbor onto the puzzles' place chooses them as well.
  Play("[chaptersButton]");
  ASSERT_TRUE(Settle());
  Play("R2T2");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "levels");
  EXPECT_EQ(Unit(), "P001");
  EXPECT_EQ(Saved().levelsData.size(), 12u);
}

TEST_F(LevelsScreensTest, TheChaptersLastLevelEndsInTheCreditsThatCloseIntoTheChapters) {
  Start({15, 0, true});
  ASSERT_EQ(Unit(), "016");
  std::ifstream file(engine::resources::Resources().Root() / "levels" / "016.solution");
  std::string line;
  std::string moves;
  while (std::getline(file, line)) {
    if (!line.empty() && line[0] != '#') moves += line;
  }
  ASSERT_FALSE(moves.empty());
  // The story's dialog goes first.
  Play("." + moves);
  ASSERT_TRUE(RunUntil([&] { return Screen() == "credits"; }));
  const auto* credits = run->GetScene().FindFirstOfType<game::screens::CreditsMenuState>();
  EXPECT_TRUE(credits->IsChapterEndMode());
  // The back key during their hand-over neither stops them nor loses the chapter's end.
  Play("<<");
  // The chapter's last level counts as done.
  EXPECT_EQ(Saved().levelsData.size(), 16u);
  ASSERT_TRUE(RunUntil([&] { return Screen() == "chapters"; }, 120.0f));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "Chapters");
}

TEST_F(LevelsScreensTest, TheEncyclopediaStepsThroughTheUnlockedEntriesAndReturnsToTheLevel) {
  Start({5, 0, false, 5, 2});
  ASSERT_EQ(Unit(), "006");
  Play("[encyclopediaButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "encyclopedia");
  // The first entry not read yet.
  EXPECT_EQ(Unit(), "E003");
  EXPECT_EQ(Saved().lastUnlockedEncyclopediaEntry, 3);
  Play("[nextLevelButton][nextLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "E005");
  EXPECT_EQ(Saved().lastUnlockedEncyclopediaEntry, 5);
  // Round from the last unlocked entry to the first, and back.
  Play("[nextLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "E001");
  Play("[previousLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "E005");
  Play("R[restartLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "E005");
  Play("[closeButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "gameplay");
  EXPECT_EQ(Unit(), "006");
  EXPECT_EQ(Saved().levelsData.size(), 5u);
  // All read now: the next opening shows the last one opened.
  Play("[encyclopediaButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "E005");
}

// A saved game merged from a newer version counts more entries than this game has levels for: once
// every entry here has been read, nothing points at an unread one, and the steps go round the ones here.
TEST_F(LevelsScreensTest, EntriesPastTheLastLevelOfTheEncyclopediaAreNeverUnread) {
  const int entries = game::common::CountLevels(engine::resources::Resources()).encyclopedia;
  Start({5, 0, false, entries + 20, entries});
  ASSERT_EQ(Unit(), "006");
  const auto* gameplay = run->GetScene().FindFirstOfType<game::screens::GameplayState>();
  for (int frame = 0; frame < 60; ++frame) {
    ASSERT_TRUE(gameplay->unreadEncyclopediaEntryPopup.IsHidden()) << frame;
    target->RunFrames(1);
  }
  Play("[encyclopediaButton]");
  ASSERT_TRUE(Settle());
  const std::string last = "E" + game::common::FormatLevelIndex(entries);
  EXPECT_EQ(Unit(), last);
  const auto* encyclopedia = run->GetScene().FindFirstOfType<game::screens::EncyclopediaState>();
  EXPECT_FALSE(encyclopedia->encyclopediaEntryImage->GetObject().IsActiveSelf());
  Play("[nextLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), "E001");
  Play("[previousLevelButton]");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Unit(), last);
  EXPECT_EQ(Saved().lastUnlockedEncyclopediaEntry, entries);
}

TEST_F(LevelsScreensTest, TheBackKeyDuringEveryHandOverLosesNothing) {
  Start({12, 0, true, 5, 0});
  const auto* states = game::screens::GameStatesManager::instance(run->GetScene());
  // Each opening, with the back key pressed on the very next frames of its hand-over.
  for (const char* open : {"levelsButton", "encyclopediaButton"}) {
    SCOPED_TRACE(open);
    ASSERT_TRUE(game::screens::TapButton(*target, open));
    EXPECT_TRUE(states->IsStateChanging());
    Play("<<");
    ASSERT_TRUE(Settle());
    Play("<");
    ASSERT_TRUE(Settle());
  }
  Play("[levelsButton]");
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(game::screens::TapButton(*target, "chaptersButton"));
  Play("<<");
  ASSERT_TRUE(Settle());
  Play("<");
  ASSERT_TRUE(Settle());
  Play("<");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), "gameplay");
  EXPECT_EQ(Unit(), "013");
  EXPECT_EQ(Controller().GetLevelsState(), game::common::LevelsState::Gameplay);
  EXPECT_EQ(Saved().levelsData.size(), 12u);
}

struct HandOverCase {
  const char* name;
  std::string before;  // the script that leads up to the tap
  const char* tap;     // the widget whose tap starts the hand-over; none opens the achievements
  const char* screen;  // the screen it hands over to
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
  *out << c.name;
}

class BackKeyDuringHandOver : public LevelsScreensTest, public ::testing::WithParamInterface<HandOverCase> {};

// The back key on the first frames of every screen's hand-over, then back and back again to the
// level: the game comes back to the level being played, in the state it was, with nothing lost.
TEST_P(BackKeyDuringHandOver, LosesNothing) {
  const HandOverCase& c = GetParam();
  Start({12, 0, true, 5, 0});
  ASSERT_EQ(Unit(), "013");
  const auto language = Saved().language;
  const auto face = Saved().currentZimborCustomizations;
  Play(c.before);
  ASSERT_TRUE(Settle());
  auto* states = game::screens::GameStatesManager::instance(run->GetScene());
  if (*c.tap) {
    ASSERT_TRUE(game::screens::TapButton(*target, c.tap));
  } else {
    states->ShowAchievementsView();
  }
  EXPECT_TRUE(states->IsStateChanging());
  Play("<<");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Screen(), c.screen);
  for (int backs = 0; backs < 6 && Screen() != "gameplay"; ++backs) {
    Play("<");
    ASSERT_TRUE(Settle()) << Screen();
  }
  EXPECT_EQ(Screen(), "gameplay");
  EXPECT_EQ(Unit(), "013");
  EXPECT_EQ(Controller().GetLevelsState(), game::common::LevelsState::Gameplay);
  EXPECT_EQ(Saved().levelsData.size(), 12u);
  EXPECT_EQ(Saved().language, language);
  EXPECT_EQ(Saved().currentZimborCustomizations, face);
}

const std::string CODE_DIALOG_TAPS =
    "[optionsButton][advancedButton][gameVersionButton][gameVersionButton][gameVersionButton]"
    "[gameVersionButton]";

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, BackKeyDuringHandOver,
    ::testing::Values(HandOverCase{"Options", "", "optionsButton", "options"},
                      HandOverCase{"Languages", "[optionsButton]", "languageButton", "languages"},
                      HandOverCase{"Credits", "[optionsButton][advancedButton]", "creditsButton", "credits"},
                      HandOverCase{"ResetProgress", "[optionsButton][advancedButton]", "resetProgressButton",
                                   "resetProgress"},
                      HandOverCase{"CodeEntry", CODE_DIALOG_TAPS, "gameVersionButton", "cheats"},
                      HandOverCase{"Wardrobe", CODE_DIALOG_TAPS + "[gameVersionButton]{dressbox}", "okButton",
                                   "wardrobe"},
                      HandOverCase{"Achievements", "", "", "achievements"}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

}  // namespace
