// Conveyors: a belt slides its guests one cell on once they have arrived and the way is clear, guests
// that come straight off a belt glide on at full speed, a side tool that cannot follow Zimbor is left
// behind, an occupied output holds the belt until it is free, and a powered belt runs only with power.
#include <gtest/gtest.h>

#include "game/board/tool.h"
#include "game/mechanisms/conveyor_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class ConveyorTileTest : public PathTilesScenario {
 protected:
  bool AnyConveying() {
    for (board::Tile* tile : Tiles()) {
      if (auto* belt = dynamic_cast<ConveyorTile*>(tile); belt && belt->IsConveying()) return true;
    }
    return false;
  }
  void RunUntilBeltsStop() {
    ASSERT_TRUE(RunUntil([this] { return !AnyConveying(); }, 10.0f));
  }
};

TEST_F(ConveyorTileTest, CarriesZimborOneCellAndHoldsHimMeanwhile) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend C tile ConveyorTile label=Belt
    layer 0
      S C o
    end
  )"));
  Play("R");
  ConveyorTile* belt = Find<ConveyorTile>("Belt");
  ASSERT_TRUE(belt->IsConveying()) << "Zimbor's arrival starts the belt";
  EXPECT_FALSE(GetZimbor()->CanMove());
  EXPECT_EQ(CountReported(Event::ConveyingZimbor), 1);
  RunUntilBeltsStop();
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(2, 0, 0));
  EXPECT_EQ(GetZimbor()->GetTransform().GetPosition(), TileAt(2, 0, 0)->GetZimborPosition());
  EXPECT_TRUE(GetZimbor()->CanMove());
  EXPECT_TRUE(belt->IsGuestNotPresent());
}

TEST_F(ConveyorTileTest, AChainKeepsItsSpeedAndLeavesASideToolAtAFence) {
  // Zimbor takes the tool ahead, rolls sideways onto the first belt with the tool beside him on the
  // row above, and rides two belts. The tool slides along over the first; over the second its next
  // cell is fenced on the side it would come from, so it stays and Zimbor rides on alone.
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend C tile ConveyorTile
    legend F tile Tile fenceDirections=L
    layer 0
      . o o o F
      . o C C o
      . S . . .
    end
    tool Red at 1 1 2 label=Tool
  )"));
  Play("T");
  ASSERT_TRUE(GetZimbor()->HasTool());
  Play("R");
  const float start = static_cast<float>(scene.GetClock().Time());
  RunUntilBeltsStop();
  const float ride = static_cast<float>(scene.GetClock().Time()) - start;
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(4, 0, 1));
  EXPECT_FALSE(GetZimbor()->HasTool()) << "the tool could not pass the fence";
  board::Tool* tool = FindTool("Tool");
  ASSERT_EQ(TileAt(3, 0, 2)->GetOwnedTools().size(), 1u);
  EXPECT_EQ(TileAt(3, 0, 2)->GetOwnedTools()[0], tool);
  EXPECT_EQ(tool->GetTransform().GetPosition(), glm::vec3(3.0f, 1.0f, 2.0f));
  EXPECT_EQ(CountReported(Event::ToolGiven), 1);
  // From rest at two thirds of the speed, then straight on at full speed: 1.05 s + 0.7 s.
  EXPECT_LT(ride, 1.05f + 0.7f + 0.25f) << "the second belt did not keep the speed";
  EXPECT_GT(ride, 1.05f + 0.7f - 0.1f);
}

TEST_F(ConveyorTileTest, AnOccupiedOutputHoldsTheBeltUntilItIsFree) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend C tile ConveyorTile label=Belt
    layer 0
      . o
      C S
    end
    tool Blue at 0 1 0
  )"));
  RunSeconds(1.0f);
  EXPECT_EQ(TileAt(0, 0, 0)->GetOwnedTools().size(), 1u) << "Zimbor stands on the output";
  Play("T");
  RunUntilBeltsStop();
  EXPECT_EQ(TileAt(1, 0, 0)->GetOwnedTools().size(), 1u) << "the tool went on once the output was free";
  EXPECT_EQ(CountReported(Event::ConveyingTool), 1);
}

TEST_F(ConveyorTileTest, APoweredBeltRunsOnlyWithPowerAndPassesItAlong) {
  // The button powers the first belt, which powers the second: a tool on the second slides off.
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend B tile ButtonTile
    legend C tile ConveyorTile canBeActivated=true rot=1
    layer 0
      . . o
      S B C
      . . C
      . . o
    end
    tool Red at 2 1 1
  )"));
  RunSeconds(1.0f);
  EXPECT_EQ(TileAt(2, 0, 1)->GetOwnedTools().size(), 1u) << "without power the belt stands";
  Play("R");
  RunSeconds(0.5f);
  RunUntilBeltsStop();
  EXPECT_EQ(TileAt(2, 0, 0)->GetOwnedTools().size(), 1u) << "the power reached the second belt";
}

}  // namespace
}  // namespace game::mechanisms::testing
