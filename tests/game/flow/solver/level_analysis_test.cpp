// The analysis of what a level asks of the player: the figures of its full search, and for each
// mechanism what plain floor in its place changes. The shipped power levels must need every power tile
// they do not mark as scenery.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/floor_swap.h"
#include "game/flow/level_parser.h"
#include "game/flow/solver/level_analysis.h"

namespace {

using game::flow::solver::FloorEffect;
using game::flow::solver::LevelSource;
using game::flow::solver::TileNeed;

// A sticky button powers the lift before the raised end along a run of wires; one wire beside the
// button is marked as scenery. Up the side path a crumbling tile strands Zimbor in the far corner.
constexpr const char* POWERED_LIFT = R"(
level
legend S tile StartTile
legend o tile Tile
legend K tile ButtonTile buttonType=Sticky
legend w tile WireTile walkable=false
legend x tile WireTile walkable=false scenery=true
legend V tile VolatileTile
legend E tile EndTile tileHeight=3
layer 0
  . . o . . .
  . . V . . .
  . x o . . .
  S K o o . E
  . w w w w .
end
tile ElevatorTile at 4 0 1 canBeActivated=true elevateOnActivation=false maxElevation=2
)";

const TileNeed* Find(const std::vector<TileNeed>& needs, const std::string& kind, int x, int z) {
  for (const TileNeed& need : needs) {
    if (need.kind == kind && need.position.x == x && need.position.z == z) return &need;
  }
  return nullptr;
}

TEST(LevelAnalysisTest, FiguresOfTheFullSearchAndWhatFloorChanges) {
  const auto analysis = game::flow::solver::AnalyseLevel(LevelSource::FromText(POWERED_LIFT, "lift.level"));
  ASSERT_EQ(analysis.status, game::flow::solver::SolveStatus::Solved) << analysis.error;
  EXPECT_EQ(analysis.moves, "RRRRR");
  EXPECT_EQ(analysis.reachableStates, 15);
  // Only the far corner, once the crumbling tile behind Zimbor has gone.
  EXPECT_EQ(analysis.lostStates, 1);
  EXPECT_EQ(analysis.earliestLoss, "RRTTT");

  // Start and end are not asked; every other tile is.
  EXPECT_EQ(analysis.tiles.size(), 8u);
  for (const TileNeed& need : analysis.tiles) {
    if (need.isScenery) continue;
    EXPECT_TRUE(need.IsNeeded()) << game::flow::solver::DescribeTile(need);
  }
  ASSERT_NE(Find(analysis.tiles, "ButtonTile", 1, 1), nullptr);
  EXPECT_NE(Find(analysis.tiles, "ButtonTile", 1, 1)->effect, FloorEffect::Unchanged);
  ASSERT_NE(Find(analysis.tiles, "ElevatorTile", 4, 1), nullptr);
  EXPECT_NE(Find(analysis.tiles, "ElevatorTile", 4, 1)->effect, FloorEffect::Unchanged);
  // The trap never makes the way longer: it is needed for what it lets the player lose.
  const TileNeed* trap = Find(analysis.tiles, "VolatileTile", 2, 3);
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->effect, FloorEffect::LostChanged);
  EXPECT_EQ(trap->lostStates, 0);
  // The marked wire is decoration, and said to be so on purpose.
  const TileNeed* marked = Find(analysis.tiles, "WireTile", 1, 2);
  ASSERT_NE(marked, nullptr);
  EXPECT_TRUE(marked->isScenery);
  EXPECT_EQ(marked->effect, FloorEffect::Unchanged);
}

TEST(LevelAnalysisTest, AnUnsolvableLevelIsLostFromTheStart) {
  const auto analysis = game::flow::solver::AnalyseLevel(LevelSource::FromText(R"(
level
legend S tile StartTile
legend o tile Tile
legend E tile EndTile tileHeight=2
layer 0
  S o E
end
)",
                                                                               "step.level"));
  EXPECT_EQ(analysis.status, game::flow::solver::SolveStatus::NoSolution);
  EXPECT_EQ(analysis.lostStates, analysis.reachableStates);
  EXPECT_TRUE(analysis.hasLostState);
  EXPECT_EQ(analysis.earliestLoss, "");
}

// Floor keeps the tile's shape and label; a partner that named it for its kind lets go, so the level
// still builds.
TEST(LevelAnalysisTest, FloorInPlaceOfATeleportLeavesItsPartnerWithoutOne) {
  const game::flow::ParsedLevel parsed = game::flow::ParseLevel(R"(
level
legend S tile StartTile
legend o tile Tile
legend E tile EndTile
layer 0
  S o . o E
end
tile TeleportTile at 1 0 1 label=A otherTeleport=B
tile TeleportTile at 3 0 1 label=B otherTeleport=A tileHeight=2 walkable=false
)",
                                                                "pair.level");
  ASSERT_TRUE(parsed.IsValid());
  game::flow::LevelDescription level = parsed.level;
  const auto& registry = game::flow::TileKindRegistry::Game();
  const int b = static_cast<int>(level.tiles.size()) - 1;
  game::flow::PutFloorInPlaceOf(level, {b}, registry);
  EXPECT_EQ(level.tiles[b].kind, "Tile");
  EXPECT_EQ(level.tiles[b].label, "B");
  std::vector<std::string> kept;
  for (const auto& field : level.tiles[b].fields) kept.push_back(field.name);
  EXPECT_EQ(kept, (std::vector<std::string>{"tileHeight", "walkable"}));
  for (const auto& field : level.tiles[b - 1].fields) EXPECT_NE(field.name, "otherTeleport");
  EXPECT_TRUE(game::flow::CheckLevelReferences(level, registry).empty());
}

// The button, wire and wireless levels: with plain floor in place of any power tile the level has no
// solution or a longer one (or loses differently); only walls that glow for show are marked scenery.
class PowerLevelTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PowerLevelTest, NeedsEveryPowerTile) {
  LevelSource source = LevelSource::FromUnit(GetParam());
  const game::flow::solver::SolverOptions options;
  game::flow::solver::SearchSession session(source, options.frameSeconds, options.state);
  game::flow::solver::LevelFigures figures;
  std::string error;
  ASSERT_EQ(game::flow::solver::MeasureLevel(session, options, figures, error),
            game::flow::solver::SolveStatus::Solved)
      << error;
  const std::vector<TileNeed> needs =
      game::flow::solver::FindTileNeeds(session, source, figures, options, true, error);
  ASSERT_TRUE(error.empty()) << error;
  int powerTiles = 0;
  for (const TileNeed& need : needs) {
    const bool isPower = need.kind == "ButtonTile" || need.kind == "WireTile" ||
                         need.kind == "PowerTransmitterTile" || need.kind == "PowerReceiverTile";
    if (!isPower) continue;
    ++powerTiles;
    EXPECT_TRUE(need.IsNeeded()) << GetParam() << ": " << game::flow::solver::DescribeTile(need) << " is "
                                 << game::flow::solver::ToString(need.effect);
  }
  EXPECT_GT(powerTiles, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PowerLevelTest, ::testing::Values("009", "010", "013", "014"));

}  // namespace
