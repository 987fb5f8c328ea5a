// Gaps: filled by a tool Zimbor stands up onto, or by a tool that arrives on its own; refusing Zimbor
// and rolling pairs while open; crossable once filled; carrying the filler tool in the hide animation.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/particles.h"
#include "engine/scene/transform.h"
#include "game/board/tool.h"
#include "game/mechanisms/gap_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

using board::TileDirection;

class GapTileTest : public PathTilesScenario {};

// The tool lies right of the cell Zimbor reaches first, the gap right of the tool.
constexpr const char* FILL_BY_STANDING_UP = R"(
  legend o tile Tile
  legend S tile StartTile
  legend G tile GapTile label=Gap
  legend E tile EndTile
  layer 0
    S o o G o E
  end
  tool Red at 2 1 0 label=Key
)";

TEST_F(GapTileTest, ZimborStandingUpOntoItsToolFillsTheGapAndCrossesIt) {
  ASSERT_TRUE(Load(FILL_BY_STANDING_UP));
  GapTile* gap = Find<GapTile>("Gap");
  board::Tool* key = FindTool("Key");
  ASSERT_NE(gap, nullptr);
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(gap->IsEmptyTile());
  gap->fx = &gap->GetObject().AddBehaviour<engine::render::ParticleEmitter>();
  ASSERT_TRUE(gap->fx->IsPlaying()) << "the open gap's effect plays from the start";

  // Take the tool at the right side, then roll towards it: the pair stands up over the gap.
  Play("R");
  ASSERT_EQ(GetZimbor()->GetTool(), key);
  Move(TileDirection::Right);
  ASSERT_TRUE(RunUntil([&] { return gap->IsFilling(); }, 2.0f));
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), gap);
  EXPECT_FALSE(GetZimbor()->HasTool()) << "the gap takes the tool from Zimbor";
  EXPECT_FALSE(GetZimbor()->CanMove()) << "no move while the tool sinks";
  EXPECT_EQ(gap->GetFillerTool(), key);
  EXPECT_FALSE(key->ShouldBeAnimatedOnUnload());
  EXPECT_TRUE(key->GetActivityToggler()->IsSecondActive()) << "the filler glows";
  EXPECT_EQ(CountReported(Event::GapFilled), 1);
  EXPECT_EQ(CountPlayed(gapSfx, Channel::Tiles), 1);
  EXPECT_FALSE(gap->fx->IsPlaying());

  ASSERT_TRUE(RunUntil([&] { return !gap->IsFilling(); }, 2.0f));
  // The tool is the gap's floor now: sunk into the gap's cell, no longer a tool of the tile.
  EXPECT_EQ(key->GetTransform().GetPosition(), glm::vec3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(GetZimbor()->GetPosition(), glm::vec3(3.0f, 1.0f, 0.0f));
  EXPECT_TRUE(gap->GetOwnedTools().empty());
  EXPECT_EQ(gap->GetEffectiveTileLevel(), 0);
  EXPECT_FALSE(gap->IsEmptyTile());
  EXPECT_TRUE(gap->CanZimborJumpOver());

  int finished = 0;
  Controller().onLevelFinished.Add([&](bool) { ++finished; });
  Play("RR");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(5, 0, 0));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(CountReported(Event::GapFilled), 1);
}

TEST_F(GapTileTest, AToolArrivingOnItsOwnFillsTheGapAndZimborRollsOverIt) {
  // A tool standing on the gap when the level starts arrives as any tool would (a pushed or conveyed
  // one takes the same way in).
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend G tile GapTile label=Gap
    layer 0
      S G o
    end
    tool Blue at 1 1 0 label=Key
  )"));
  GapTile* gap = Find<GapTile>("Gap");
  ASSERT_NE(gap, nullptr);
  ASSERT_TRUE(RunUntil([&] { return gap->IsFilled() && !gap->IsFilling(); }, 2.0f));
  EXPECT_EQ(FindTool("Key")->GetTransform().GetPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(CountReported(Event::GapFilled), 1);

  Play("RR");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(2, 0, 0));
  EXPECT_FALSE(GetZimbor()->HasTool()) << "the filler is a floor, not a tool to take";
}

struct RefusedMove {
  std::string name;
  std::string level;
  std::string moves;
  glm::ivec3 zimborCell;
  bool toolBelow;
};

void PrintTo(const RefusedMove& value, std::ostream* out) {
  *out << value.name;
}

class OpenGapRefusal : public GapTileTest, public ::testing::WithParamInterface<RefusedMove> {};

TEST_P(OpenGapRefusal, ZimborBumpsAndTheGapStaysOpen) {
  const RefusedMove& move = GetParam();
  ASSERT_TRUE(Load(move.level));
  GapTile* gap = Find<GapTile>("Gap");
  ASSERT_NE(gap, nullptr);
  Play(move.moves);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(move.zimborCell.x, move.zimborCell.y, move.zimborCell.z));
  EXPECT_EQ(GetZimbor()->HasToolBelow(GetZimbor()->GetTool()), move.toolBelow);
  EXPECT_TRUE(gap->IsEmptyTile());
  EXPECT_FALSE(gap->IsFilled());
  EXPECT_EQ(CountReported(Event::GapFilled), 0);
  // An open gap is an edge to Zimbor.
  EXPECT_EQ(CountReported(Event::TriedJumpOffTheEdge), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, OpenGapRefusal,
    ::testing::Values(
        // Zimbor alone: an open gap is an edge.
        RefusedMove{"ZimborAlone",
                    R"(
          legend o tile Tile
          legend S tile StartTile
          legend G tile GapTile label=Gap
          layer 0
            S o G o
          end
        )",
                    "RR",
                    {1, 0, 0},
                    false},
        // Standing on its tool, Zimbor would pass over the gap while the tool tips into it.
        RefusedMove{"PairPassingOverIt",
                    R"(
          legend o tile Tile
          legend S tile StartTile
          legend G tile GapTile label=Gap
          layer 0
            S o o o G o
          end
          tool Red at 2 1 0
        )",
                    "RRR",
                    {3, 0, 0},
                    true}),
    [](const ::testing::TestParamInfo<RefusedMove>& info) { return info.param.name; });

TEST_F(GapTileTest, TheFillerToolFollowsTheGapInTheHideAnimation) {
  ASSERT_TRUE(Load(FILL_BY_STANDING_UP));
  GapTile* gap = Find<GapTile>("Gap");
  ASSERT_NE(gap, nullptr);
  Play("RR");
  ASSERT_TRUE(RunUntil([&] { return gap->IsFilled() && !gap->IsFilling(); }, 2.0f));

  gap->LevelUnload();
  gap->SetPosition(gap->GetPosition() + glm::vec3(0.0f, 5.0f, 0.0f));
  EXPECT_EQ(FindTool("Key")->GetTransform().GetPosition(), glm::vec3(3.0f, 5.0f, 0.0f));
}

}  // namespace
}  // namespace game::mechanisms::testing
