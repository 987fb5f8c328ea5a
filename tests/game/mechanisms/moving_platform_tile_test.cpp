// Moving platforms: a ride along the marked path takes a step's time per marker, eased over the whole
// trip, and back again; while it travels it has no neighbours; power with moveOnActivation sends it
// out and, cut mid-trip, brings it back; and a level switch asked for during a trip waits for the step
// under way and never leaves Zimbor between cells.
#include <gtest/gtest.h>

#include "game/mechanisms/moving_platform_path_tile.h"
#include "game/mechanisms/moving_platform_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class MovingPlatformTileTest : public PathTilesScenario {
 protected:
  MovingPlatformTile* Platform() { return Find<MovingPlatformTile>("Platform"); }
  void RunUntilPlatformRests() {
    ASSERT_TRUE(RunUntil([this] { return !Platform()->IsTravelling(); }, 10.0f));
  }
};

constexpr const char* THREE_MARKERS = R"(
  legend S tile StartTile
  legend o tile Tile
  legend P tile MovingPlatformTile label=Platform
  legend p tile MovingPlatformPathTile
  layer 0
    S P p p p o
  end
)";

TEST_F(MovingPlatformTileTest, RidesAlongThePathAndBackWithoutNeighboursOnTheWay) {
  ASSERT_TRUE(Load(THREE_MARKERS));
  ASSERT_EQ(Platform()->GetPathLength(), 3);
  Play("R");
  ASSERT_TRUE(Platform()->IsTravelling());
  EXPECT_EQ(CountReported(Event::MovingPlatformUsed), 1);
  EXPECT_EQ(TileAt(0, 0, 0)->GetNeighbor(board::TileDirection::Right), nullptr) << "the start let go of it";
  EXPECT_EQ(Platform()->GetNeighbor(board::TileDirection::Left), nullptr);
  const double start = scene.GetClock().Time();
  RunUntilPlatformRests();
  EXPECT_NEAR(scene.GetClock().Time() - start, 1.5, 0.1) << "three steps of 0.5 s";
  EXPECT_EQ(Platform()->GetPosition(), glm::vec3(4.0f, 0.0f, 0.0f));
  EXPECT_EQ(GetZimbor()->GetTransform().GetPosition(), glm::vec3(4.0f, 1.0f, 0.0f));
  EXPECT_EQ(TileAt(5, 0, 0)->GetNeighbor(board::TileDirection::Left), Platform()) << "the far end took it";

  Play("RL");
  RunUntilPlatformRests();
  EXPECT_EQ(Platform()->GetPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), Platform());
  Play("L");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(0, 0, 0)) << "linked to the start again";
}

TEST_F(MovingPlatformTileTest, PowerSendsItOutAndPowerCutMidTripBringsItBack) {
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    legend o tile Tile
    legend B tile ButtonTile label=Press
    legend P tile MovingPlatformTile label=Platform canBeActivated=true
    legend p tile MovingPlatformPathTile
    layer 0
      S B o
      . . .
      o P p p p
    end
    wire Press -> Platform
  )"));
  Play("R");
  RunSeconds(0.6f);
  ASSERT_TRUE(Platform()->IsTravelling());
  EXPECT_TRUE(Platform()->IsLit());
  EXPECT_FALSE(Platform()->IsAtStartOrHeadingThere());
  Play("R");
  RunUntilPlatformRests();
  EXPECT_TRUE(Platform()->IsAtStartOrHeadingThere()) << "the cut turned it back";
  EXPECT_EQ(Platform()->GetPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_FALSE(Platform()->IsLit());
  EXPECT_EQ(CountReported(Event::MovingPlatformUsed), 0);
}

TEST_F(MovingPlatformTileTest, ALevelSwitchDuringATripWaitsForTheStepUnderWay) {
  ASSERT_TRUE(Load(THREE_MARKERS));
  Play("R");
  RunSeconds(0.3f);
  ASSERT_TRUE(Platform()->IsTravelling());
  const int shown = LevelShownCount();
  Controller().RestartLevel(false);
  ASSERT_TRUE(RunUntil([&] { return LevelShownCount() > shown; }, 10.0f)) << "the switch never ended";
  ASSERT_NE(GetZimbor(), nullptr);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(0, 0, 0));
  EXPECT_FALSE(Platform()->IsTravelling());
}

}  // namespace
}  // namespace game::mechanisms::testing
