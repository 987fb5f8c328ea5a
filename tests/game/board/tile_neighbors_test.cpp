// Tiles and their neighbours: the neighbour search by columns, the level-selecting queries, effective
// levels with stacked tools, fences and turned tiles, and the lifecycle entry points.
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/board/board_fixture.h"

namespace game::board::testing {
namespace {

using ::testing::UnorderedElementsAre;

// Builds small boards, has the neighbour search fill each tile's list per side, and checks which
// tile the level queries pick from those lists. A list covers a whole column, so it can hold tiles
// at several heights, and the effective level of the asking tile, with its stacked tools, settles
// the choice. Tests that ask about neighbours run SetupBoard or a finder first; those that ask a
// tile about its own levels or fences do without.
class TileNeighborsTest : public BoardFixture {};

// Right and Left are +x and -x, Top and Bottom +z and -z. The tool therefore sits in the Left
// column and the decoration in the Bottom one, and neither may produce a neighbour.
TEST_F(TileNeighborsTest, AColumnGivesEveryTileAtAnyHeightAndAnEmptyColumnGivesNone) {
  ProbeTile& center = AddTile("center", {0, 0, 0});
  ProbeTile& above = AddTile("above", {0, 3, 0});  // a bridge over the centre tile
  AddTile("floor", {1, 0, 0});
  AddTile("bridge", {1, 3, 0});
  // Nothing but a tool in the left column: tools are not on the tile layer.
  AddTool({-1, 1, 0});
  // A decoration on the tile layers below: hit, but not a tile.
  engine::scene::Object& decoration = unit.CreateObject("decoration");
  decoration.transform.SetPosition({0, 0, -1});
  decoration.AddBehaviour<engine::physics::BoxCollider>().layer = TILE_LAYER;
  SetupBoard();

  EXPECT_THAT(NamesOf(center.GetNeighborsForDirection(TileDirection::Right)),
              UnorderedElementsAre("floor", "bridge"));
  // A side where the search found no tile gives a null list, not an empty one, and the single-tile
  // queries below must cope with that by returning null.
  EXPECT_EQ(center.GetNeighborsForDirection(TileDirection::Left), nullptr);
  EXPECT_EQ(center.GetNeighborsForDirection(TileDirection::Bottom), nullptr);
  EXPECT_EQ(center.GetNeighborsForDirection(TileDirection::Top), nullptr);
  for (TileDirection none : {TileDirection::Left, TileDirection::Bottom}) {
    EXPECT_EQ(center.GetNeighbor(none), nullptr);
    EXPECT_EQ(center.GetNeighborAtSameTileLevel(none, true), nullptr);
    EXPECT_EQ(center.GetNeighborIntersectingSameOrOffsetedTileLevel(none, 1), nullptr);
    EXPECT_EQ(center.GetNeighborWithTopToolAtLevel(none, 1), nullptr);
  }
  // The floor tile and the bridge share one list; the level decides which one a query means.
  EXPECT_EQ(static_cast<ProbeTile*>(center.GetNeighborAtSameTileLevel(TileDirection::Right, true))->name,
            "floor");
  EXPECT_EQ(static_cast<ProbeTile*>(above.GetNeighborAtSameTileLevel(TileDirection::Right, true))->name,
            "bridge");
}

// Runs the search twice over the same tiles, once with the layer mask alone and once with the
// board given as well, and expects identical lists, order included.
TEST_F(TileNeighborsTest, GivenTheBoardTheSearchFindsTheSameListsInTheSameOrder) {
  // A floor with bridges over some cells, big enough for the board's table to see collisions, a tile
  // left out of the board and a decoration on the tile layers: those two are found by asking.
  for (int x = 0; x < 12; ++x) {
    for (int z = 0; z < 12; ++z) {
      // Heights run from 1 to 3: x = 2, z = 4 gives 1 + 8 % 3 = 3. The tallest floor tile covers
      // levels 0 to 2 and so stays below a bridge at 4.
      AddTile("floor", {x, 0, z}, 1 + (x * z) % 3);
      if ((x + z) % 3 == 0) AddTile("bridge", {x, 4, z});
    }
  }
  AddTile("outsider", {-1, 0, 5});
  engine::scene::Object& decoration = unit.CreateObject("decoration");
  decoration.transform.SetPosition({5, 0, -1});
  decoration.AddBehaviour<engine::physics::BoxCollider>().layer = TILE_LAYER;
  // Leaves out the last tile, so the outsider must be the last one added. The span points into the
  // storage of `tiles`, which must not grow while the span is in use.
  const std::span<Tile* const> board(tiles.data(), tiles.size() - 1);

  constexpr TileDirection DIRECTIONS[] = {TileDirection::Left, TileDirection::Top, TileDirection::Right,
                                          TileDirection::Bottom};
  auto listsOf = [&] {
    std::vector<std::optional<Tile::TileList>> lists;
    for (Tile* tile : tiles) {
      for (TileDirection direction : DIRECTIONS) {
        const Tile::TileList* list = tile->GetNeighborsForDirection(direction);
        // The list is copied because the second search fills the same tiles again, and a kept
        // pointer would compare the new lists with themselves. nullopt keeps "no list" apart from
        // an empty one.
        lists.push_back(list ? std::optional(*list) : std::nullopt);
      }
    }
    return lists;
  };
  TileNeigborsFinder asking(TILE_LAYER_MASK);
  for (Tile* tile : tiles) asking.FindTileNeighbors(*tile);
  const auto expected = listsOf();
  TileNeigborsFinder knowing(TILE_LAYER_MASK, board);
  for (Tile* tile : tiles) knowing.FindTileNeighbors(*tile);
  EXPECT_EQ(listsOf(), expected);
  // The outsider is missing from the given board, yet its own neighbours are still found: at x =
  // 0, z = 5 there is a floor tile and no bridge, as 5 % 3 is not 0.
  EXPECT_THAT(NamesOf(tiles.back()->GetNeighborsForDirection(TileDirection::Right)),
              UnorderedElementsAre("floor"));
}

// The limit is inclusive in both directions: a difference of 20 still counts, 21 does not.
TEST_F(TileNeighborsTest, OnlyTilesWithinTwentyLayersAreNeighbours) {
  ProbeTile& center = AddTile("center", {0, 0, 0});
  for (int level : {-25, -21, -20, 19, 20, 21, 25}) AddTile("at" + std::to_string(level), {1, level, 0});
  SetupBoard();
  EXPECT_THAT(NamesOf(center.GetNeighborsForDirection(TileDirection::Right)),
              UnorderedElementsAre("at-20", "at19", "at20"));
}

TEST_F(TileNeighborsTest, NeighbourListsHoldWhatWasAddedAndRemoved) {
  ProbeTile& center = AddTile("center", {0, 0, 0});
  ProbeTile& platform = AddTile("platform", {5, 0, 0});
  SetupBoard();
  ASSERT_EQ(center.GetNeighborsForDirection(TileDirection::Top), nullptr);
  // The search left no list on this side, so the first addition has to create one. Adding does not
  // check distance, as the platform is five cells away, nor duplicates.
  center.AddNeighbor(TileDirection::Top, platform);
  center.AddNeighbor(TileDirection::Top, platform);
  EXPECT_EQ(NamesOf(center.GetNeighborsForDirection(TileDirection::Top)),
            (std::vector<std::string>{"platform", "platform"}));
  // Removes one entry per call, so a tile added twice must be removed twice.
  center.RemoveNeighbor(TileDirection::Top, platform);
  EXPECT_EQ(NamesOf(center.GetNeighborsForDirection(TileDirection::Top)),
            (std::vector<std::string>{"platform"}));
  center.RemoveNeighbor(TileDirection::Top, platform);
  // Emptied, the list stays a list: none only means the search found nothing.
  ASSERT_NE(center.GetNeighborsForDirection(TileDirection::Top), nullptr);
  EXPECT_EQ(center.GetNeighbor(TileDirection::Top), nullptr);
}

// The asking tile always uses its effective level, here 2. The flag says whether a candidate is
// measured by its bare tile level or with its tools: without tools highWithTool matches at 2, with
// them tallWithTool does.
TEST_F(TileNeighborsTest, EffectiveLevelsCountStackedToolsAndTheFlagOnlyChoosesTheCandidatesLevel) {
  ProbeTile& center = AddTile("center", {0, 0, 0});
  StackTools(center, 2);
  ProbeTile& tallWithTool = AddTile("tallWithTool", {1, 0, 0}, 2);  // tile level 1, effective 2
  StackTools(tallWithTool, 1);
  ProbeTile& highWithTool = AddTile("highWithTool", {1, 2, 0});  // tile level 2, effective 3
  StackTools(highWithTool, 1);
  SetupBoard();

  EXPECT_EQ(center.GetEffectiveTileLevel(), 2);
  EXPECT_EQ(center.GetTileLevel(), 0);
  // A height of 1 plus two tools gives 3, and Zimbor's place is at y = 3, one above the effective
  // level of 2.
  EXPECT_EQ(center.GetEffectiveTileHeight(), 3);
  EXPECT_EQ(center.GetZimborPosition(), glm::vec3(0, 3, 0));
  EXPECT_EQ(center.GetNeighborAtSameTileLevel(TileDirection::Right, false), &highWithTool);
  EXPECT_EQ(center.GetNeighborAtSameTileLevel(TileDirection::Right, true), &tallWithTool);
  int topToolLevel = -7;
  EXPECT_TRUE(center.GetTopToolLevel(topToolLevel));
  EXPECT_EQ(topToolLevel, 2);
  EXPECT_EQ(center.GetNeighborWithTopToolAtLevel(TileDirection::Right, 3), &highWithTool);
  EXPECT_EQ(center.GetNeighborWithTopToolAtLevel(TileDirection::Right, 2), &tallWithTool);
  // Level 1 is the surface of tallWithTool itself. No top tool lies there, so nothing matches.
  EXPECT_EQ(center.GetNeighborWithTopToolAtLevel(TileDirection::Right, 1), nullptr);
}

TEST_F(TileNeighborsTest, GetTopToolLevelLeavesTheOutputAloneWithoutTools) {
  ProbeTile& tile = AddTile("tile", {0, 0, 0});
  // A value no level in this test can produce, so any write to the output would show.
  int topToolLevel = -7;
  EXPECT_FALSE(tile.GetTopToolLevel(topToolLevel));
  EXPECT_EQ(topToolLevel, -7);
}

// Base level 1 and height 2 cover levels 1 and 2, and the tool adds level 3. Both ends are
// included.
TEST_F(TileNeighborsTest, IntersectsTileLevelCoversBaseToEffectiveTop) {
  ProbeTile& tile = AddTile("tile", {0, 1, 0}, 2);
  StackTools(tile, 1);
  const struct {
    int level;
    bool intersects;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}};
  for (const auto& c : cases)
    EXPECT_EQ(tile.IntersectsTileLevel(c.level), c.intersects) << "level " << c.level;
}

TEST_F(TileNeighborsTest, IntersectingQueriesPreferTheSameLevelOverTheOffset) {
  ProbeTile& center = AddTile("center", {0, 0, 0});
  ProbeTile& step = AddTile("step", {1, 1, 0});      // one layer up on the right
  ProbeTile& tall = AddTile("tall", {0, -1, 1}, 3);  // covers levels -1..1 above
  AddTile("stepAbove", {0, 2, 1});                   // at the offset level, behind the tall tile
  SetupBoard();
  EXPECT_EQ(center.GetNeighborIntersectingSameTileLevel(TileDirection::Right), nullptr);
  EXPECT_EQ(center.GetNeighborIntersectingOffsetedTileLevel(TileDirection::Right, 1), &step);
  // Nothing on the right covers the centre's level 0, so the query falls back to the offset level
  // 1 and finds the step.
  EXPECT_EQ(center.GetNeighborIntersectingSameOrOffsetedTileLevel(TileDirection::Right, 1), &step);
  // Both tiles above are candidates: `tall` covers level 0 and `stepAbove` lies at 0 + 2. The
  // match at the same level wins.
  EXPECT_EQ(center.GetNeighborIntersectingSameOrOffsetedTileLevel(TileDirection::Top, 2), &tall);
}

// The fence counts as long as no tool remains after the ignored ones are taken off: 2 tools
// ignoring 1 leaves 1 and clears it. Ignoring more tools than there are, as in the last row, still
// leaves the fence standing.
TEST_F(TileNeighborsTest, AStackedToolLiftsTheSurfaceOverTheFenceUnlessIgnored) {
  const struct {
    int tools;
    int toolsCountToIgnore;
    bool fenced;
  } cases[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {2, 1, false}, {2, 2, true}, {0, 1, true}};
  for (const auto& c : cases) {
    ProbeTile& tile = AddTile("tile", {static_cast<float>(3 * tiles.size()), 0, 0});
    tile.fenceDirections.right = true;
    StackTools(tile, c.tools);
    EXPECT_EQ(tile.HasFenceInDirection(TileDirection::Right, c.toolsCountToIgnore), c.fenced)
        << c.tools << " tools, ignoring " << c.toolsCountToIgnore;
    EXPECT_FALSE(tile.HasFenceInDirection(TileDirection::Left, c.toolsCountToIgnore));
  }
}

TEST_F(TileNeighborsTest, ATurnedTileKeepsItsFenceOnTheSideItAuthored) {
  // Only the local left side is fenced; a turn about the vertical axis carries it round.
  const struct {
    float yaw;
    TileDirection fencedWorldSide;
  } cases[] = {{0, TileDirection::Left},
               {90, TileDirection::Top},
               {180, TileDirection::Right},
               {270, TileDirection::Bottom},
               {-90, TileDirection::Bottom}};
  // Growing yaw carries the local left side to Top, Right and then Bottom, and -90 ends where 270
  // does. One side alone is fenced, so a wrong turn shows up on two world sides at once.
  for (const auto& c : cases) {
    ProbeTile& tile = AddTile("tile", {static_cast<float>(3 * tiles.size()), 0, 0}, 1, c.yaw);
    tile.fenceDirections.left = true;
    for (TileDirection world : TileDirectionUtils::DIRECTIONS) {
      EXPECT_EQ(tile.HasFenceInDirection(world, 0), world == c.fencedWorldSide)
          << "yaw " << c.yaw << ", world " << world;
    }
    // The two conversions are inverses: this one goes from the tile's own side to the world side,
    // the next one back again.
    EXPECT_EQ(tile.GetOrientedTileDirection(TileDirection::Left), c.fencedWorldSide);
    EXPECT_EQ(tile.GetLocalTileDirection(c.fencedWorldSide), TileDirection::Left);
  }
}

TEST_F(TileNeighborsTest, LevelsComeFromYAloneWithTiesToEven) {
  const struct {
    float y;
    int baseLevel;
  } cases[] = {{1.5f, 2}, {0.5f, 0}, {-0.5f, 0}, {2.4f, 2}};
  for (const auto& c : cases) {
    ProbeTile& tile = AddTile("tile", {0, c.y, static_cast<float>(3 * tiles.size())}, 2);
    EXPECT_EQ(tile.GetBaseTileLevel(), c.baseLevel) << "y " << c.y;
    // The tile level is that of the topmost layer, so a height of 2 puts it one above the base.
    EXPECT_EQ(tile.GetTileLevel(), c.baseLevel + 1);
  }
}

// The set-up is two full passes: each tile has had its preSetup before the first setup runs, so a
// setup may rely on the preparation of tiles that come later in the list.
TEST_F(TileNeighborsTest, SetUpPassesRunOverAllTilesInTurnAndTilesStopPerFrameWork) {
  AddTile("a", {0, 0, 0});
  AddTile("b", {1, 0, 0});
  SetupBoard();
  EXPECT_EQ(log, (std::vector<std::string>{"a.preSetup", "b.preSetup", "a.setup", "b.setup"}));
  loop.Tick(1.0f / 60.0f);
  for (Tile* tile : tiles) EXPECT_FALSE(tile->IsEnabled());
}

// Tools attached before the start go through the normal arrival calls, so the tile ends up Idle
// and blocked as after any arrival. Both tools share one pair of hooks, and a tile without tools
// goes straight to its own levelStart.
TEST_F(TileNeighborsTest, LevelStartEntersTheInitialToolsBeforeTheKindStarts) {
  ProbeTile& bare = AddTile("bare", {0, 0, 0});
  ProbeTile& loaded = AddTile("loaded", {1, 0, 0});
  StackTools(loaded, 2);
  SetupBoard();
  log.clear();
  bare.LevelStart();
  loaded.LevelStart();
  EXPECT_EQ(log, (std::vector<std::string>{"bare.levelStart", "loaded.toolWillEnter", "loaded.toolEntered",
                                           "loaded.levelStart"}));
  EXPECT_EQ(loaded.GetToolState(), Tile::ToolState::Idle);
  EXPECT_TRUE(loaded.IsTileBlocked());
  EXPECT_TRUE(loaded.IsToolPresent());
}

}  // namespace
}  // namespace game::board::testing
