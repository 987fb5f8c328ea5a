// The catalogue's arithmetic: unit names under every levels state, wrapping around the unlocked levels
// and the story's hidden opening, the committed levels states, counting the level files of the
// content, and the level clock.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "game/common/level_catalogue.h"
#include "game/common/levels_state.h"
#include "game/flow/level_clock.h"

namespace game::flow {
namespace {

using namespace game::common;

struct NameCase {
  const char* name;
  LevelsState state;
  LevelsType type;
  int index;
  const char* unit;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.name;
}

class UnitNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(UnitNameTest, NamesTheUnitOfTheIndex) {
  const NameCase& c = GetParam();
  EXPECT_EQ(MakeLevelUnitName(c.state, c.type, c.index), c.unit);
  // The name reads back as the same index, except for the two units without one.
  const std::optional<LevelUnit> parsed = ParseLevelUnitName(c.unit);
  ASSERT_TRUE(parsed.has_value());
  const bool special = parsed->kind == LevelUnit::Kind::Chapters || parsed->kind == LevelUnit::Kind::Locked;
  EXPECT_EQ(parsed->index, special ? 0 : c.index);
}

INSTANTIATE_TEST_SUITE_P(
    States, UnitNameTest,
    ::testing::Values(
        NameCase{"Story", LevelsState::Gameplay, LevelsType::Story, 7, "007"},
        NameCase{"Puzzles", LevelsState::Gameplay, LevelsType::Puzzles, 7, "P007"},
        NameCase{"FourDigits", LevelsState::Gameplay, LevelsType::Story, 1234, "1234"},
        NameCase{"Encyclopedia", LevelsState::EncyclopediaOpened, LevelsType::Puzzles, 7, "E007"},
        NameCase{"LeavingTheEncyclopedia", LevelsState::EncyclopediaClosing, LevelsType::Story, 12, "E012"},
        // While an entry opens the old level is still the one shown: its own name.
        NameCase{"OpeningTheEncyclopedia", LevelsState::EncyclopediaOpening, LevelsType::Story, 3, "003"},
        NameCase{"Chapters", LevelsState::ChaptersOpened, LevelsType::Story, 3, "Chapters"},
        NameCase{"LeavingTheChapters", LevelsState::ChaptersClosing, LevelsType::Puzzles, 3, "Chapters"},
        NameCase{"Locked", LevelsState::LockedLevelOpened, LevelsType::Story, 3, "Locked"},
        NameCase{"LeavingTheLocked", LevelsState::LockedLevelClosing, LevelsType::Story, 3, "Locked"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(UnitNameTest, OnlyLevelNamesParse) {
  for (const char* name : {"Main", "", "01", "P", "E01", "X001", "001a"}) {
    EXPECT_FALSE(ParseLevelUnitName(name).has_value()) << name;
  }
}

struct WrapCase {
  const char* name;
  int levelsCount;
  int records;
  int hidden;
  int from;
  int next;
  int previous;
};

void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << c.name;
}

class NavigationTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(NavigationTest, WrapsAroundTheUnlockedLevels) {
  const WrapCase& c = GetParam();
  const int unlocked = CountUnlockedLevels(c.levelsCount, c.records);
  EXPECT_EQ(WrapNextLevelIndex(c.from, unlocked, c.hidden), c.next);
  EXPECT_EQ(WrapPreviousLevelIndex(c.from, unlocked, c.hidden), c.previous);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationTest,
    ::testing::Values(
        // Levels 1 to 3 done: 4 is playable; the opening (1 and 2) is never wrapped back into.
        WrapCase{"StoryFromTheNewestLevel", 10, 3, 2, 4, 3, 3},
        WrapCase{"StoryFromTheFirstVisibleLevel", 10, 3, 2, 3, 4, 4},
        WrapCase{"PuzzlesWithoutRecordsStayOnTheFirst", 10, 0, 0, 1, 1, 1},
        WrapCase{"InTheMiddle", 10, 6, 2, 5, 6, 4},
        // Inside the opening the first visible level is still locked: round to the last unlocked one.
        WrapCase{"InsideTheOpening", 10, 1, 2, 2, 2, 2},
        // Every level recorded: the set's count caps what is playable.
        WrapCase{"AllRecordedWrapsAtTheLastLevel", 5, 5, 0, 5, 1, 4}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(NavigationTest, UnlockedCountIsTheRecordsAndOneMoreUpToTheSet) {
  EXPECT_EQ(CountUnlockedLevels(10, 0), 1);
  EXPECT_EQ(CountUnlockedLevels(10, 3), 4);
  EXPECT_EQ(CountUnlockedLevels(4, 4), 4);
  EXPECT_EQ(CountUnlockedLevels(4, 9), 4);
}

TEST(NavigationTest, AChosenIndexWrapsIntoTheUnlockedLevels) {
  EXPECT_EQ(WrapLevelIndex(7, 4), 3);
  EXPECT_EQ(WrapLevelIndex(4, 4), 4);
  EXPECT_EQ(WrapLevelIndex(1, 4), 1);
  EXPECT_EQ(WrapLevelIndex(9, 4), 1);
  EXPECT_EQ(WrapLevelIndex(3, 1), 1);
}

TEST(LevelsStateTest, CommitTurnsOpeningsIntoOpenedAndClosingsIntoGameplay) {
  using S = LevelsState;
  const std::pair<S, S> commits[] = {
      {S::Gameplay, S::Gameplay},
      {S::EncyclopediaOpening, S::EncyclopediaOpened},
      {S::EncyclopediaOpened, S::EncyclopediaOpened},
      {S::EncyclopediaClosing, S::Gameplay},
      {S::ChaptersOpening, S::ChaptersOpened},
      {S::ChaptersOpened, S::ChaptersOpened},
      {S::ChaptersClosing, S::Gameplay},
      {S::LockedLevelOpening, S::LockedLevelOpened},
      {S::LockedLevelOpened, S::LockedLevelOpened},
      {S::LockedLevelClosing, S::Gameplay},
  };
  for (const auto& [from, to] : commits) {
    EXPECT_EQ(GetCommittedLevelsState(from), to) << static_cast<int>(from);
    EXPECT_EQ(IsOpenedLevelsState(from), from == to && from != S::Gameplay) << static_cast<int>(from);
  }
}

class LevelCountTest : public ::testing::Test {
 protected:
  LevelCountTest() {
    _root = std::filesystem::temp_directory_path() /
            ("zimbor_level_count_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "levels" / "samples");
  }
  ~LevelCountTest() override { std::filesystem::remove_all(_root); }

  void AddFile(const std::string& relative) { std::ofstream(_root / "levels" / relative) << "# a level\n"; }
  engine::resources::Resources Content() const { return engine::resources::Resources(_root); }

 private:
  std::filesystem::path _root;
};

TEST_F(LevelCountTest, CountsTheUnbrokenRunOfEachSet) {
  for (const char* file :
       {"001.level", "002.level", "003.level", "005.level", "P001.level", "P002.level", "E001.level",
        "Chapters.level", "Locked.level", "README.md", "010.txt", "samples/004.level"}) {
    AddFile(file);
  }
  const LevelCounts counts = CountLevels(Content());
  // 004 is a sample in a subfolder, so the story stops at 003 and 005 is out of reach.
  EXPECT_EQ(counts.story, 3);
  EXPECT_EQ(counts.puzzles, 2);
  EXPECT_EQ(counts.encyclopedia, 1);
}

TEST_F(LevelCountTest, ASetWithoutItsFirstLevelHasNone) {
  AddFile("P002.level");
  AddFile("E003.level");
  const LevelCounts counts = CountLevels(Content());
  EXPECT_EQ(counts.story, 0);
  EXPECT_EQ(counts.puzzles, 0);
  EXPECT_EQ(counts.encyclopedia, 0);
}

TEST(LevelClockTest, CountsOnlyTheStretchesInGameplay) {
  LevelClock clock;
  clock.Restart(10.0);
  clock.Pause(12.0);  // another screen for 8 s
  clock.Pause(15.0);  // a second pause adds nothing
  clock.Resume(20.0);
  clock.AddRunningStretch(25.0);
  EXPECT_DOUBLE_EQ(clock.GetCurrentLevelTime(), 7.0);
  // The stretch already added is not added again.
  clock.AddRunningStretch(26.0);
  EXPECT_DOUBLE_EQ(clock.GetCurrentLevelTime(), 8.0);
  clock.Restart(30.0);
  EXPECT_DOUBLE_EQ(clock.GetCurrentLevelTime(), 0.0);
}

}  // namespace
}  // namespace game::flow
