// The constructor as a player meets it: powered by a sticky button it builds one tool onto its output,
// stays dark at its limit however often the output is freed, builds again once its tool has been
// shredded, and waits for an output that is taken or at the wrong height.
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

// The output one row above the constructor: Zimbor presses the sticky button with "RR"; "LTR" then
// brings him beside the output, where he takes what lies on it, and "L" carries it off the cell.
struct OutputCase {
  const char* name;
  const char* fields;
  bool toolOnOutput;
  // Tools on the output once powered, and after Zimbor has taken one (-1: he does not try).
  int toolsWhenPowered;
  int toolsOnceTaken;
};

class ConstructorOutputTest : public PathTilesScenario, public ::testing::WithParamInterface<OutputCase> {
 protected:
  int ToolsOnOutput() const { return static_cast<int>(FindTile("Out")->GetOwnedTools().size()); }
};

TEST_P(ConstructorOutputTest, BuildsOnlyOntoAFreeOutputAtItsHeight) {
  const OutputCase& c = GetParam();
  ASSERT_TRUE(Load(std::string(R"(
    legend o tile Tile
    legend S tile StartTile
    legend b tile ButtonTile buttonType=Sticky
    legend O tile Tile label=Out
    legend C tile ConstructorTile label=Maker maxActiveTools=2 )") +
                   c.fields + R"(
    layer 0
      . o o O
      S o b C
    end
  )" + (c.toolOnOutput ? "tool Blue at 3 1 1\n" : "")));
  auto* maker = Find<ConstructorTile>("Maker");
  ASSERT_NE(maker, nullptr);
  Play("RR");
  RunSeconds(1.0f);
  EXPECT_EQ(ToolsOnOutput(), c.toolsWhenPowered);
  EXPECT_EQ(maker->GetActiveToolsCount(), c.toolsWhenPowered - (c.toolOnOutput ? 1 : 0));
  if (c.toolsOnceTaken < 0) return;
  Play("LTR");
  ASSERT_TRUE(GetZimbor()->HasTool());
  Play("L");
  RunSeconds(1.0f);
  EXPECT_EQ(ToolsOnOutput(), c.toolsOnceTaken) << "taking the tool away starts the next one";
  EXPECT_EQ(maker->GetActiveToolsCount(), c.toolOnOutput ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ConstructorOutputTest,
    ::testing::Values(
        // A tool already lying there: nothing until it is taken, then the constructor builds.
        OutputCase{"TakenOutputWaits", "", true, 1, 1},
        // A free output builds one, and a second once the first has been carried away.
        OutputCase{"FreeOutputBuildsAgainOnceTaken", "", false, 1, 1},
        // Raised by one: it builds on top of the lying tool, and never onto the bare tile below.
        OutputCase{"RaisedOutputBuildsOnTheStack", "constructorOutputTileLevel=1", true, 2, -1},
        OutputCase{"RaisedOutputOverTheBareTileWaits", "constructorOutputTileLevel=1", false, 0, -1}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::mechanisms::testing
