// Pushers: power shoves the whole row in front one cell on and the pusher re-arms, a row that ends at a
// taller tile is not pushed, Zimbor in the row is pushed and held meanwhile, and Zimbor's tool alone in
// the row is left to its tile and pushed away while he stays.
#include <string>

#include <gtest/gtest.h>

#include "game/board/tool.h"
#include "game/mechanisms/pusher_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class PusherTileTest : public PathTilesScenario {
 protected:
  std::size_t ToolsAt(int x, int z) { return TileAt(x, 0, z)->GetOwnedTools().size(); }
};

// Two tools in a row in front of the pusher, and `end` behind them; the button powers the pusher.
class PusherRowTest : public PusherTileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PusherRowTest, PushesTheRowIntoAFreeCellButNotIntoATallerTile) {
  const bool free = std::string(GetParam()) == "o";
  ASSERT_TRUE(Load(std::string(R"(
    legend o tile Tile
    legend H tile Tile tileHeight=2
    legend S tile StartTile
    legend B tile ButtonTile label=Press
    legend P tile PusherTile tileHeight=2 label=Pusher
    layer 0
      . )") + GetParam() +
                   R"(
      . o
      S o
      B P
    end
    tool Red at 1 1 1
    tool Blue at 1 1 2
    wire Press -> Pusher
  )"));
  PusherTile* pusher = Find<PusherTile>("Pusher");
  ASSERT_TRUE(pusher->IsReady());
  Play("B");
  RunSeconds(1.0f);
  EXPECT_EQ(ToolsAt(1, 1), free ? 0u : 1u);
  EXPECT_EQ(ToolsAt(1, 3), free ? 1u : 0u);
  EXPECT_TRUE(pusher->IsReady()) << "re-armed, or never discharged";
  EXPECT_EQ(pusher->pusherArm->transform.GetLocalPosition().z, 0.0f) << "the arm is back";
}

INSTANTIATE_TEST_SUITE_P(RowEnds, PusherRowTest, ::testing::Values("o", "H"));

TEST_F(PusherTileTest, PushesZimborAndHoldsHimMeanwhile) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend P tile PusherTile tileHeight=2 pushOnStart=true label=Pusher
    layer 0
      o
      S
      P
    end
  )"));
  RunUntil([this] { return Find<PusherTile>("Pusher")->IsPushing(); }, 2.0f);
  EXPECT_FALSE(GetZimbor()->CanMove());
  RunSeconds(1.0f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(0, 0, 2));
  EXPECT_EQ(GetZimbor()->GetTransform().GetPosition(), glm::vec3(0.0f, 1.0f, 2.0f));
  EXPECT_TRUE(GetZimbor()->CanMove());
}

TEST_F(PusherTileTest, ZimborsToolAloneInFrontIsLeftAndPushedAway) {
  // Zimbor takes the tool, then rolls onto the button with the tool landing in front of the pusher.
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend B tile ButtonTile label=Press
    legend P tile PusherTile tileHeight=2 label=Pusher
    layer 0
      S o o
      . B o
      . . P
    end
    tool Red at 2 1 2 label=Tool
    wire Press -> Pusher
  )"));
  Play("R");
  ASSERT_TRUE(GetZimbor()->HasTool());
  Play("B");
  RunSeconds(1.5f);
  EXPECT_FALSE(GetZimbor()->HasTool());
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(1, 0, 1)) << "Zimbor stays";
  EXPECT_EQ(ToolsAt(2, 2), 1u);
  EXPECT_EQ(FindTool("Tool")->GetTransform().GetPosition(), glm::vec3(2.0f, 1.0f, 2.0f));
  EXPECT_EQ(CountReported(Event::ToolGiven), 1);
}

}  // namespace
}  // namespace game::mechanisms::testing
