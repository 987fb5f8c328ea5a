// Zimbor's side of the board: standing on the start tile, leaving its tool wherever it sits, moving as
// one stack with a tool underneath, switching levels, and its sounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/animation/activity_shader_toggler.h"
#include "game/presentation/audio_controller.h"
#include "tests/game/board/board_fixture.h"

namespace game::board::testing {
namespace {

using player::Zimbor;
using presentation::AudioController;
using ::testing::ElementsAre;

// Puts an AudioController in the scene before a test adds its Zimbor, so the sounds Zimbor and the
// tiles ask for can be read back from the controller's list of played effects.
class ZimborTest : public BoardFixture {
 protected:
  ZimborTest() {
    audio = &scene.CreateObject("audio", &scene.GetPersistentUnit()).AddBehaviour<AudioController>();
  }

  // Zimbor on `standing` with a tool placed at `toolOffset` from it, resting on `toolTile`.
  Zimbor& ZimborWithTool(Tile& standing, glm::vec3 toolOffset, Tile* toolTile) {
    Zimbor& zimbor = AddZimbor(standing);
    Tool& tool = AddTool(zimbor.GetTransform().GetPosition() + toolOffset);
    // A tile other than the standing one is told of the tool before the grab. When the tool rests
    // on the standing tile nothing is announced here, so a test that needs that tile to know of
    // the tool must announce it itself.
    if (toolTile && toolTile != &standing) toolTile->ZimborToolEntered(tool);
    zimbor.GrabTool(tool, toolTile ? *toolTile : standing);
    // GrabTool takes a tile by reference, so a tool over nothing is first grabbed against the
    // standing tile and then has its tile cleared.
    if (!toolTile) zimbor.SetTileBelowTool(nullptr);
    return zimbor;
  }

  AudioController* audio = nullptr;
};

TEST_F(ZimborTest, TheStartTileHearsZimborArriveAndZimborIsTheInstanceWhileItLives) {
  ProbeTile& start = AddTile("start", {0, 0, 0});
  Zimbor& zimbor = AddZimbor(start);
  EXPECT_EQ(Zimbor::instance(scene), &zimbor);
  EXPECT_THAT(log, ElementsAre("start.zimborWillEnter", "start.zimborEntered"));
  EXPECT_TRUE(zimbor.IsMovementBlocked());
  EXPECT_FALSE(zimbor.HasTool());
  scene.Destroy(zimbor.GetObject());
  // Destroy is followed by a frame before the instance is checked again.
  loop.Tick(1.0f / 60.0f);
  EXPECT_EQ(Zimbor::instance(scene), nullptr);
}

TEST_F(ZimborTest, LeavingTheToolDependsOnWhereItSits) {
  enum class Sits { SideOnTile, SideOverEmptyTile, SideOverNothing, Above, Below };
  const struct {
    Sits sits;
    bool left;
    std::vector<std::string> hooks;
  } cases[] = {
      {Sits::SideOnTile, true, {}},
      {Sits::SideOverEmptyTile, false, {}},
      {Sits::SideOverNothing, false, {}},
      // A tool on top was never announced to the tile: it arrives as a new tool.
      {Sits::Above, true, {"s.toolWillEnter", "s.toolEntered"}},
      {Sits::Below, true, {}},
  };
  for (const auto& c : cases) {
    // Rows move along z with the number of tiles so far, because the tiles of earlier cases stay
    // in the scene: no tiles gives row 0, two tiles give row 6.
    const float z = static_cast<float>(3 * tiles.size());
    ProbeTile& standing = AddTile("s", {0, 0, z});
    ProbeTile& side = AddTile("side", {1, 0, z});
    side.isEmptyTile = c.sits == Sits::SideOverEmptyTile;
    Zimbor* zimbor = nullptr;
    switch (c.sits) {
      case Sits::SideOnTile:
      case Sits::SideOverEmptyTile:
        zimbor = &ZimborWithTool(standing, {1, 0, 0}, &side);
        break;
      case Sits::SideOverNothing:
        // The offset points away from the side tile at +1 in x, so the tool hangs where this case
        // has no tile.
        zimbor = &ZimborWithTool(standing, {-1, 0, 0}, nullptr);
        break;
      case Sits::Above:
        zimbor = &ZimborWithTool(standing, {0, 1, 0}, &standing);
        break;
      case Sits::Below:
        zimbor = &ZimborWithTool(standing, {0, -1, 0}, &standing);
        // The helper did not announce this tool to the standing tile. Announcing it here makes the
        // tool already known, which is why leaving it fires no arrival hooks, unlike the Above
        // case.
        standing.ZimborToolEntered(*zimbor->GetTool());
        break;
    }
    Tool* tool = zimbor->GetTool();
    // Read before LeaveTool, while Zimbor still holds the tool. It is null for SideOverNothing, so
    // it may be dereferenced only in the cases where the tool is left.
    Tile* owner = zimbor->GetTileBelowTool();
    // Drops the hooks logged during set-up, so the comparison covers just CanLeaveTool and
    // LeaveTool.
    log.clear();
    EXPECT_EQ(zimbor->CanLeaveTool(), c.left) << static_cast<int>(c.sits);
    EXPECT_EQ(zimbor->LeaveTool(), c.left) << static_cast<int>(c.sits);
    EXPECT_EQ(log, c.hooks) << static_cast<int>(c.sits);
    EXPECT_EQ(zimbor->HasTool(), !c.left);
    if (c.left) {
      EXPECT_THAT(owner->GetOwnedTools(), ElementsAre(tool));
      EXPECT_EQ(owner->GetZimborTool(), nullptr);
      EXPECT_TRUE(tool->GetActivityToggler()->IsFirstActive());
    }
    // The scene has one Zimbor instance, so this one must be gone before the next case adds its
    // own.
    scene.Destroy(zimbor->GetObject());
    loop.Tick(1.0f / 60.0f);
  }
}

TEST_F(ZimborTest, WithItsToolBelowZimborMovesAsOneStackFromTheToolsPosition) {
  ProbeTile& start = AddTile("start", {0, 0, 0});
  Zimbor& zimbor = ZimborWithTool(start, {0, -1, 0}, &start);
  ASSERT_EQ(zimbor.GetToolDirection(), ToolDirection::Below);
  EXPECT_EQ(zimbor.GetPosition(), zimbor.GetTool()->GetTransform().GetPosition());
  // The position given is the tool's: with the tool at y = 1, Zimbor ends up one unit higher, at y
  // = 2.
  zimbor.SetPosition({2, 1, 3});
  EXPECT_EQ(zimbor.GetTool()->GetTransform().GetPosition(), glm::vec3(2, 1, 3));
  EXPECT_EQ(zimbor.GetTransform().GetPosition(), glm::vec3(2, 2, 3));
  EXPECT_TRUE(zimbor.HasToolBelow(zimbor.GetTool()));
  EXPECT_FALSE(zimbor.HasToolAbove(zimbor.GetTool()));
}

TEST_F(ZimborTest, SwitchingLevelsLeavesOnlyASideToolOnItsTile) {
  for (const bool sideTool : {true, false}) {
    const float z = static_cast<float>(3 * tiles.size());
    ProbeTile& standing = AddTile("s", {0, 0, z});
    ProbeTile& side = AddTile("side", {1, 0, z});
    Zimbor& zimbor = sideTool ? ZimborWithTool(standing, {1, 0, 0}, &side)
                              : ZimborWithTool(standing, {0, 1, 0}, &standing);
    // Zimbor starts out blocked, so without this the check below would pass even if
    // OnSwitchingLevel blocked nothing.
    zimbor.UnblockMovement();
    zimbor.OnSwitchingLevel();
    EXPECT_EQ(zimbor.HasTool(), !sideTool);
    EXPECT_TRUE(zimbor.IsMovementBlocked());
    scene.Destroy(zimbor.GetObject());
    loop.Tick(1.0f / 60.0f);
  }
}

TEST_F(ZimborTest, SoundsGoToTheirChannels) {
  ProbeTile& standing = AddTile("s", {0, 0, 0});
  ProbeTile& side = AddTile("side", {1, 0, 0});
  Zimbor& zimbor = AddZimbor(standing);
  // The clips are empty but distinct objects, so comparing pointers tells which one was played.
  zimbor.toolTakenSfx = std::make_shared<engine::audio::AudioClip>();
  zimbor.toolLostSfx = std::make_shared<engine::audio::AudioClip>();
  const auto tileClip = std::make_shared<engine::audio::AudioClip>();
  Tool& tool = AddTool({1, 1, 0});
  side.ZimborToolEntered(tool);
  zimbor.GrabTool(tool, side);
  zimbor.LeaveTool();
  side.PlaySfx(tileClip);
  side.PlayUiSfx(nullptr);  // a missing clip plays nothing
  using Channel = AudioController::Channel;
  const auto& played = audio->GetPlayedSfx();
  // Stops the test here on a wrong count, since the lines below index three entries.
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].channel, Channel::Zimbor);
  EXPECT_EQ(played[0].clip, zimbor.toolTakenSfx);
  EXPECT_EQ(played[1].clip, zimbor.toolLostSfx);
  EXPECT_EQ(played[2].channel, Channel::Tiles);
  EXPECT_EQ(played[2].clip, tileClip);
}

}  // namespace
}  // namespace game::board::testing
