// Taking moves back: on every shipped level, after random scripts, the board after one more roll and
// an undo is the board before that roll; undoing goes back to the start and no further, is refused
// while a switch is under way, and leaves the level clock counting the time really played.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "game/board/tile_direction.h"
#include "game/flow/board_report.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/flow/level_session.h"
#include "game/flow/solver/board_state.h"
#include "game/flow/solver/search_session.h"
#include "game/flow/undo_controller.h"
#include "game/player/zimbor.h"
#include "tests/support/shipped_solutions.h"

namespace {

using game::board::TileDirection;
using game::flow::LevelSession;
using game::flow::UndoController;
using game::flow::solver::BoardStateReader;

constexpr TileDirection DIRECTIONS[] = {TileDirection::Left, TileDirection::Top, TileDirection::Right,
                                        TileDirection::Bottom};

// The whole board as the solver and the play command see it.
struct Snapshot {
  std::uint64_t stateHash = 0;
  std::string board;

  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(LevelSession& session) {
  BoardStateReader reader;
  reader.Bind(session.GetController());
  game::flow::solver::WaitForRest(session, reader, 5.0f);
  return {reader.Capture().GetHash(), game::flow::DescribeBoard(session.GetController()).dump()};
}

UndoController& UndoOf(LevelSession& session) {
  return *UndoController::instance(session.GetScene());
}

// Rolls in the first direction that moves Zimbor without ending the level; false when none does.
bool RollOnce(LevelSession& session, int first) {
  for (int i = 0; i < 4; ++i) {
    const std::size_t before = UndoOf(session).GetMoves().size();
    if (!session.PlayMove(DIRECTIONS[(first + i) % 4])) return false;
    if (session.IsLevelFinished()) return false;
    if (UndoOf(session).GetMoves().size() > before) return true;
  }
  return false;
}

TEST(UndoOnShippedLevels, OneMoreRollAndAnUndoGiveTheBoardBack) {
  const auto solutions = zimbor_tests::LoadShippedSolutions();
  ASSERT_FALSE(solutions.empty());
  std::mt19937 random(23);
  for (const auto& solution : solutions) {
    // A way along the solution, then random rolls, which lose levels as a new player does.
    for (int script = 0; script < 3; ++script) {
      const int along =
          std::uniform_int_distribution<int>(0, static_cast<int>(solution.moves.size()) - 1)(random);
      std::string moves = solution.moves.substr(0, static_cast<std::size_t>(along));
      const int wander = std::uniform_int_distribution<int>(0, 6)(random);
      for (int i = 0; i < wander; ++i) moves += "LTRB"[random() % 4];
      SCOPED_TRACE(solution.unitName + " after " + moves);

      LevelSession session;
      game::flow::solver::SilenceMusic(session);
      std::string error;
      ASSERT_TRUE(session.Load(solution.unitName, error)) << error;
      ASSERT_TRUE(game::flow::solver::PlayMovesAtRest(session, moves, error)) << error;
      if (session.IsLevelFinished()) continue;
      const Snapshot before = Take(session);
      const std::string rolled = UndoOf(session).GetMovesScript();
      if (!RollOnce(session, static_cast<int>(random() % 4))) continue;
      // The first lessons have no restart, and so no undo either.
      if (!session.GetController().GetCurrentLevelInfo()->showLevelRestartButton) {
        EXPECT_FALSE(UndoOf(session).CanUndo());
        continue;
      }
      ASSERT_TRUE(session.UndoMove(error)) << error;
      EXPECT_EQ(Take(session), before);
      EXPECT_EQ(UndoOf(session).GetMovesScript(), rolled);
    }
  }
}

constexpr const char* SWITCHES = R"(
level
legend S tile StartTile
legend o tile Tile
legend b tile ButtonTile buttonType=Toggle
legend w tile WireTile
legend E tile EndTile
layer 0
  S b o o E
  o w w o o
end
)";

TEST(UndoToTheStart, EveryRollComesOffUntilNoneIsLeft) {
  LevelSession session;
  session.AddLevelText("001", SWITCHES, "switches.level");
  std::string error;
  ASSERT_TRUE(session.Load("001", error)) << error;
  std::vector<Snapshot> boards{Take(session)};
  for (const char* move : {"R", "L", "R", "R"}) {
    ASSERT_TRUE(game::flow::solver::PlayMovesAtRest(session, move, error)) << error;
    boards.push_back(Take(session));
  }
  for (int back = 3; back >= 0; --back) {
    ASSERT_TRUE(session.UndoMove(error)) << error;
    EXPECT_EQ(Take(session), boards[static_cast<std::size_t>(back)]) << "undo back to move " << back;
  }
  EXPECT_FALSE(UndoOf(session).CanUndo());
  EXPECT_FALSE(session.UndoMove(error));
}

TEST(UndoRefused, WhileALevelSwitchIsAskedForOrUnderWay) {
  LevelSession session;
  session.AddLevelText("001", SWITCHES, "switches.level");
  std::string error;
  ASSERT_TRUE(session.Load("001", error)) << error;
  ASSERT_TRUE(game::flow::solver::PlayMovesAtRest(session, "RR", error)) << error;
  // Asked in the same frame as a restart: the restart wins and nothing is replayed over it.
  ASSERT_TRUE(UndoOf(session).Undo());
  session.GetController().RestartLevel(false);
  session.RunFrames(1);
  EXPECT_FALSE(UndoOf(session).IsUndoPending());
  EXPECT_TRUE(session.GetController().IsLevelLoadingInProgress());
  EXPECT_FALSE(UndoOf(session).CanUndo());
  EXPECT_FALSE(UndoOf(session).Undo());
  ASSERT_TRUE(session.RunUntil([&] { return !session.GetController().IsLevelLoadingInProgress(); }));
  EXPECT_EQ(UndoOf(session).GetMovesScript(), "");
}

TEST(UndoClock, TheLevelTimeGoesOnWithoutTheReplay) {
  LevelSession session;
  session.AddLevelText("001", SWITCHES, "switches.level");
  std::string error;
  ASSERT_TRUE(session.Load("001", error)) << error;
  ASSERT_TRUE(game::flow::solver::PlayMovesAtRest(session, "RLRLR", error)) << error;
  game::flow::GameController& controller = session.GetController();
  auto played = [&] {
    game::flow::LevelClock clock = controller.GetLevelClock();
    clock.AddRunningStretch(session.GetScene().GetClock().UnscaledTime());
    return clock.GetCurrentLevelTime();
  };
  const double before = played();
  ASSERT_GT(before, 1.0);
  ASSERT_TRUE(session.UndoMove(error)) << error;
  const double after = played();
  EXPECT_GE(after, before);
  // The replay of four rolls took simulated seconds of its own; none of them count.
  EXPECT_LT(after, before + 0.5);
}

}  // namespace
