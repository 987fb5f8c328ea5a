// Arrow tiles: lit by Zimbor's move count, handing the lesson on to the next arrow when the shown roll
// is made, sounding on every correct roll while lit, and all going dark for good after a deviation.
#include <string>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/mechanisms/arrow_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

using board::TileDirection;

class ArrowTileTest : public PathTilesScenario {
 protected:
  // "_Activity" of the arrow shape: 0 dark, 1 lit.
  static float ActivityOf(const ArrowTile& arrow) {
    const auto* renderer = arrow.arrowPart->GetBehaviour<engine::render::MeshRenderer>();
    return renderer->GetSharedMaterial()->GetFloat("_Activity");
  }
};

// A is lit for roll 0 and points Right (a quarter turn), B is lit for roll 1 and points Top.
constexpr const char* TWO_ARROWS = R"(
  legend o tile Tile
  legend S tile StartTile
  layer 0
    o o o
    S . o
  end
  tile ArrowTile at 1 0 0 rot=1 label=A
  tile ArrowTile at 2 0 1 label=B arrowMinIndex=1 arrowMaxIndex=1
)";

TEST_F(ArrowTileTest, FollowingTheLitArrowHandsTheLessonOn) {
  ASSERT_TRUE(Load(TWO_ARROWS));
  ArrowTile* a = Find<ArrowTile>("A");
  ArrowTile* b = Find<ArrowTile>("B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetArrowDirection(), TileDirection::Right);
  EXPECT_TRUE(a->IsLit());
  EXPECT_FALSE(b->IsLit());
  EXPECT_FLOAT_EQ(ActivityOf(*a), 1.0f);

  Play("R");
  RunSeconds(0.5f);
  EXPECT_FALSE(a->IsLit());
  EXPECT_TRUE(b->IsLit());
  EXPECT_FLOAT_EQ(ActivityOf(*a), 0.0f);
  EXPECT_FLOAT_EQ(ActivityOf(*b), 1.0f);
  EXPECT_EQ(CountPlayed(b->activatedSfx, Channel::Tiles), 1);
  EXPECT_EQ(CountPlayed(a->activatedSfx), 0) << "A was lit from the start, without a sound";
  EXPECT_TRUE(a->IsEnabled());
  EXPECT_TRUE(b->IsEnabled());
}

TEST_F(ArrowTileTest, ADeviatingRollSwitchesEveryArrowOffForGood) {
  ASSERT_TRUE(Load(TWO_ARROWS));
  ArrowTile* a = Find<ArrowTile>("A");
  ArrowTile* b = Find<ArrowTile>("B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);

  Play("T");
  EXPECT_FALSE(a->IsLit());
  EXPECT_FALSE(b->IsLit());
  EXPECT_FALSE(a->IsEnabled());
  EXPECT_FALSE(b->IsEnabled());

  // Back to the start and along the shown way: nothing lights again.
  Play("BRT");
  RunSeconds(0.5f);
  EXPECT_FALSE(a->IsLit());
  EXPECT_FALSE(b->IsLit());
  EXPECT_EQ(CountPlayed(a->activatedSfx) + CountPlayed(b->activatedSfx), 0);
}

TEST_F(ArrowTileTest, AnArrowLitForSeveralRollsSoundsOnEachCorrectOne) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    layer 0
      S o o o o
    end
    tile ArrowTile at 5 0 0 rot=1 label=C arrowMinIndex=1 arrowMaxIndex=3
  )"));
  ArrowTile* c = Find<ArrowTile>("C");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->IsLit());

  // Roll 0 lights it, rolls 1 and 2 keep it lit, roll 3 ends its range.
  const int expectedSounds[] = {1, 2, 3, 3};
  const bool expectedLit[] = {true, true, true, false};
  for (int roll = 0; roll < 4; ++roll) {
    Play("R");
    EXPECT_EQ(c->IsLit(), expectedLit[roll]) << "after roll " << roll;
    EXPECT_EQ(CountPlayed(c->activatedSfx, Channel::Tiles), expectedSounds[roll]) << "after roll " << roll;
  }
  EXPECT_TRUE(c->IsEnabled());
  EXPECT_EQ(c->movesCount, 4);
}

}  // namespace
}  // namespace game::mechanisms::testing
