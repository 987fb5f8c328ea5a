// Puzzle tiles: a part drops each time the last guest starts to leave, an emptied tile refuses Zimbor
// but not a tool, and a group's transmitter lights and powers its outputs for good once the whole
// group has crumbled.
#include <gtest/gtest.h>

#include "game/board/tool.h"
#include "game/mechanisms/puzzle_tile.h"
#include "game/mechanisms/puzzle_transmitter_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "tests/game/board/board_fixture.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class PuzzleTileTest : public PathTilesScenario {};

TEST_F(PuzzleTileTest, TwoPartsCarryZimborTwiceThenTheTileIsAnEmptyPit) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend P tile PuzzleTile partsCount=2 label=Puzzle
    layer 0
      S P o
    end
  )"));
  PuzzleTile* puzzle = Find<PuzzleTile>("Puzzle");
  ASSERT_NE(puzzle, nullptr);
  ASSERT_EQ(puzzle->GetPartsLeft(), 2);
  Play("RR");
  EXPECT_EQ(puzzle->GetPartsLeft(), 1) << "a part drops as Zimbor rolls off";
  Play("LL");
  EXPECT_EQ(puzzle->GetPartsLeft(), 0);
  EXPECT_TRUE(puzzle->IsEmptyTile());
  EXPECT_FALSE(puzzle->CanZimborEnter(false));
  Play("R");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(0, 0, 0)) << "the empty pit refuses Zimbor";
  RunSeconds(1.5f);
  // The fallen parts are gone from the scene, not only from the list.
  EXPECT_EQ(puzzle->GetObject().transform.GetChildren().size(), 1u) << "only the core is left";
}

TEST_F(PuzzleTileTest, TheTransmitterLightsOnceTheWholeGroupHasCrumbledAndPowersForGood) {
  // Three puzzle tiles in a row lead to the transmitter, a wire beyond it shows its power.
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    legend P tile PuzzleTile
    legend X tile PuzzleTransmitterTile label=Heart
    legend w tile WireTile label=Wire
    legend o tile Tile
    layer 0
      S P P P X w o
    end
  )"));
  auto* heart = Find<PuzzleTransmitterTile>("Heart");
  auto* wire = Find<WireTile>("Wire");
  ASSERT_NE(heart, nullptr);
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(heart->GetGroupSize(), 3);
  Play("RRR");
  EXPECT_EQ(heart->GetActivePuzzlesCount(), 1) << "Zimbor still stands on the third";
  RunSeconds(0.5f);
  EXPECT_FALSE(heart->IsLit());
  EXPECT_FALSE(wire->IsLit());

  // The last part falls as Zimbor rolls onto the transmitter and on along its wire.
  Play("RRR");
  RunSeconds(1.0f);
  EXPECT_EQ(heart->GetActivePuzzlesCount(), 0);
  EXPECT_TRUE(heart->IsLit());
  EXPECT_TRUE(heart->IsPermanentlyActive() || wire->IsPermanentlyActive());
  EXPECT_TRUE(wire->IsLit());
  Play("L");
  RunSeconds(1.0f);
  EXPECT_TRUE(wire->IsLit()) << "the power stays once the group has gone";
}

TEST_F(PuzzleTileTest, TheLastPartFallingAsZimborStepsOntoTheTransmittersWireLightsItUnderHim) {
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    legend P tile PuzzleTile
    legend X tile PuzzleTransmitterTile label=Heart
    legend w tile WireTile label=Wire
    legend o tile Tile
    layer 0
      S P X o
      . P w o
    end
  )"));
  auto* heart = Find<PuzzleTransmitterTile>("Heart");
  auto* wire = Find<WireTile>("Wire");
  ASSERT_EQ(heart->GetGroupSize(), 2);
  Play("RBR");
  RunSeconds(1.0f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), wire);
  EXPECT_TRUE(heart->IsLit());
  EXPECT_TRUE(wire->IsLit()) << "powered with Zimbor on it";
  Play("R");
  RunSeconds(0.5f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(3, 0, 0)) << "and he walks on";
  EXPECT_TRUE(wire->IsLit());
}

// The tile alone, driven through its guest notifications in the order moves send them.
class PuzzleGuestOrder : public board::testing::BoardFixture {
 protected:
  PuzzleTile& AddPuzzle(int partsCount) {
    PuzzleTile& tile = unit.CreateObject("Puzzle").AddBehaviour<PuzzleTile>();
    tile.partsCount = partsCount;
    board::AttachTileCollider(tile);
    tile.PreSetup();
    tile.Setup();
    return tile;
  }
};

TEST_F(PuzzleGuestOrder, AToolThatStaysKeepsThePartAndTheLastToLeaveDropsIt) {
  PuzzleTile& tile = AddPuzzle(2);
  StackTools(tile, 1);
  tile.ZimborWillEnter();
  tile.ZimborEntered();
  tile.ZimborWillLeave();
  tile.ZimborLeft(true);
  EXPECT_EQ(tile.GetPartsLeft(), 2) << "the tool is still a guest";
  tile.ToolWillLeave();
  tile.ToolsLeft(true);
  EXPECT_EQ(tile.GetPartsLeft(), 1);
}

TEST_F(PuzzleGuestOrder, AnEmptiedTileRefusesZimborButTakesATool) {
  PuzzleTile& tile = AddPuzzle(1);
  tile.ZimborWillEnter();
  tile.ZimborEntered();
  tile.ZimborWillLeave();
  tile.ZimborLeft(true);
  ASSERT_TRUE(tile.IsEmptyTile());
  EXPECT_FALSE(tile.CanZimborEnter(false));
  EXPECT_TRUE(tile.CanToolEnter(1, false));
  EXPECT_EQ(tile.GetSolverState(), 0);
}

}  // namespace
}  // namespace game::mechanisms::testing
