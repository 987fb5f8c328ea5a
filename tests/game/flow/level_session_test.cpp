// The headless session the tools play levels through: scripts of swipes, held swipes and waits.
#include <string>

#include <gtest/gtest.h>

#include "game/flow/level_session.h"
#include "game/player/zimbor.h"

namespace {

using game::flow::LevelSession;

// One row of five cells, so Zimbor starts at x 0 and the end tile lies at x 4, four rolls to the
// right.
constexpr const char* CORRIDOR = R"(
level
legend S tile StartTile
legend o tile Tile
legend E tile EndTile
layer 0
  S o o o E
end
)";

struct ScriptCase {
  const char* script;
  bool completed;
  // Counts swipes, not cells: "R3" is one move over three cells, and "R2 . RR" is three moves over
  // 2 + 1 + 1 = 4 cells. The wait adds nothing.
  int moves;
  float zimborX;
};

class LevelSessionTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LevelSessionTest, PlaysScriptsOfSwipesHoldsAndWaits) {
  const ScriptCase& param = GetParam();
  LevelSession session;
  session.AddLevelText("001", CORRIDOR, "corridor.level");
  std::string error;
  ASSERT_TRUE(session.Load("001", error)) << error;
  int played = 0;
  ASSERT_TRUE(session.PlayScript(param.script, error, &played)) << error;
  // "R3" stops one cell short and "L" never leaves the start, so these cases can't finish and the
  // limit is what ends the wait. Position and result are read only after it.
  session.RunUntil([&] { return session.IsLevelFinished(); }, 1.0f);
  EXPECT_EQ(session.IsLevelFinished(), param.completed);
  EXPECT_EQ(played, param.moves);
  // A fatal check, because the next line dereferences the pointer.
  ASSERT_NE(session.GetZimbor(), nullptr);
  EXPECT_FLOAT_EQ(session.GetZimbor()->GetTransform().GetPosition().x, param.zimborX);
}

INSTANTIATE_TEST_SUITE_P(Scripts, LevelSessionTest,
                         ::testing::Values(ScriptCase{"RRRR", true, 4, 4.0f},
                                           // A held swipe rolls on without lifting the finger.
                                           ScriptCase{"R3", false, 1, 3.0f},
                                           ScriptCase{"R2 . RR", true, 3, 4.0f},
                                           // Into the wall behind the start: a bump, Zimbor stays.
                                           ScriptCase{"L", false, 1, 0.0f}));

TEST(LevelSessionErrors, ABadLetterIsNamedWithItsPosition) {
  LevelSession session;
  session.AddLevelText("001", CORRIDOR, "corridor.level");
  std::string error;
  ASSERT_TRUE(session.Load("001", error)) << error;
  // Starts at a value no count can have, so the 1 expected below must have been written by
  // PlayScript, even though the call fails.
  int played = -1;
  EXPECT_FALSE(session.PlayScript("RX", error, &played));
  // Positions in the message count from one: X is the second letter.
  EXPECT_NE(error.find("'X' at position 2"), std::string::npos) << error;
  // The R before the bad letter still counts as played.
  EXPECT_EQ(played, 1);
}

TEST(LevelSessionErrors, ABrokenLevelReportsFileAndLine) {
  LevelSession session;
  // The unknown kind stands on the second line of the text, which is where the expected
  // "broken.level:2" comes from.
  session.AddLevelText("001", "level\ntile NoSuchKind at 0 0 0\n", "broken.level");
  std::string error;
  EXPECT_FALSE(session.Load("001", error));
  EXPECT_NE(error.find("broken.level:2"), std::string::npos) << error;
}

}  // namespace
