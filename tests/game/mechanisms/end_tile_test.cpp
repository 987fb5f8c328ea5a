// End tiles: completing the level for Zimbor arriving on the tile itself, in the plain, silent and
// chapter-ending variants; never for a tool, nor for Zimbor standing on its tool; the glow's stretch.
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "game/mechanisms/end_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class EndTileTest : public PathTilesScenario {
 protected:
  EndTileTest() {
    _finishedId = Controller().onLevelFinished.Add([this](bool silent) {
      ++finishedCount;
      lastFinishSilent = silent;
    });
    Controller().onChapterEndReached.Add([this] { ++chapterEndCount; });
  }

  int finishedCount = 0;
  bool lastFinishSilent = false;
  int chapterEndCount = 0;

 private:
  engine::Signal<bool>::Id _finishedId = 0;
};

struct Ending {
  std::string name;
  std::string fields;
  bool completed;
  bool chapterEnd;
  // Where the completion sound plays; none for a silent ending.
  int tileSounds;
  int uiSounds;
};

void PrintTo(const Ending& value, std::ostream* out) {
  *out << value.name;
}

class EndingVariant : public EndTileTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingVariant, ReachingTheEndTile) {
  const Ending& ending = GetParam();
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    legend E tile EndTile label=End )" +
                   ending.fields + R"(
    layer 0
      S E
    end
  )"));
  Play("R");
  EXPECT_EQ(GetZimbor()->IsLevelCompleted(), ending.completed);
  // A chapter's end counts as the level done (its result is kept) although no next level follows.
  EXPECT_EQ(finishedCount, ending.completed || ending.chapterEnd ? 1 : 0);
  EXPECT_EQ(chapterEndCount, ending.chapterEnd ? 1 : 0);
  EXPECT_EQ(CountPlayed(endSfx, Channel::Tiles), ending.tileSounds);
  EXPECT_EQ(CountPlayed(endSfx, Channel::Ui), ending.uiSounds);
  const bool silent = ending.tileSounds + ending.uiSounds == 0;
  if (ending.completed) {
    EXPECT_EQ(lastFinishSilent, silent);
    EXPECT_TRUE(GetZimbor()->IsMovementBlocked());
    EXPECT_EQ(CountReported(Event::LevelCompleted), silent ? 0 : 1);
  } else {
    EXPECT_EQ(CountReported(Event::LevelCompleted), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingVariant,
                         ::testing::Values(Ending{"Plain", "", true, false, 1, 0},
                                           Ending{"Silent", "silentEnding=true", true, false, 0, 0},
                                           // The credits take over: Zimbor does not end the level himself.
                                           Ending{"ChapterEnd", "chapterEnding=true", false, true, 0, 1},
                                           Ending{"SilentChapterEnd", "chapterEnding=true silentEnding=true",
                                                  false, true, 0, 0}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

TEST_F(EndTileTest, AToolArrivingOnTheEndTileFinishesNothing) {
  // Zimbor takes the tool on its right, then rolls up so that the tool lands on the end tile.
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend E tile EndTile label=End
    layer 0
      . o E
      S o o
    end
    tool Red at 2 1 0 label=Key
  )"));
  Play("RT");
  EXPECT_EQ(Find<EndTile>("End")->GetZimborTool(), FindTool("Key"));
  EXPECT_EQ(finishedCount, 0);
  EXPECT_FALSE(GetZimbor()->IsLevelCompleted());
  EXPECT_EQ(CountPlayed(endSfx), 0);
}

struct Arrival {
  std::string name;
  // The end tile's height: 1 is the floor's (Zimbor arrives on its tool), 2 one layer up.
  int endHeight;
  std::string row;
  std::string moves;
  bool completed;
};

void PrintTo(const Arrival& value, std::ostream* out) {
  *out << value.name;
}

class ArrivalWithTool : public EndTileTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(ArrivalWithTool, OnlyZimborItselfOnTheTileCounts) {
  const Arrival& arrival = GetParam();
  // Take the tool on the right and roll towards it to stand on it: on the end tile when that is level
  // with the floor, in front of the raised end tile otherwise, which one more roll steps onto.
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend E tile EndTile label=End tileHeight=)" +
                   std::to_string(arrival.endHeight) + R"(
    layer 0
      )" + arrival.row +
                   R"(
    end
    tool Red at 2 1 0
  )"));
  Play(arrival.moves);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), Find<EndTile>("End"));
  EXPECT_EQ(GetZimbor()->IsLevelCompleted(), arrival.completed);
  EXPECT_EQ(finishedCount, arrival.completed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EndTiles, ArrivalWithTool,
                         ::testing::Values(Arrival{"StandingOnItsTool", 1, "S o o E", "RR", false},
                                           Arrival{"SteppingOffItsTool", 2, "S o o o E", "RRR", true}),
                         [](const ::testing::TestParamInfo<Arrival>& info) { return info.param.name; });

TEST_F(EndTileTest, TheGlowStretchesDuringTheUnloadDelay) {
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    legend E tile EndTile label=End endScale=5
    layer 0
      S E
    end
  )"));
  EndTile* end = Find<EndTile>("End");
  ASSERT_NE(end, nullptr);
  ASSERT_NE(end->highlightObject, nullptr);
  const auto* renderer = end->highlightObject->GetBehaviour<engine::render::MeshRenderer>();

  // 1 + (5 - 1) * progress^4.
  const std::pair<float, float> steps[] = {{0.0f, 1.0f}, {0.5f, 1.25f}, {1.0f, 5.0f}};
  for (const auto& [progress, scale] : steps) {
    end->LevelUnloadDelay(progress);
    EXPECT_FLOAT_EQ(end->highlightObject->transform.GetLocalScale().y, scale) << progress;
    EXPECT_FLOAT_EQ(end->highlightObject->transform.GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(renderer->GetSharedMaterial()->GetFloat("_Scale"), scale) << progress;
  }
}

}  // namespace
}  // namespace game::mechanisms::testing
