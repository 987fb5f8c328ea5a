// Volatile tiles: the fall starts the moment the last guest starts to leave (Zimbor's tool counting as
// a guest of its own), the fallen tile is an empty, invisible cell far below, and no way back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "game/board/tool.h"
#include "game/mechanisms/volatile_tile.h"
#include "tests/game/board/board_fixture.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class VolatileTileTest : public PathTilesScenario {};

TEST_F(VolatileTileTest, FallsWhenZimborStartsToLeaveAndLeavesAnEdgeBehind) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend V tile VolatileTile label=Bridge
    layer 0
      S V o
    end
  )"));
  VolatileTile* bridge = Find<VolatileTile>("Bridge");
  ASSERT_NE(bridge, nullptr);
  bridge->GetObject().AddBehaviour<engine::render::MeshRenderer>();
  bridge->fx = &bridge->GetObject().AddBehaviour<engine::render::ParticleEmitter>();
  bridge->fx->Stop();

  Play("R");
  EXPECT_FALSE(bridge->HasFallen()) << "arriving does not start the fall";
  Move(board::TileDirection::Right);
  EXPECT_TRUE(bridge->HasFallen()) << "the fall starts with the roll that leaves it";
  EXPECT_EQ(CountReported(Event::FallingVolatile), 1);
  EXPECT_EQ(CountPlayed(volatileSfx, Channel::Tiles), 1);
  EXPECT_TRUE(bridge->fx->IsPlaying());
  EXPECT_FALSE(bridge->CanZimborEnter(false));

  RunSeconds(1.5f);
  // Three level offsets below where it stood, invisible, out of the hide animation.
  EXPECT_EQ(bridge->GetPosition(), glm::vec3(1.0f, -3.0f * Controller().levelOffset, 0.0f));
  EXPECT_EQ(bridge->GetObject().GetBehaviour<engine::render::MeshRenderer>(), nullptr);
  EXPECT_TRUE(bridge->IsEmptyTile());
  EXPECT_FALSE(bridge->ShouldBeAnimatedOnEnd());

  Play("L");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(2, 0, 0)) << "no way back";
  EXPECT_EQ(CountReported(Event::TriedJumpOffTheEdge), 1);
  EXPECT_EQ(CountReported(Event::FallingVolatile), 1);
}

TEST_F(VolatileTileTest, TheToolsTileFallsWhenZimborCarriesTheToolAway) {
  // Zimbor takes the tool lying on the volatile tile and rolls sideways: the tile falls as the tool
  // leaves it, while the tile Zimbor left is a plain one.
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend W tile VolatileTile label=ToolTile
    layer 0
      S o W
      . o o
    end
    tool Red at 2 1 1
  )"));
  VolatileTile* toolTile = Find<VolatileTile>("ToolTile");
  ASSERT_NE(toolTile, nullptr);
  Play("R");
  ASSERT_TRUE(GetZimbor()->HasTool());
  EXPECT_FALSE(toolTile->HasFallen()) << "Zimbor's tool still rests on it";
  Play("B");
  EXPECT_TRUE(toolTile->HasFallen());
  EXPECT_EQ(GetZimbor()->GetTileBelowTool(), TileAt(2, 0, 0));
}

// The tile alone, driven through its guest notifications in the order Zimbor's moves send them.
class VolatileGuestOrder : public board::testing::BoardFixture {
 protected:
  VolatileTile& AddVolatile() {
    engine::scene::Object& object = unit.CreateObject("Volatile");
    VolatileTile& tile = object.AddBehaviour<VolatileTile>();
    board::AttachTileCollider(tile);
    return tile;
  }
};

TEST_F(VolatileGuestOrder, ZimborStandingOnItsToolLeavesBeforeTheTool) {
  VolatileTile& tile = AddVolatile();
  board::Tool& tool = AddTool(glm::vec3(0.0f, 1.0f, 0.0f));
  tile.ZimborWillEnter();
  tile.ZimborEntered();
  tile.ZimborToolEntered(tool);

  tile.ZimborWillLeave();
  EXPECT_FALSE(tile.HasFallen()) << "the tool under Zimbor is still a guest";
  tile.ToolWillLeave();
  EXPECT_TRUE(tile.HasFallen());
}

TEST_F(VolatileGuestOrder, AnOwnedToolThatStaysKeepsItUp) {
  VolatileTile& tile = AddVolatile();
  StackTools(tile, 1);
  tile.ZimborWillEnter();
  tile.ZimborEntered();
  tile.ZimborWillLeave();
  tile.ZimborLeft(true);
  EXPECT_FALSE(tile.HasFallen());

  // Once that tool goes too, nothing holds it.
  tile.ToolWillLeave();
  EXPECT_TRUE(tile.HasFallen());
}

}  // namespace
}  // namespace game::mechanisms::testing
