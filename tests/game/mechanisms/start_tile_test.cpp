// The start tile holds Zimbor from the level set-up on: Zimbor stands on it, the tile counts Zimbor as
// present and refuses tools, until the first roll takes Zimbor away.
#include <gtest/gtest.h>

#include "game/mechanisms/start_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class StartTileTest : public PathTilesScenario {};

TEST_F(StartTileTest, HoldsZimborFromSetUpUntilTheFirstRoll) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile tileHeight=2
    legend S tile StartTile label=Start tileHeight=2
    layer 0
      o S o
    end
  )"));
  StartTile* start = Find<StartTile>("Start");
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->IsStartTile());
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), start);
  EXPECT_EQ(GetZimbor()->GetPosition(), start->GetZimborPosition());
  EXPECT_EQ(GetZimbor()->GetPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(start->GetZimborState(), board::Tile::ZimborState::Present);
  EXPECT_TRUE(start->IsTileBlocked());
  EXPECT_FALSE(start->CanToolEnter(1, false));

  Play("R");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(2, 0, 0));
  EXPECT_TRUE(start->IsZimborNotPresent());
  EXPECT_FALSE(start->IsTileBlocked());
}

}  // namespace
}  // namespace game::mechanisms::testing
