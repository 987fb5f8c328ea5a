// Zimbor's commentary: each event's rules on their own (required reports, growing chance, the cooldown
// after a whole pass, events without remarks), the bubble's gates and states in a running game, and long
// runs through the real levels that show the seed repeating the remarks and the frequency option working.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/storage/memory_storage.h"
#include "game/flow/level_session.h"
#include "game/persistence/saved_game.h"
#include "game/texts/language_data.h"
#include "game/texts/zimbor_text_controller.h"

namespace game::texts {
namespace {

using common::ZimborTextEvent;

// Fills only the move list. The texts are numbered so each is distinct and a set of them reveals a
// repeat; a count of 0 leaves the list empty.
LanguageData WithMoveRemarks(int count) {
  LanguageData language;
  for (int i = 0; i < count; ++i) language.zimborTextCategories.move.push_back("move " + std::to_string(i));
  return language;
}

TEST(ZimborTextCategoryTest, RequiredReportsComeFirstAndTheChanceGrowsWithEachOne) {
  const LanguageData language = WithMoveRemarks(3);
  engine::random::Random random(7);
  ZimborTextCategory category;
  category.requiredOccurrences = 3;
  category.chance = 0.2f;
  category.increasingChance = 0.1f;
  category.Setup(ZimborTextEvent::Move, &language, random);
  // Two reports are still one short of the three required, so the category must refuse.
  category.OnReported();
  category.OnReported();
  EXPECT_FALSE(category.CanBeShown());
  category.OnReported();
  ASSERT_TRUE(category.CanBeShown());
  // The required reports raise the chance too: 0.2 + 3 * 0.1 = 0.5, and the fourth report makes it
  // 0.6.
  EXPECT_FLOAT_EQ(category.GetChance(), 0.5f);
  category.OnReported();  // a failed draw: one more report counted
  EXPECT_FLOAT_EQ(category.GetChance(), 0.6f);
  EXPECT_FALSE(category.GetText(&language, random).empty());
  // Taking a text starts the count over, so the required reports have to be gathered again before
  // the next remark.
  EXPECT_EQ(category.GetCounter(), 0);
  EXPECT_FALSE(category.CanBeShown());
}

TEST(ZimborTextCategoryTest, EveryRemarkOnceAPassThenTheCooldownSwallowsReports) {
  const LanguageData language = WithMoveRemarks(3);
  engine::random::Random random(11);
  ZimborTextCategory category;
  category.cooldown = 2;
  category.Setup(ZimborTextEvent::Move, &language, random);
  std::set<std::string> pass;
  for (int i = 0; i < 3; ++i) {
    // Each round needs a fresh report because taking a text sets the counter back to 0. With the
    // default required count, one report is enough.
    category.OnReported();
    ASSERT_TRUE(category.CanBeShown());
    pass.insert(category.GetText(&language, random));
  }
  // Three different texts from three draws mean that nothing was repeated within the pass,
  // whatever order the seed gave.
  EXPECT_EQ(pass.size(), 3u);
  // The third text ended the pass and started the cooldown of 2. This report takes it to 1 and the
  // next to 0, both leaving the counter at 0; only the third report counts again.
  category.OnReported();
  EXPECT_FALSE(category.CanBeShown());
  category.OnReported();
  EXPECT_EQ(category.GetCounter(), 0);  // the two reports of the cooldown do not count
  EXPECT_EQ(category.GetCurrentCooldown(), 0);
  category.OnReported();
  EXPECT_EQ(category.GetCounter(), 1);
}

TEST(ZimborTextCategoryTest, AnEventWithoutRemarksCountsButNeverShows) {
  const LanguageData language = WithMoveRemarks(0);
  engine::random::Random random;
  ZimborTextCategory category;
  category.Setup(ZimborTextEvent::Move, &language, random);
  category.OnReported();
  // One report sufficed with these defaults in the test above, so the refusal below comes from the
  // empty list and not from too few reports.
  EXPECT_EQ(category.GetCounter(), 1);
  EXPECT_FALSE(category.CanBeShown());
}

TEST(ZimborTextsOptionUtilsTest, TheButtonCyclesAndStrayValuesGoToOften) {
  EXPECT_EQ(ZimborTextsOptionUtils::GetNext(ZimborTextsOption::Often), ZimborTextsOption::Rarely);
  EXPECT_EQ(ZimborTextsOptionUtils::GetNext(ZimborTextsOption::Rarely), ZimborTextsOption::Never);
  EXPECT_EQ(ZimborTextsOptionUtils::GetNext(ZimborTextsOption::Never), ZimborTextsOption::Often);
  // 9 matches none of the named options, so the cycle has to restart from a known one.
  EXPECT_EQ(ZimborTextsOptionUtils::GetNext(static_cast<ZimborTextsOption>(9)), ZimborTextsOption::Often);
}

// A game running headless with a saved game of its own, so the frequency option can be chosen.
struct CommentedSession {
  // The option is written straight into the field of the saved game, so the controller has to be
  // told of the change by hand.
  explicit CommentedSession(ZimborTextsOption option) {
    savedGame = &session.GetScene().CreateObject("SavedGame").AddBehaviour<persistence::SavedGame>(storage);
    savedGame->zimborTextsOption = option;
    controller = ZimborTextController::instance(session.GetScene());
    controller->OnZimborTextsOptionChanged();
  }
  // Declared before the session so that it is built first and destroyed last: the SavedGame in the
  // session's scene was handed this storage.
  engine::storage::MemoryStorage storage;
  flow::LevelSession session;
  persistence::SavedGame* savedGame = nullptr;
  ZimborTextController* controller = nullptr;
};

TEST(ZimborTextControllerTest, AtMostOneBubbleAMinimumIntervalAndATapHidesItOnceItHasPoppedUp) {
  CommentedSession game(ZimborTextsOption::Often);
  ZimborTextController& controller = *game.controller;
  ZimborTextCategory& category = *controller.categories.GetCategory(ZimborTextEvent::GapFilled);
  // A chance of 1 takes the luck out of the draw and no cooldown swallows a report, so a refusal
  // below comes from the bubble's own gates.
  category.chance = 1.0f;
  category.cooldown = 0;
  game.session.RunFrames(static_cast<int>(11.0f / game.session.GetFrameSeconds()));
  controller.ReportTextEvent(ZimborTextEvent::GapFilled);
  ASSERT_TRUE(controller.IsTextVisible());
  ASSERT_TRUE(controller.IsTextAnimating());
  const int before = category.GetCounter();
  controller.ReportTextEvent(ZimborTextEvent::GapFilled);  // counted, not shown
  EXPECT_EQ(category.GetCounter(), before + 1);
  EXPECT_EQ(controller.GetShownRemarks().size(), 1u);
  controller.OnBubbleTapped();  // remembered until the bubble has popped up
  game.session.Wait(0.5f);
  EXPECT_FALSE(controller.IsTextVisible());
  game.session.Wait(0.5f);
  EXPECT_FALSE(controller.IsTextAnimating());
  EXPECT_FLOAT_EQ(controller.GetBubbleScale(), 0.0f);
  // Still inside the ten seconds since that bubble began.
  controller.ReportTextEvent(ZimborTextEvent::GapFilled);
  // Only about a second has passed since the first bubble began, so the interval refuses this
  // report even though the bubble is gone.
  EXPECT_EQ(controller.GetShownRemarks().size(), 1u);
  // With the second already waited this makes about eleven, just past the ten-second interval.
  game.session.Wait(10.0f);
  controller.ReportTextEvent(ZimborTextEvent::GapFilled);
  EXPECT_EQ(controller.GetShownRemarks().size(), 2u);
  // Shown on its own for its time, then gone.
  game.session.Wait(3.0f);
  EXPECT_FALSE(controller.IsTextVisible());
  EXPECT_EQ(controller.GetShownRemarks().back().languageKey, "zimborTextCategories.gapFilled");
}

TEST(ZimborTextControllerTest, BlockedTextsShowNothingAndBlockingClearsTheBubble) {
  CommentedSession game(ZimborTextsOption::Often);
  ZimborTextController& controller = *game.controller;
  controller.categories.GetCategory(ZimborTextEvent::GapFilled)->chance = 1.0f;
  controller.BlockTexts();
  controller.ReportTextEvent(ZimborTextEvent::GapFilled);
  EXPECT_TRUE(controller.GetShownRemarks().empty());
  controller.UnblockTexts();
  controller.ReportTextEvent(ZimborTextEvent::GapFilled);
  // Stops the test here if no bubble came up, as the last check would then pass without blocking
  // having cleared anything.
  ASSERT_EQ(controller.GetShownRemarks().size(), 1u);
  game.session.Wait(0.5f);
  controller.BlockTexts();
  game.session.Wait(0.5f);
  EXPECT_FALSE(controller.IsTextVisible());
}

// The first levels played through by their solutions, each in a game of its own, with a wait now and
// then between moves so the idle remarks get their turn.
std::vector<ZimborTextController::ShownRemark> PlayTheFirstLevels(ZimborTextsOption option,
                                                                  std::uint64_t seed) {
  std::vector<ZimborTextController::ShownRemark> remarks;
  const std::filesystem::path levels = engine::resources::Resources().Root() / "levels";
  for (const char* unit : {"001", "002", "003", "004", "005", "006", "007", "008", "009"}) {
    CommentedSession game(option);
    // Seeded before the level loads, with a seed of its own for each level: starting from 42, the
    // nine levels use 42 to 50.
    game.session.GetScene().GetRandom().Seed(seed++);
    std::string error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns one.
    EXPECT_TRUE(game.session.Load(unit, error)) << unit << ": " << error;
    std::ifstream file(levels / (std::string(unit) + ".solution"));
    std::string line;
    std::string moves;
    while (std::getline(file, line)) {
      if (line.empty() || line[0] == '#') continue;
      for (const char letter : line) {
        if (std::string("LTRB").find(letter) == std::string::npos) continue;
        moves += letter;
        // The size includes the dots already added, so the pauses are uneven: the first comes
        // after five moves (5 + 8 = 13), and then one after every two (15 + 8 = 23, 25 + 8 = 33).
        if (moves.size() % 5 == 0) moves += "........";
      }
    }
    // A solution file that cannot be opened gives no lines and no error, so it shows up here as an
    // empty script.
    EXPECT_FALSE(moves.empty()) << unit;
    EXPECT_TRUE(game.session.PlayScript(moves, error)) << unit << ": " << error;
    game.session.RunUntil([&] { return game.session.IsLevelFinished(); }, 2.0f);
    EXPECT_TRUE(game.session.IsLevelFinished()) << unit;
    game.session.Wait(4.0f);
    const auto& shown = game.controller->GetShownRemarks();
    // Copied out now because the game and its controller are destroyed at the end of each round.
    remarks.insert(remarks.end(), shown.begin(), shown.end());
  }
  return remarks;
}

// Flattens the remarks to strings that gtest can compare and print; the key in front keeps equal
// wording from different events apart.
std::vector<std::string> Texts(const std::vector<ZimborTextController::ShownRemark>& remarks) {
  std::vector<std::string> texts;
  for (const auto& remark : remarks) texts.push_back(remark.languageKey + ": " + remark.text);
  return texts;
}

TEST(ZimborTextControllerTest, TheSeedRepeatsTheRemarksAndTheOptionSetsHowManyShow) {
  const auto often = PlayTheFirstLevels(ZimborTextsOption::Often, 42);
  // Without a few remarks, the comparison of two runs could pass on empty lists and the Rarely run
  // would have nothing to fall below.
  ASSERT_GE(often.size(), 3u);
  EXPECT_EQ(Texts(PlayTheFirstLevels(ZimborTextsOption::Often, 42)), Texts(often));
  const auto rarely = PlayTheFirstLevels(ZimborTextsOption::Rarely, 42);
  EXPECT_LT(rarely.size(), often.size());
  EXPECT_TRUE(PlayTheFirstLevels(ZimborTextsOption::Never, 42).empty());
}

}  // namespace
}  // namespace game::texts
