// The level solver over the game's own rules: shortest scripts of tiny levels, a level it proves
// unsolvable, its limits, and the same answers at the game's frame time as at the solver's.
#include <string>

#include <gtest/gtest.h>

#include "game/flow/solver/level_solver.h"

namespace {

using game::flow::solver::LevelSource;
using game::flow::solver::SolveLevel;
using game::flow::solver::SolverOptions;
using game::flow::solver::SolveStatus;

constexpr const char* CORRIDOR = R"(
level
legend S tile StartTile
legend o tile Tile
legend E tile EndTile
layer 0
  S o o o E
end
)";

// The tool lies in the way; taken from the side and stood up on, it drops into the gap.
constexpr const char* TOOL_INTO_GAP = R"(
level
legend S tile StartTile
legend o tile Tile
legend G tile GapTile
legend E tile EndTile
layer 0
  S o o G E
end
tool Red at 2 1 0
)";

// The end lies one layer up and there is no tool to stand on.
constexpr const char* END_OUT_OF_REACH = R"(
level
legend S tile StartTile
legend o tile Tile
legend E tile EndTile tileHeight=2
layer 0
  S o o
  o o E
end
)";

// A way round: the straight road is blocked by a step, the detour takes six rolls.
constexpr const char* DETOUR = R"(
level
legend S tile StartTile
legend o tile Tile
legend H tile Tile tileHeight=2
legend E tile EndTile
layer 0
  o o o
  S H E
end
)";

struct SolveCase {
  const char* name;
  const char* level;
  SolveStatus status;
  const char* moves;
};

class LevelSolverTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(LevelSolverTest, FindsTheShortestScriptOrProvesThereIsNone) {
  const SolveCase& param = GetParam();
  const auto result = SolveLevel(LevelSource::FromText(param.level, std::string(param.name) + ".level"));
  EXPECT_EQ(result.status, param.status) << result.error;
  EXPECT_EQ(result.moves, param.moves);
}

INSTANTIATE_TEST_SUITE_P(
    TinyLevels, LevelSolverTest,
    ::testing::Values(SolveCase{"corridor", CORRIDOR, SolveStatus::Solved, "RRRR"},
                      SolveCase{"tool_into_gap", TOOL_INTO_GAP, SolveStatus::Solved, "RRR"},
                      SolveCase{"detour", DETOUR, SolveStatus::Solved, "TRRB"},
                      SolveCase{"end_out_of_reach", END_OUT_OF_REACH, SolveStatus::NoSolution, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSolverLimits, AShortDepthLimitIsReportedAsALimitNotAsNoSolution) {
  SolverOptions options;
  options.maxDepth = 3;
  const auto shallow = SolveLevel(LevelSource::FromText(CORRIDOR, "corridor.level"), options);
  EXPECT_EQ(shallow.status, SolveStatus::LimitReached);
  EXPECT_TRUE(shallow.moves.empty());

  options = {};
  options.maxStates = 2;
  const auto few = SolveLevel(LevelSource::FromText(CORRIDOR, "corridor.level"), options);
  EXPECT_EQ(few.status, SolveStatus::LimitReached);
  EXPECT_LE(few.stats.states, 2);
}

TEST(LevelSolverLimits, ALevelThatDoesNotLoadIsAnError) {
  const auto result = SolveLevel(LevelSource::FromText("level\ntile NoSuchKind at 0 0 0\n", "broken.level"));
  EXPECT_EQ(result.status, SolveStatus::Error);
  EXPECT_NE(result.error.find("broken.level:2"), std::string::npos) << result.error;
}

// The solver's short frames must not change the rules: the same script and the same states as at the
// game's own frame rate.
TEST(LevelSolverFrames, TheGameFrameRateGivesTheSameSearch) {
  const LevelSource source = LevelSource::FromText(TOOL_INTO_GAP, "tool_into_gap.level");
  SolverOptions gameRate;
  gameRate.frameSeconds = 1.0f / 60.0f;
  const auto slow = SolveLevel(source, gameRate);
  const auto fast = SolveLevel(source);
  ASSERT_EQ(slow.status, SolveStatus::Solved) << slow.error;
  EXPECT_EQ(fast.moves, slow.moves);
  EXPECT_EQ(fast.stats.states, slow.stats.states);
  EXPECT_EQ(fast.stats.expanded, slow.stats.expanded);
}

}  // namespace
