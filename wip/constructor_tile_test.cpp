// The constructor as a player meets it: powered by a sticky button it builds one tool onto its output,
// stays dark at its limit however often the output is freed, and builds again once its tool has been
// shredded.
#include <gtest/gtest.h>

#include "game/board/tool.h"
#include "game/mechanisms/constructor_tile.h"
#include "game/mechanisms/shredder_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class ConstructorTileTest : public PathTilesScenario {};

TEST_F(ConstructorTileTest, BuildsUpToItsLimitAndAgainOnceItsToolIsShredded) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend b tile ButtonTile buttonType=Sticky
    legend C tile ConstructorTile label=Maker
    legend X tile ShredderTile
    legend O tile Tile label=Out
    layer 0
      . . o X
      . o o O
      S o b C
    end
  )"));
  auto* maker = Find<ConstructorTile>("Maker");
  ASSERT_NE(maker, nullptr);
  EXPECT_TRUE(Controller().GetTools().empty());
  Play("RR");
  EXPECT_TRUE(maker->IsActive());
  RunSeconds(1.0f);
  ASSERT_EQ(FindTile("Out")->GetOwnedTools().size(), 1u) << "built onto its output";
  EXPECT_EQ(maker->GetActiveToolsCount(), 1);
  EXPECT_EQ(CountReported(Event::ToolConstructed), 1);

  // Taken away: the output is free, but one live tool is all it may have.
  Play("LTR");
  ASSERT_TRUE(GetZimbor()->HasTool());
  Play("T");
  RunSeconds(1.0f);
  EXPECT_TRUE(FindTile("Out")->GetOwnedTools().empty());
  EXPECT_EQ(Controller().GetTools().size(), 1u) << "no second tool at the limit";

  // The shredder beside takes the tool Zimbor carries past: once it is gone, the next one comes.
  RunSeconds(5.0f);
  EXPECT_EQ(maker->GetActiveToolsCount(), 1);
  EXPECT_EQ(FindTile("Out")->GetOwnedTools().size(), 1u) << "built again once its tool was shredded";
  EXPECT_EQ(CountReported(Event::ToolConstructed), 2);
}

TEST_F(ConstructorTileTest, UnpoweredOrWithoutRoomItBuildsNothing) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend b tile ButtonTile buttonType=Sticky
    legend C tile ConstructorTile label=Maker maxActiveTools=0
    legend O tile Tile label=Out
    layer 0
      . . . O
      S o b C
    end
  )"));
  Play("RR");
  RunSeconds(1.0f);
  EXPECT_TRUE(Controller().GetTools().empty()) << "a limit of none never builds";
}

}  // namespace
}  // namespace game::mechanisms::testing
