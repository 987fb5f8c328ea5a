// The encyclopedia levels' indicators, built from a level file as the game builds them: each floats
// over the tile below it at the height the level gave it, follows that tile when it moves (also when
// the level's appearing has moved the tiles before the first frame), and a group bobs as a wave.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/board/tile.h"
#include "game/flow/level_content.h"
#include "game/presentation/decorations/decoration_templates.h"
#include "game/presentation/decorations/encyclopedia_indicator.h"

namespace game::presentation::decorations {
namespace {

namespace fs = std::filesystem;

constexpr float FRAME = 0.02f;

// Levels are loaded as the game loads them: built as a unit not loaded yet, which the scene's searches
// do not see until it is in.
class EncyclopediaIndicatorTest : public ::testing::Test {
 protected:
  EncyclopediaIndicatorTest() {
    root =
        fs::temp_directory_path() /
        ("zimbor-indicators-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(root / "levels");
    flow::InstallLevelContent(scene, engine::resources::Resources(root));
    RegisterDecorationTemplates(scene);
  }
  ~EncyclopediaIndicatorTest() override { fs::remove_all(root); }

  void Build(const std::string& text) {
    std::ofstream(root / "levels" / "E001.level", std::ios::binary) << text;
    auto operation = scene.LoadUnitAsync("E001");
    loop.Tick(0.0f);
    ASSERT_TRUE(operation->succeeded) << operation->error;
  }
  std::vector<EncyclopediaIndicator*> Indicators() { return scene.FindAllOfType<EncyclopediaIndicator>(); }
  EncyclopediaIndicator& Indicator(int index) {
    for (EncyclopediaIndicator* indicator : Indicators())
      if (indicator->index == index) return *indicator;
    throw std::runtime_error("no indicator");
  }
  board::Tile& TileAt(glm::vec3 position) {
    for (board::Tile* tile : scene.FindAllOfType<board::Tile>())
      if (tile->GetPosition() == position) return *tile;
    throw std::runtime_error("no tile");
  }

  fs::path root;
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
};

TEST_F(EncyclopediaIndicatorTest, ARowBobsAsAWaveOverItsTiles) {
  Build(
      "level\n"
      "tile StartTile at 0 0 0\ntile Tile at 1 0 0\ntile Tile at 2 0 0\n"
      // Listed out of order: the wave follows the numbers.
      "decoration EncyclopediaIndicator2 at 2 1.5 0\n"
      "decoration EncyclopediaIndicator0 at 0 1.5 0\n"
      "decoration EncyclopediaIndicator1 at 1 1.5 0\n");
  ASSERT_EQ(Indicators().size(), 3u);
  loop.Tick(0.0f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(Indicator(k).GetPhase(), k / 4.5f, 1e-5f) << k;
    EXPECT_FLOAT_EQ(Indicator(k).GetParentOffset(), 1.5f) << k;
  }
  // Half a cycle on, each is as far below its height as it was above it, in the same phases.
  const float height = Indicator(1).cycleHeight;
  ASSERT_GT(height, 0.0f);
  for (int frame = 0; frame < 25; ++frame) loop.Tick(FRAME);
  for (int k = 0; k < 3; ++k) {
    const float phase = k / 4.5f + 25 * FRAME / Indicator(k).cycleDuration;
    EXPECT_NEAR(Indicator(k).GetTransform().GetPosition().y, 1.5f + std::sin(6.2831853f * phase) * height,
                1e-3f)
        << k;
  }
}

TEST_F(EncyclopediaIndicatorTest, ItFollowsItsTileFromWhereTheLevelPutIt) {
  Build(
      "level\n"
      "tile StartTile at 0 0 0\ntile Tile at 1 0 0 tileHeight=2\ntile Tile at 1 4 0\n"
      "decoration EncyclopediaIndicator0 at 1 3 0\n"
      "decoration EncyclopediaIndicator1 at 5 2 5\n");
  board::Tile& tall = TileAt({1.0f, 0.0f, 0.0f});
  // The level's appearing lifts the tiles away before the first frame runs.
  for (board::Tile* tile : scene.FindAllOfType<board::Tile>())
    tile->SetPosition(tile->GetPosition() + glm::vec3(0.0f, 6.0f, 0.0f));
  loop.Tick(FRAME);
  EncyclopediaIndicator& over = Indicator(0);
  // The tall tile below it, not the one above it: three layers over its base.
  EXPECT_EQ(over.parent.Get(), &tall.GetObject());
  EXPECT_FLOAT_EQ(over.GetParentOffset(), 3.0f);
  tall.SetPosition({1.0f, 2.0f, 0.0f});
  loop.Tick(FRAME);
  const glm::vec3 at = over.GetTransform().GetPosition();
  EXPECT_FLOAT_EQ(at.x, 1.0f);
  EXPECT_NEAR(at.y, 5.0f, over.cycleHeight + 1e-4f);
  // With no tile below it bobs where it was put.
  const glm::vec3 alone = Indicator(1).GetTransform().GetPosition();
  EXPECT_FLOAT_EQ(alone.x, 5.0f);
  EXPECT_NEAR(alone.y, 2.0f, Indicator(1).cycleHeight + 1e-4f);
}

}  // namespace
}  // namespace game::presentation::decorations
