// The board states the solver compares: Zimbor back where it started is the same state unless a tile
// on the way changed (a sticky button stays pressed, a volatile tile has fallen), and the options that
// leave Zimbor's turn out make a round trip the same state again.
#include <string>

#include <gtest/gtest.h>

#include "game/board/tile_direction.h"
#include "game/flow/solver/board_state.h"
#include "game/flow/solver/search_session.h"

namespace {

using game::board::TileDirection;
using game::flow::solver::BoardState;
using game::flow::solver::BoardStateOptions;
using game::flow::solver::LevelSource;
using game::flow::solver::SearchSession;

// A ring of four cells; the cell at the top left is the one each case varies.
std::string Ring(const std::string& varied) {
  return "level\n"
         "legend S tile StartTile\n"
         "legend o tile Tile\n"
         "legend X tile " +
         varied +
         "\n"
         "layer 0\n"
         "  X o\n"
         "  S o\n"
         "end\n";
}

struct RoundTripCase {
  const char* name;
  std::string varied;
  bool includeOrientation;
  bool sameState;
};

class BoardStateTest : public ::testing::TestWithParam<RoundTripCase> {};

// Round the ring (top, right, bottom, left) and compare with the start.
TEST_P(BoardStateTest, ARoundTripIsTheSameStateOnlyWhenNothingChanged) {
  const RoundTripCase& param = GetParam();
  SearchSession session(LevelSource::FromText(Ring(param.varied), "ring.level"), 1.0f / 30.0f,
                        BoardStateOptions{.includeZimborOrientation = param.includeOrientation});
  std::string error;
  ASSERT_TRUE(session.Restart(error)) << error;
  const BoardState start = session.Capture();
  for (const TileDirection direction :
       {TileDirection::Top, TileDirection::Right, TileDirection::Bottom, TileDirection::Left}) {
    ASSERT_EQ(session.Play(direction), SearchSession::MoveOutcome::Played);
  }
  const BoardState after = session.Capture();
  EXPECT_EQ(after == start, param.sameState) << "start\n"
                                             << start.Describe() << "after\n"
                                             << after.Describe();
  // Different states hash apart (these differ in a single number).
  if (!param.sameState) {
    EXPECT_NE(after.GetHash(), start.GetHash());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ring, BoardStateTest,
    ::testing::Values(RoundTripCase{"plain_tile", "Tile", false, true},
                      // A cube rolled round a square comes back turned.
                      RoundTripCase{"plain_tile_turned", "Tile", true, false},
                      RoundTripCase{"regular_button_released_again", "ButtonTile activateWiresOnly=true",
                                    false, true},
                      RoundTripCase{"sticky_button_stays_pressed",
                                    "ButtonTile buttonType=Sticky activateWiresOnly=true", false, false},
                      RoundTripCase{"toggle_button_flipped",
                                    "ButtonTile buttonType=Toggle activateWiresOnly=true", false, false},
                      RoundTripCase{"volatile_tile_fallen", "VolatileTile", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The same moves on two loads give equal states: what the search's replays rely on.
TEST(BoardStateReplay, TheSameMovesGiveTheSameStateOnEveryLoad) {
  SearchSession session(LevelSource::FromText(Ring("VolatileTile"), "ring.level"), 1.0f / 30.0f, {});
  std::string error;
  BoardState first;
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(session.Restart(error)) << error;
    ASSERT_EQ(session.Play(TileDirection::Top), SearchSession::MoveOutcome::Played);
    ASSERT_EQ(session.Play(TileDirection::Right), SearchSession::MoveOutcome::Played);
    if (load == 0) first = session.Capture();
  }
  EXPECT_EQ(session.Capture(), first);
  EXPECT_EQ(session.GetLoadsCount(), 2);
}

}  // namespace
