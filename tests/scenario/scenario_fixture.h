// Scenario tests: a small level written inline in the level format, loaded the way the game loads one
// (the scene's unit builder, the loaded notification, the level controller's set-up phases) on a
// headless scene stepped with a fixed frame time, then looked at and played. The fixture owns the
// main content (the level controller), the tile kinds a level may name, and a log capture.
//
//   TEST_F(MyScenario, ...) {
//     ASSERT_TRUE(LoadLevel(R"(
//       tile StartTile at 0 0 0
//       tile Tile at 1 0 0 label=Next
//     )"));
//     EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(0, 0, 0));
//   }
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/board/tile.h"
#include "game/board/tile_direction.h"
#include "game/board/tool.h"
#include "game/flow/game_controller.h"
#include "game/flow/tile_kind_registry.h"
#include "game/player/zimbor.h"

namespace scenario {

class ScenarioFixture : public ::testing::Test {
 private:
  // First, so that it hears everything the scene logs, to its very end.
  engine::LogCapture _log;

 protected:
  static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
  // Long enough for any level to appear; a level that takes longer is stuck.
  static constexpr float MAX_LOAD_SECONDS = 10.0f;

  ScenarioFixture();
  ~ScenarioFixture() override;

  // ---- Content ----
  // The kinds levels may name: the game's, plus those a test adds before loading.
  game::flow::TileKindRegistry& Kinds() { return _kinds; }
  // A kind whose objects get T; `configure` sees each new tile (to hand it a log, say) before its
  // fields are applied.
  template <class T>
  void AddTileKind(const std::string& name, std::function<void(T&)> configure = {}) {
    _kinds.Add<T>(name).create = [configure](engine::scene::Object& object) -> game::board::Tile& {
      T& tile = object.AddBehaviour<T>();
      if (configure) configure(tile);
      return tile;
    };
  }

  // Loads a level text as the unit `unitName` and runs frames until it has appeared and, unless its
  // start is deferred (gameplay inactive), started. False, with the test failed and the log shown,
  // when it does not load or does not appear in time.
  bool LoadLevel(std::string_view text, const std::string& unitName = "001");
  // Only asks the controller to load it; the frames are the test's.
  std::shared_ptr<engine::scene::UnitOperation> RequestLevel(std::string_view text,
                                                             const std::string& unitName = "001");
  // The unit `unitName` is built from this text whenever it loads (the level cycle's next level, say).
  void AddLevelText(const std::string& unitName, std::string_view text);

  // ---- The level cycle ----
  // A finished level stays on the board for the test to look at, its switch held as if a mechanism
  // were still moving; set false before it finishes to let the level cycle hide it and load the next.
  bool keepFinishedLevel = true;
  // Lets a kept finished level go: the switch goes on.
  void ReleaseFinishedLevel();

  // ---- Time ----
  void RunFrames(int count);
  void RunSeconds(float seconds);
  // Runs frames until the condition holds (checked before each frame); false when time runs out.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds = MAX_LOAD_SECONDS);

  // ---- The board ----
  // The tile (or tool) labelled so in the level text.
  game::board::Tile* FindTile(const std::string& label) const;
  game::board::Tool* FindTool(const std::string& label) const;
  // The tile whose position (x, base level, z) is that cell.
  game::board::Tile* TileAt(int x, int y, int z) const;
  std::vector<game::board::Tile*> Tiles() const { return Controller().GetTiles(); }
  std::vector<game::board::Tool*> Tools() const { return Controller().GetTools(); }
  game::player::Zimbor* GetZimbor() const { return game::player::Zimbor::instance(scene); }
  game::flow::GameController& Controller() const { return *_controller; }
  // How many times the screens have heard LevelShowing / LevelShown since the fixture began.
  int LevelShowingCount() const { return _levelShowingCount; }
  int LevelShownCount() const { return _levelShownCount; }

  // ---- Moves ----
  // While gameplay is active, a level that has been shown lets Zimbor move (when its LevelInfo
  // allows), as the gameplay screen does; set false before loading to keep Zimbor blocked.
  bool unblockZimborWhenShown = true;
  // Where moves go; by default Zimbor's move request. A test may route them elsewhere (a swipe).
  void SetMoveSender(std::function<void(game::board::TileDirection)> sender) {
    _moveSender = std::move(sender);
  }
  void Move(game::board::TileDirection direction);
  // Letters L, T, R, B, one move each, with `secondsPerMove` of frames after each (none for 0); any
  // other letter fails the test.
  void PlayMoves(std::string_view moves, float secondsPerMove = 0.5f);
  // Runs frames until Zimbor is neither rolling nor bumping; false when it still is after maxSeconds.
  bool RunUntilZimborIsIdle(float maxSeconds = 5.0f);

  // ---- Log ----
  const engine::LogCapture& Log() const { return _log; }
  // How often a message appears in the log.
  int CountInLog(std::string_view message) const;

  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  engine::scene::Unit& mainUnit;

 private:
  void UnblockZimborIfShownInGameplay();

  game::flow::TileKindRegistry _kinds;
  std::map<std::string, std::string> _levelTexts;
  game::flow::GameController* _controller = nullptr;
  std::function<void(game::board::TileDirection)> _moveSender;
  int _levelShowingCount = 0;
  int _levelShownCount = 0;
  bool _isHoldingFinishedLevel = false;
};

}  // namespace scenario
