// A level played headless: a scene with the game's main content (Main and its managers), level units built
// from content/levels or from texts handed in, a frame loop with a fixed frame time, and moves sent one
// at a time, each waiting until Zimbor can take it. The command-line tools play, replay and solve
// levels through it, so they run exactly the game's own rules.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/board/tile_direction.h"
#include "game/flow/main_content.h"
#include "game/flow/tile_kind_registry.h"

namespace game::player {
class Zimbor;
}

namespace game::flow {

class GameController;

class LevelSession {
 public:
  static constexpr float DEFAULT_FRAME_SECONDS = 1.0f / 60.0f;
  // Long enough for any level to appear or any move to end; longer means the level is stuck.
  static constexpr float MAX_WAIT_SECONDS = 10.0f;

  // With `addScreens` the session plays under the game's screens, on the gameplay screen from the start.
  explicit LevelSession(engine::resources::Resources resources = engine::resources::Resources(),
                        float frameSeconds = DEFAULT_FRAME_SECONDS,
                        MainContentOptions::ScreensBuilder addScreens = {});
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  engine::scene::Scene& GetScene() { return _scene; }
  engine::time::FrameLoop& GetLoop() { return _loop; }
  // The touches and keys the session feeds (taps on the screens, the back key).
  engine::input::Input& GetInput() { return _input; }
  GameController& GetController() { return *_controller; }
  const MainContent& GetMainContent() const { return _main; }
  player::Zimbor* GetZimbor() const;
  float GetFrameSeconds() const { return _frameSeconds; }

  // The unit `unitName` is built from this text instead of content/levels (`file` names it in errors),
  // with plain floor in place of the tiles `floorInPlaceOf` (indices in the file's order).
  void AddLevelText(const std::string& unitName, std::string text, std::string file,
                    std::vector<int> floorInPlaceOf = {});
  // The unit `unitName` comes from content/levels again.
  void RemoveLevelText(const std::string& unitName) { _texts.erase(unitName); }

  // Loads the level and runs frames until it has appeared and started; false with the reason.
  bool Load(const std::string& unitName, std::string& error);

  void RunFrames(int count);
  // Runs frames until the condition holds (checked before each frame); false when time runs out.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds = MAX_WAIT_SECONDS);

  // Zimbor is on the board and would take a move now.
  bool IsReadyForMove() const;
  // Waits until Zimbor is ready, sends the move and waits until it has played out; false when Zimbor
  // never became ready or the move never ended.
  bool PlayMove(board::TileDirection direction);
  // Swipes and keeps the finger down until Zimbor has rolled `rolls` times (or cannot roll on), then
  // lifts it: the held swipe of the touch input.
  bool HoldMove(board::TileDirection direction, int rolls);
  // Searches after every move whether the end can still be reached, as the game does (off by default:
  // the tools play far more boards than anyone watches). Levels given as text are searched as given.
  void WatchWayOut();
  // Takes the last roll back as the undo button does and runs frames until Zimbor could move again;
  // false with the reason when there is nothing to undo or the board did not come back.
  bool UndoMove(std::string& error);
  // Lets the board run for a while with no input.
  void Wait(float seconds);
  // Plays a script: L, T, R, B are one swipe each; a letter followed by a number holds that swipe for
  // that many rolls ("R3"); "." waits half a second; spaces and line breaks are ignored. Stops at the
  // end of the level. False with the reason for a bad letter or a stuck move.
  bool PlayScript(std::string_view moves, std::string& error, int* movesPlayed = nullptr);

  // Simulated time since the session began (unscaled: it runs through pauses too).
  double GetSimulatedSeconds() const;

  // Zimbor has reached an end tile.
  bool IsLevelFinished() const { return _levelFinished; }
  int GetFrameCount() const { return _frames; }

 private:
  engine::input::Input _input;  // before the scene: Zimbor's input reads it while the level lives
  engine::scene::Scene _scene;
  engine::time::FrameLoop _loop{_scene};
  float _frameSeconds;
  TileKindRegistry _kinds;
  struct LevelText {
    std::string text;
    std::string file;
    std::vector<int> floorInPlaceOf;
  };
  std::map<std::string, LevelText> _texts;
  MainContent _main;
  GameController* _controller = nullptr;
  bool _levelFinished = false;
  int _frames = 0;
};

// A phone-sized screen for the headless touches.
inline constexpr glm::ivec2 HEADLESS_SCREEN_SIZE{1080, 1920};

// The direction of a move letter: L, T, R or B.
bool MoveFromLetter(char letter, board::TileDirection& direction);

}  // namespace game::flow
