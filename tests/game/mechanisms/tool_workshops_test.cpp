// The tool workshops as a player meets them: Zimbor lays the tool he carries beside him onto a shelf,
// a shredder or a colour converter by rolling sideways past it.
#include <gtest/gtest.h>

#include "game/board/tool.h"
#include "game/mechanisms/shredder_tile.h"
#include "game/mechanisms/tool_color_converter_tile.h"
#include "game/mechanisms/tool_shelf_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class ToolWorkshopsTest : public PathTilesScenario {
 protected:
  // Zimbor takes the red tool on his right with "R"; "B" then carries it sideways onto the workshop W.
  // Rows below the two of the workshop come after them in the file (lower z).
  bool LoadWithWorkshop(const std::string& workshop, int extraRowsCount = 0, const std::string& extra = "") {
    std::string rows = "  S o o\n  . o W\n";
    for (int i = 0; i < extraRowsCount; ++i) rows += "  . o w\n";
    topZ = 1 + extraRowsCount;
    return Load(
        "legend o tile Tile\nlegend S tile StartTile\nlegend w tile WireTile label=Wire\nlegend W tile " +
        workshop + " label=Workshop\n" + extra + "layer 0\n" + rows + "end\ntool Red at 2 1 " +
        std::to_string(topZ) + "\n");
  }
  int topZ = 1;
  board::Tool* OnlyTool() const {
    auto tools = Controller().GetTools();
    return tools.size() == 1 ? tools.front() : nullptr;
  }
};

TEST_F(ToolWorkshopsTest, TheShelfTakesTheToolZimborLaysBesideHimAndNoSecondOne) {
  ASSERT_TRUE(LoadWithWorkshop("ToolShelfTile", 1, "legend b tool Blue\n"));
  auto* shelf = Find<ToolShelfTile>("Workshop");
  ASSERT_NE(shelf, nullptr);
  Play("RB");
  EXPECT_FALSE(GetZimbor()->HasTool()) << "the shelf has taken it";
  EXPECT_EQ(shelf->GetOwnedTools().size(), 1u);
  EXPECT_EQ(CountReported(Event::ToolPutOnShelf), 1);
  EXPECT_FALSE(shelf->CanToolEnter(1, false)) << "one tool deep";
  // Rolling back up does not take the tool off the shelf: Zimbor never held it there.
  Play("T");
  EXPECT_FALSE(GetZimbor()->HasTool());
  EXPECT_EQ(shelf->GetOwnedTools().size(), 1u);
}

TEST_F(ToolWorkshopsTest, ZimborStandingOnTheShelfKeepsHisTool) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend H tile ToolShelfTile label=Workshop
    layer 0
      S o o H o
    end
    tool Red at 2 1 0
  )"));
  auto* shelf = Find<ToolShelfTile>("Workshop");
  // The tool taken in front, then over it: Zimbor stands on his tool on the shelf, and keeps it.
  Play("RR");
  ASSERT_TRUE(GetZimbor()->HasTool());
  EXPECT_EQ(CountReported(Event::ToolPutOnShelf), 0);
  EXPECT_TRUE(shelf->GetOwnedTools().empty());
}

TEST_F(ToolWorkshopsTest, TheShredderGrindsTheToolAwayPoweringItsWireMeanwhile) {
  ASSERT_TRUE(LoadWithWorkshop("ShredderTile", 1));
  auto* shredder = Find<ShredderTile>("Workshop");
  auto* wire = Find<WireTile>("Wire");
  ASSERT_NE(shredder, nullptr);
  ASSERT_NE(wire, nullptr);
  EXPECT_FALSE(shredder->CanZimborEnter(false));
  Play("RB");
  EXPECT_FALSE(GetZimbor()->HasTool());
  EXPECT_TRUE(shredder->IsWorking());
  EXPECT_EQ(CountReported(Event::ShreddingTool), 1);
  EXPECT_FALSE(shredder->CanToolEnter(1, true)) << "one tool at a time";
  RunSeconds(2.0f);
  EXPECT_TRUE(wire->IsLit()) << "its neighbours are powered while it grinds";
  ASSERT_NE(OnlyTool(), nullptr);
  EXPECT_LT(OnlyTool()->GetTransform().GetLocalScale().x, 1.0f);

  RunSeconds(2.5f);
  EXPECT_FALSE(shredder->IsWorking());
  EXPECT_TRUE(Controller().GetTools().empty()) << "the tool is gone";
  EXPECT_FALSE(wire->IsLit());
  EXPECT_TRUE(shredder->CanToolEnter(1, false));
  EXPECT_FALSE(shredder->CanToolEnter(2, false)) << "never a stack";
}

TEST_F(ToolWorkshopsTest, TheConverterTurnsALaidToolBlueAndBackWithItsMark) {
  ASSERT_TRUE(LoadWithWorkshop("ToolColorConverterTile"));
  auto* converter = Find<ToolColorConverterTile>("Workshop");
  ASSERT_NE(converter, nullptr);
  board::Tool* tool = OnlyTool();
  ASSERT_NE(tool, nullptr);
  Play("RB");
  EXPECT_FALSE(GetZimbor()->HasTool()) << "the converter has taken it";
  EXPECT_TRUE(converter->IsWorking());
  EXPECT_FALSE(converter->HasToolToGive());
  RunSeconds(1.0f);
  EXPECT_FALSE(converter->IsWorking());
  EXPECT_EQ(tool->toolColor, board::ToolColor::Blue);
  EXPECT_EQ(tool->GetTransform().GetLocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(tool->GetTransform().GetPosition(), converter->GetPosition() + glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(CountReported(Event::ToolColorConversionStarted), 1);
  EXPECT_EQ(CountReported(Event::ToolColorConversionFinished), 1);
  EXPECT_FALSE(converter->CanToolEnter(1, false)) << "one tool deep";
}

TEST_F(ToolWorkshopsTest, ZimborStandingOnHisToolOnTheConverterChangesNothing) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend C tile ToolColorConverterTile label=Workshop
    layer 0
      S o C
    end
    tool Red at 1 1 0
  )"));
  // Onto the tool, then over the top with it onto the converter: Zimbor stands on it there.
  Play("RR");
  auto* converter = Find<ToolColorConverterTile>("Workshop");
  ASSERT_NE(converter, nullptr);
  RunSeconds(1.0f);
  EXPECT_EQ(CountReported(Event::ToolColorConversionStarted), 0);
  ASSERT_NE(OnlyTool(), nullptr);
  EXPECT_EQ(OnlyTool()->toolColor, board::ToolColor::Red);
}

TEST_F(ToolWorkshopsTest, AFullShelfRefusesTheSecondToolWhichStaysWhereItRested) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend H tile ToolShelfTile label=Workshop
    layer 0
      S o o
      . o H
    end
    tool Red at 2 1 1
    tool Blue at 2 1 0
  )"));
  // The full shelf refuses the red tool: Zimbor rolls on and leaves it on the tile it rested on.
  Play("RB");
  EXPECT_FALSE(GetZimbor()->HasTool());
  ASSERT_EQ(TileAt(2, 0, 1)->GetOwnedTools().size(), 1u);
  EXPECT_EQ(TileAt(2, 0, 1)->GetOwnedTools().front()->toolColor, board::ToolColor::Red);
  ASSERT_EQ(FindTile("Workshop")->GetOwnedTools().size(), 1u);
  EXPECT_EQ(FindTile("Workshop")->GetOwnedTools().front()->toolColor, board::ToolColor::Blue);
  EXPECT_EQ(CountReported(Event::ToolPutOnShelf), 0);
}

TEST_F(ToolWorkshopsTest, AStackOnABeltStopsAtTheConverterUnchanged) {
  // One tool at a time: a stack of two would leave its upper tool floating over the shrinking one.
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend C tile ConveyorTile label=Belt
    legend V tile ToolColorConverterTile label=Workshop
    layer 0
      S o o
      C V o
    end
    tool Red at 0 1 0
    tool Blue at 0 2 0
  )"));
  RunSeconds(2.0f);
  EXPECT_EQ(FindTile("Belt")->GetOwnedTools().size(), 2u) << "the belt holds the stack back";
  EXPECT_TRUE(FindTile("Workshop")->GetOwnedTools().empty());
  EXPECT_EQ(CountReported(Event::ToolColorConversionStarted), 0);
  int red = 0;
  for (const board::Tool* tool : Controller().GetTools()) red += tool->toolColor == board::ToolColor::Red;
  EXPECT_EQ(red, 1) << "both tools keep their colours";
}

}  // namespace
}  // namespace game::mechanisms::testing
