/*
 * Plays a written script on a running game by feeding touches, keys and text into its input and
 * then running frames so that the game reacts. PlayScreenScript reads the script one character at
 * a time and hands each step to a helper such as TapButton, HoldTile or the target's PlayMove. The
 * helpers see the game through IScriptTarget, so the same script can drive one level session or a
 * whole run. Waiting is measured in game frames, not in clock time. A step runs its own frames
 * before the next one is read, and the first step that fails ends the script with a reason in
 * `error`.
 */
#include "game/screens/screen_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/widget_lookup.h"
#include "game/board/tile.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_run.h"
#include "game/flow/level_session.h"
#include "game/player/zimbor.h"
#include "game/screens/screens_content.h"

namespace game::screens {

namespace {

// The finger taps play with: apart from the ones the swipes use.
constexpr int TAP_FINGER = 7;
// The finger that holds a tile down.
constexpr int HOLD_FINGER = 8;
// A held tile shows its links after half a second; the finger waits a little longer.
constexpr float HOLD_SECONDS = 0.7f;

// Rounds up, so a wait is not cut short: 0.5 s at 0.03 s a frame is 16.7, which gives 17 frames.
// The floor of 1e-4 keeps a frame time of zero from dividing by zero.
int FramesFor(const IScriptTarget& target, float seconds) {
  return static_cast<int>(std::ceil(seconds / std::max(target.GetFrameSeconds(), 1e-4f)));
}

// Tests the condition before each frame, so one that already holds costs no frames, and true means
// it held at the moment of return.
template <class Condition>
bool RunUntil(IScriptTarget& target, Condition condition, float seconds) {
  const int frames = FramesFor(target, seconds);
  for (int frame = 0; frame < frames; ++frame) {
    if (condition()) return true;
    target.RunFrames(1);
  }
  // The last frame of the loop has not been tested yet, so it gets its check here.
  return condition();
}

// A scene without Zimbor counts as not ready, so callers go on waiting while a level is still
// coming in.
bool IsZimborReady(const engine::scene::Scene& scene) {
  const player::Zimbor* zimbor = player::Zimbor::instance(scene);
  return zimbor && zimbor->CanMove();
}

// The move has played out though Zimbor cannot take another: he has gone with his level, or a screen
// that the move opened (the credits at a chapter's end) holds him.
bool HasZimborStopped(const engine::scene::Scene& scene) {
  // A block alone is not enough: while he is still animating, the move has not played out.
  const player::Zimbor* zimbor = player::Zimbor::instance(scene);
  return !zimbor || (zimbor->IsMovementBlocked() && !zimbor->IsAnimating());
}

}  // namespace

// When several widgets share a name, the first one listed is taken. The point holds for the
// current frame only, since a later frame may move or hide the widget.
std::optional<glm::vec2> FindTapPoint(engine::scene::Scene& scene, const std::string& name) {
  for (const engine::ui::InputWidget& widget : engine::ui::ListInputWidgets(scene)) {
    if (widget.name == name) return widget.tapPoint;
  }
  return std::nullopt;
}

// Waits up to MAX_TAP_WAIT_SECONDS of game time, which lets a script name a button that only a
// later screen or animation brings in.
bool TapButton(IScriptTarget& target, const std::string& name) {
  engine::scene::Scene& scene = target.GetScene();
  if (!RunUntil(
          target, [&] { return FindTapPoint(scene, name).has_value(); }, MAX_TAP_WAIT_SECONDS)) {
    return false;
  }
  // There is a value to read here: RunUntil returned true straight from a successful lookup, and
  // no frame has run since. Looking it up again takes the point as it is now.
  const glm::vec2 point = *FindTapPoint(scene, name);
  engine::input::Input& input = target.GetInput();
  input.PressFinger(TAP_FINGER, point);
  input.ReleaseFinger(TAP_FINGER, point);
  // Down in one frame, up in the next, and one more for what the click starts.
  target.RunFrames(3);
  return true;
}

// The wait matters after a tap that opens an entry, as the text is only sent once the input
// reports that text entry is active.
bool TypeText(IScriptTarget& target, std::string_view text) {
  engine::input::Input& input = target.GetInput();
  if (!RunUntil(
          target, [&] { return input.IsTextInputActive(); }, MAX_TAP_WAIT_SECONDS)) {
    return false;
  }
  input.TypeText(text);
  target.RunFrames(1);
  return true;
}

// Unlike TapButton this does not wait: a missing controller, camera or tile fails at once. On
// success the finger is still down when it returns, and the caller has to release HOLD_FINGER.
bool HoldTile(IScriptTarget& target, glm::ivec3 cell) {
  engine::scene::Scene& scene = target.GetScene();
  const flow::GameController* controller = flow::GameController::instance(scene);
  const engine::render::Camera* camera = engine::render::Camera::GetMain(scene);
  if (!controller || !camera) return false;
  for (const board::Tile* tile : controller->GetTiles()) {
    // Tile positions are floats, so they are rounded to the nearest cell first: a tile at 4.98
    // along an axis matches 5.
    if (glm::ivec3(glm::round(tile->GetPosition())) != cell) continue;
    // Zimbor's place on the tile lies half a unit above the point to be touched, so the finger
    // goes that much lower before the point is projected to the screen.
    const glm::vec3 top = tile->GetZimborPosition() - glm::vec3(0.0f, 0.5f, 0.0f);
    target.GetInput().PressFinger(HOLD_FINGER, glm::vec2(camera->WorldToScreenPoint(top)));
    target.RunFrames(FramesFor(target, HOLD_SECONDS));
    return true;
  }
  return false;
}

// The press and the release each get a frame of their own, so that the game sees the key down
// before it comes up.
void PressBackKey(IScriptTarget& target) {
  engine::input::Input& input = target.GetInput();
  input.PressKey(engine::input::Key::Escape);
  target.RunFrames(1);
  input.ReleaseKey(engine::input::Key::Escape);
  target.RunFrames(1);
}

// Zero or fewer rolls still play one swipe. A roll has two waits, one for Zimbor to be ready and
// one for the move to end, and each may take up to MAX_WAIT_SECONDS before the move counts as
// failed.
bool PlayMoveWhenReady(IScriptTarget& target, board::TileDirection direction, int rolls) {
  for (int roll = 0; roll < std::max(rolls, 1); ++roll) {
    const engine::scene::Scene& scene = target.GetScene();
    if (!RunUntil(
            target, [&] { return IsZimborReady(scene); }, flow::LevelSession::MAX_WAIT_SECONDS))
      return false;
    player::Zimbor::instance(scene)->TryMoveInDirection(direction);
    // RunUntil tests before it runs anything, so without this frame the wait below could end on
    // the readiness left from before the move.
    target.RunFrames(1);
    if (!RunUntil(
            target, [&] { return IsZimborReady(scene) || HasZimborStopped(scene); },
            flow::LevelSession::MAX_WAIT_SECONDS)) {
      return false;
    }
  }
  return true;
}

engine::scene::Scene& SessionScriptTarget::GetScene() {
  return _session.GetScene();
}
engine::input::Input& SessionScriptTarget::GetInput() {
  return _session.GetInput();
}
float SessionScriptTarget::GetFrameSeconds() const {
  return _session.GetFrameSeconds();
}
void SessionScriptTarget::RunFrames(int count) {
  _session.RunFrames(count);
}
bool SessionScriptTarget::IsFinished() const {
  return _session.IsLevelFinished();
}

// The session has separate calls for the two kinds of swipe: "R" arrives with 0 rolls and is a
// plain one, "R3" arrives with 3 and is held.
bool SessionScriptTarget::PlayMove(board::TileDirection direction, int rolls) {
  return rolls > 0 ? _session.HoldMove(direction, rolls) : _session.PlayMove(direction);
}

engine::scene::Scene& RunScriptTarget::GetScene() {
  return _run.GetScene();
}

// BeginFrame has to come before Tick, so that the tick works on this frame's input. The frame
// count adds up over the whole life of the target.
void RunScriptTarget::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    _input.BeginFrame();
    _run.Tick(_frameSeconds);
    ++_frames;
  }
}

bool RunScriptTarget::PlayMove(board::TileDirection direction, int rolls) {
  return PlayMoveWhenReady(*this, direction, rolls);
}

// `error` is written only on failure. Steps played before a failure are not undone, so the game
// stays where the script stopped.
bool PlayScreenScript(IScriptTarget& target, std::string_view script, std::string& error, int* steps) {
  int played = 0;
  // Each way out goes through here, so `steps` is filled in on failure too, with the number of
  // steps completed before it.
  const auto finish = [&](bool result) {
    if (steps) *steps = played;
    return result;
  };
  bool holding = false;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char letter = script[i];
    if (std::isspace(static_cast<unsigned char>(letter))) continue;
    // Whatever follows is neither played nor checked for mistakes, and the script still counts as
    // a success.
    if (target.IsFinished()) break;
    // A held tile is let go at the next step; at the end of a script it stays held (a picture of it).
    if (holding) {
      // This happens before any kind of step, a wait included: in "(5,0,2)." the tile is let go
      // before the half second starts. The frame after it lets the release land before the same
      // finger may press again.
      target.GetInput().ReleaseFinger(HOLD_FINGER, {0.0f, 0.0f});
      target.RunFrames(1);
      holding = false;
    }
    if (letter == '(') {
      const std::size_t close = script.find(')', i);
      glm::ivec3 cell{0};
      char tail = 0;
      // Without a ')' this is an empty string, and the check below reports the error.
      const std::string inside(script.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1));
      // Commas or spaces between the numbers.
      std::string numbers = inside;
      std::replace(numbers.begin(), numbers.end(), ',', ' ');
      // The extra %c catches leftovers: "5 0 2" reads three items and passes, "5 0 2 x" reads four
      // and "5 0" two, and both are refused. Blanks at the end are skipped and do no harm.
      if (close == std::string_view::npos ||
          std::sscanf(numbers.c_str(), "%d %d %d %c", &cell.x, &cell.y, &cell.z, &tail) != 3) {
        error = "'(' at position " + std::to_string(i + 1) + " wants a cell and ')', as (5,0,2)";
        return finish(false);
      }
      if (!HoldTile(target, cell)) {
        error = "no tile at (" + inside + ") to hold (step " + std::to_string(played + 1) + ")";
        return finish(false);
      }
      holding = true;
      // Leaves the index on the closing bracket, and the loop's own increment moves past it.
      i = close;
      ++played;
      continue;
    }
    // A wait is not counted as a step, so it does not shift the step numbers in error messages.
    if (letter == '.') {
      target.RunFrames(FramesFor(target, 0.5f));
      continue;
    }
    if (letter == '<') {
      PressBackKey(target);
      ++played;
      continue;
    }
    if (letter == '[') {
      const std::size_t close = script.find(']', i);
      if (close == std::string_view::npos) {
        error = "'[' at position " + std::to_string(i + 1) + " has no ']'";
        return finish(false);
      }
      // The name is taken exactly as written, so blanks inside the brackets count as part of it.
      const std::string name(script.substr(i + 1, close - i - 1));
      if (!TapButton(target, name)) {
        error = "no tappable widget named '" + name + "' within " +
                std::to_string(static_cast<int>(MAX_TAP_WAIT_SECONDS)) + " s (step " +
                std::to_string(played + 1) + ")";
        return finish(false);
      }
      i = close;
      ++played;
      continue;
    }
    // Everything up to the next '}' is typed as it stands, blanks and step letters included, so
    // the text cannot itself contain a '}'.
    if (letter == '{') {
      const std::size_t close = script.find('}', i);
      if (close == std::string_view::npos) {
        error = "'{' at position " + std::to_string(i + 1) + " has no '}'";
        return finish(false);
      }
      if (!TypeText(target, script.substr(i + 1, close - i - 1))) {
        error = "no text entry took the keyboard within " +
                std::to_string(static_cast<int>(MAX_TAP_WAIT_SECONDS)) + " s (step " +
                std::to_string(played + 1) + ")";
        return finish(false);
      }
      i = close;
      ++played;
      continue;
    }
    board::TileDirection direction;
    if (!flow::MoveFromLetter(letter, direction)) {
      error = std::string("bad move letter '") + letter + "' at position " + std::to_string(i + 1) +
              " (use L, T, R, B, a number after a letter to hold it, '.' to wait, [name] to tap, {text} to "
              "type, '<' for back, (x,y,z) to hold a tile)";
      return finish(false);
    }
    // The digits must follow the letter directly: in "R 3" the 3 would be read as a step of its
    // own. No digits leave 0, a plain swipe.
    int hold = 0;
    while (i + 1 < script.size() && std::isdigit(static_cast<unsigned char>(script[i + 1]))) {
      // "R12" goes from 0 to 1 to 12. The cap of 1000 applies after each digit, so a long row of
      // digits cannot overflow the int.
      hold = std::min(hold * 10 + (script[++i] - '0'), 1000);
    }
    if (!target.PlayMove(direction, hold)) {
      // The number counts all steps so far, taps and key presses too: in "[name] L" a stuck L is
      // move 2.
      error = "move " + std::to_string(played + 1) + " never ended: the level is stuck";
      return finish(false);
    }
    // A held swipe is one step however many rolls it has.
    ++played;
  }
  return finish(true);
}

// The target only wraps the session for this call; the session keeps its state, so another script
// can carry on from there.
bool PlaySessionScript(flow::LevelSession& session, std::string_view script, std::string& error) {
  SessionScriptTarget target(session);
  return PlayScreenScript(target, script, error);
}

}  // namespace game::screens
