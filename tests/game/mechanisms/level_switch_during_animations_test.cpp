// A restart asked for while a teleport, a constructor, a converter, a shredder or a falling puzzle part
// is under way: the switch ends, the level comes back as it was first loaded, nothing of the old one
// stays behind and no machine's loop sound goes on.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/unit.h"
#include "game/board/tool.h"
#include "game/mechanisms/constructor_tile.h"
#include "game/mechanisms/puzzle_tile.h"
#include "game/mechanisms/shredder_tile.h"
#include "game/mechanisms/teleport_tile.h"
#include "game/mechanisms/tool_color_converter_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

struct SwitchCase {
  const char* name;
  const char* level;
  const char* moves;
  // True while the animation the restart should cut into runs.
  std::function<bool(const engine::scene::Scene&)> underWay;
};

// The level's only tile of that kind.
template <class T>
const T* The(const engine::scene::Scene& scene) {
  return scene.FindFirstOfType<T>();
}

class LevelSwitchDuringAnimationsTest : public PathTilesScenario,
                                        public ::testing::WithParamInterface<SwitchCase> {
 protected:
  int CountObjects() const {
    std::size_t count = 0;
    for (const engine::scene::Unit* unit : scene.GetLoadedUnits()) count += unit->GetObjects().size();
    return static_cast<int>(count);
  }
};

TEST_P(LevelSwitchDuringAnimationsTest, ARestartEndsAndBringsTheLevelBackFresh) {
  const SwitchCase& c = GetParam();
  // As in the game: the level's hide stops every machine loop.
  Controller().SetLevelSounds(audio);
  ASSERT_TRUE(Load(c.level));
  const int objects = CountObjects();
  const std::size_t tools = Tools().size();
  const glm::vec3 start = GetZimbor()->GetCurrentTile()->GetPosition();
  Play(c.moves);
  ASSERT_TRUE(RunUntil([&] { return c.underWay(scene); }, 3.0f)) << "the animation never started";
  const int shown = LevelShownCount();
  Controller().RestartLevel(false);
  ASSERT_TRUE(RunUntil([&] { return LevelShownCount() > shown; }, 10.0f)) << "the switch never ended";
  RunFrames(2);
  ASSERT_NE(GetZimbor(), nullptr);
  EXPECT_EQ(GetZimbor()->GetCurrentTile()->GetPosition(), start);
  EXPECT_FALSE(c.underWay(scene)) << "the new level starts at rest";
  EXPECT_EQ(Tools().size(), tools);
  EXPECT_EQ(CountObjects(), objects) << "nothing of the old level is left";
  for (int loop = 0; loop < presentation::AudioController::LoopChannelsCount; ++loop)
    EXPECT_EQ(audio->GetLoopChannel(loop).players, 0) << "loop " << loop << " still sounds";
}

// "RB" lays the red tool on Zimbor's right onto the workshop below it, "RR" rolls him along his row.
const char* const TELEPORT = R"(
  legend o tile Tile
  legend S tile StartTile
  legend A tile TeleportTile label=A otherTeleport=B
  legend B tile TeleportTile label=B otherTeleport=A
  layer 0
    S o A . B
    . o o . o
  end
)";
const char* const CONSTRUCTOR = R"(
  legend o tile Tile
  legend S tile StartTile
  legend b tile ButtonTile buttonType=Sticky
  legend C tile ConstructorTile
  layer 0
    . . . o
    S o b C
  end
)";
const char* const CONVERTER = R"(
  legend o tile Tile
  legend S tile StartTile
  legend W tile ToolColorConverterTile
  layer 0
    S o o
    . o W
  end
  tool Red at 2 1 1
)";
const char* const SHREDDER = R"(
  legend o tile Tile
  legend S tile StartTile
  legend W tile ShredderTile
  layer 0
    S o o
    . o W
  end
  tool Red at 2 1 1
)";
const char* const PUZZLE = R"(
  legend o tile Tile
  legend S tile StartTile
  legend P tile PuzzleTile partsCount=2
  layer 0
    S P o
  end
)";

INSTANTIATE_TEST_SUITE_P(
    Animations, LevelSwitchDuringAnimationsTest,
    ::testing::Values(
        // The constructor's built tools count is part of what must come back fresh; the teleport and
        // the constructor hold the switch until they are done, the others are cut off.
        SwitchCase{"Teleport", TELEPORT, "RR",
                   [](const engine::scene::Scene& s) {
                     const auto* t = The<TeleportTile>(s);
                     return t && t->IsWorking();
                   }},
        SwitchCase{"Constructor", CONSTRUCTOR, "RR",
                   [](const engine::scene::Scene& s) {
                     const auto* t = The<ConstructorTile>(s);
                     return t && t->IsWorking();
                   }},
        SwitchCase{"Converter", CONVERTER, "RB",
                   [](const engine::scene::Scene& s) {
                     const auto* t = The<ToolColorConverterTile>(s);
                     return t && t->IsWorking();
                   }},
        SwitchCase{"Shredder", SHREDDER, "RB",
                   [](const engine::scene::Scene& s) {
                     const auto* t = The<ShredderTile>(s);
                     return t && t->IsWorking();
                   }},
        SwitchCase{"PuzzlePart", PUZZLE, "RR",
                   [](const engine::scene::Scene& s) {
                     const auto* t = The<PuzzleTile>(s);
                     return t && t->GetPartsLeft() < 2;
                   }}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::mechanisms::testing
