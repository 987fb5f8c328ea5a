// A move script played through the screens as a player's fingers would: L, T, R, B swipe (a number
// after a letter holds the swipe for that many rolls), '.' waits half a second, "[name]" taps the
// button of that name once it can be tapped (restartLevelButton, germanButton), "{text}" types the text
// into the entry that has the keyboard, '<' presses the back key, and "(x,y,z)" holds a finger on the
// tile of that cell (as play's JSON names cells) until the next step, which shows its links. The headless
// tools, the desktop app's pictures and the tests play scripts through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "game/board/tile_direction.h"

namespace engine::input {
class Input;
}

namespace engine::scene {
class Scene;
}

namespace game::flow {
class GameRun;
class LevelSession;
}  // namespace game::flow

namespace game::screens {

// What a script is played on: a level session or the player's whole game.
class IScriptTarget {
 public:
  virtual ~IScriptTarget() = default;
  virtual engine::scene::Scene& GetScene() = 0;
  virtual engine::input::Input& GetInput() = 0;
  virtual float GetFrameSeconds() const = 0;
  // Runs frames, each after the input's BeginFrame.
  virtual void RunFrames(int count) = 0;
  // Waits until Zimbor can take the move, plays it (held for `rolls` rolls when above 0) and waits
  // until it has played out; false when it never could.
  virtual bool PlayMove(board::TileDirection direction, int rolls) = 0;
  // The script ends early once this holds (a session's level has been finished).
  virtual bool IsFinished() const { return false; }
};

// One level played headless; the script stops once its level is finished.
class SessionScriptTarget : public IScriptTarget {
 public:
  explicit SessionScriptTarget(flow::LevelSession& session) : _session(session) {}
  engine::scene::Scene& GetScene() override;
  engine::input::Input& GetInput() override;
  float GetFrameSeconds() const override;
  void RunFrames(int count) override;
  bool PlayMove(board::TileDirection direction, int rolls) override;
  bool IsFinished() const override;

 private:
  flow::LevelSession& _session;
};

// The player's whole game, from the loader on, level after level.
class RunScriptTarget : public IScriptTarget {
 public:
  RunScriptTarget(flow::GameRun& run, engine::input::Input& input, float frameSeconds)
      : _run(run), _input(input), _frameSeconds(frameSeconds) {}
  engine::scene::Scene& GetScene() override;
  engine::input::Input& GetInput() override { return _input; }
  float GetFrameSeconds() const override { return _frameSeconds; }
  void RunFrames(int count) override;
  bool PlayMove(board::TileDirection direction, int rolls) override;
  int GetFrameCount() const { return _frames; }

 private:
  flow::GameRun& _run;
  engine::input::Input& _input;
  float _frameSeconds;
  int _frames = 0;
};

// Long enough for any hand-over and any level to come in; a button not tappable by then is an error.
inline constexpr float MAX_TAP_WAIT_SECONDS = 10.0f;

// Plays the script; false with the reason (a bad letter, a button that never became tappable, a stuck
// move). `steps` counts the swipes, taps and back presses played.
bool PlayScreenScript(IScriptTarget& target, std::string_view script, std::string& error,
                      int* steps = nullptr);

// A level session's script through its screens (a LevelPicture's playScript).
bool PlaySessionScript(flow::LevelSession& session, std::string_view script, std::string& error);

// Where a tap on the widget of that name lands, while one can be tapped.
std::optional<glm::vec2> FindTapPoint(engine::scene::Scene& scene, const std::string& name);
// Presses and lifts a finger on the widget of that name once it can be tapped, then lets the tap
// land; false when it never became tappable.
bool TapButton(IScriptTarget& target, const std::string& name);
void PressBackKey(IScriptTarget& target);
// Presses a finger on the top of the tile of that cell and keeps it down past the link view's half
// second; false when no tile has that cell.
bool HoldTile(IScriptTarget& target, glm::ivec3 cell);
// Types into the text entry that has the keyboard, once one has it; false when none took it.
bool TypeText(IScriptTarget& target, std::string_view text);

// A move for the player's whole game: once Zimbor stands ready, one swipe (or `rolls` of them), each
// waited out.
bool PlayMoveWhenReady(IScriptTarget& target, board::TileDirection direction, int rolls);

}  // namespace game::screens
