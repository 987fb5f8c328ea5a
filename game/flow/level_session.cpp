#include "game/flow/level_session.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/board/tool.h"
#include "game/board/zimbor_movement_observer.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_content.h"
#include "game/flow/level_info.h"
#include "game/flow/undo_controller.h"
#include "game/flow/way_out_watch.h"
#include "game/flow/zimbor_movement_gate.h"
#include "game/player/zimbor.h"

namespace game::flow {

LevelSession::LevelSession(engine::resources::Resources resources, float frameSeconds,
                           MainContentOptions::ScreensBuilder addScreens)
    : _frameSeconds(frameSeconds) {
  _input.SetScreenSize(HEADLESS_SCREEN_SIZE);
  RegisterGameTileKinds(_kinds);
  engine::scene::UnitBuilder fromFiles = MakeLevelUnitBuilder(std::move(resources), {}, _kinds);
  _scene.SetUnitBuilder([this, fromFiles](engine::scene::Unit& unit, std::string& error) {
    const auto found = _texts.find(unit.GetName());
    if (found == _texts.end()) return fromFiles(unit, error);
    std::vector<LevelError> errors;
    if (LoadLevelText(found->second.text, found->second.file, unit, errors, _kinds,
                      found->second.floorInPlaceOf)) {
      // Dressed like the levels of content/levels.
      _kinds.DressLevel(unit);
      return true;
    }
    for (const LevelError& problem : errors) error += problem.ToString() + "\n";
    return false;
  });
  MainContentOptions options;
  options.addScreens = std::move(addScreens);
  _main = CreateMainContent(_scene, engine::resources::Resources(), options);
  _controller = _main.gameController;
  // The level runs, as under the gameplay screen; a paused controller would freeze the board again
  // after a switch that waited for a mechanism.
  _controller->SetPaused(false);
  _controller->onLevelFinished.Add([this](bool) { _levelFinished = true; });
  if (WayOutWatch* watch = WayOutWatch::instance(_scene)) watch->enabled = false;
}

LevelSession::~LevelSession() = default;

player::Zimbor* LevelSession::GetZimbor() const {
  return player::Zimbor::instance(_scene);
}

void LevelSession::AddLevelText(const std::string& unitName, std::string text, std::string file,
                                std::vector<int> floorInPlaceOf) {
  _texts[unitName] = {std::move(text), std::move(file), std::move(floorInPlaceOf)};
}

bool LevelSession::Load(const std::string& unitName, std::string& error) {
  _levelFinished = false;
  int shown = 0;
  const auto listener = _controller->onLevelShown.Add([&shown](int) { ++shown; });
  const auto operation = _controller->LoadLevel(unitName);
  RunUntil([&] {
    return (shown > 0 && !_controller->IsLevelSetupAfterLoadingAnimationPending()) ||
           (operation->isDone && !operation->succeeded);
  });
  _controller->onLevelShown.Remove(listener);
  if (operation->isDone && !operation->succeeded) {
    error = operation->error;
    return false;
  }
  if (shown == 0) {
    error = "level " + unitName + " did not appear within " + std::to_string(MAX_WAIT_SECONDS) + " s";
    return false;
  }
  // What the gameplay screen does once a level is shown: Zimbor may move if the level allows it.
  UnblockZimborIfAllowed(*_controller);
  return true;
}

void LevelSession::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    _input.BeginFrame();
    _loop.Tick(_frameSeconds);
    ++_frames;
  }
}

bool LevelSession::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
  const int maxFrames = static_cast<int>(std::ceil(maxSeconds / _frameSeconds));
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (condition()) return true;
    RunFrames(1);
  }
  return condition();
}

bool LevelSession::IsReadyForMove() const {
  const player::Zimbor* zimbor = GetZimbor();
  return zimbor && zimbor->CanMove();
}

bool LevelSession::PlayMove(board::TileDirection direction) {
  if (!RunUntil([this] { return IsReadyForMove() || _levelFinished; })) return false;
  if (_levelFinished) return true;
  GetZimbor()->TryMoveInDirection(direction);
  // One frame for the move to begin, then until Zimbor could move again (or the level is over).
  RunFrames(1);
  // A move that opens the wardrobe ends there: the wardrobe holds Zimbor until it closes.
  return RunUntil(
      [this] { return IsReadyForMove() || _levelFinished || !GetZimbor() || GetZimbor()->IsInWardrobe(); });
}

namespace {

// Counts Zimbor's rolls while a swipe is held.
class RollCounter : public board::IZimborMovementObserver {
 public:
  void OnZimborMoved(board::TileDirection) override { ++rolls; }
  int rolls = 0;
};

// Where a swipe in a board direction points on the screen: the board's directions lie along the
// screen's diagonals (as the touch input reads them), y upwards.
glm::vec2 SwipeOnScreen(board::TileDirection direction) {
  switch (direction) {
    case board::TileDirection::Left:
      return {-1.0f, 1.0f};
    case board::TileDirection::Top:
      return {1.0f, 1.0f};
    case board::TileDirection::Right:
      return {1.0f, -1.0f};
    case board::TileDirection::Bottom:
      return {-1.0f, -1.0f};
  }
  return {0.0f, 0.0f};
}

}  // namespace

bool LevelSession::HoldMove(board::TileDirection direction, int rolls) {
  if (!RunUntil([this] { return IsReadyForMove() || _levelFinished; })) return false;
  if (_levelFinished) return true;
  player::Zimbor& zimbor = *GetZimbor();
  RollCounter counter;
  zimbor.AddMoveObserver(counter);
  const glm::vec2 size(HEADLESS_SCREEN_SIZE);
  const glm::vec2 centre = size * 0.5f;
  // Twice the shortest swipe, so it reads as one swipe on any screen shape.
  const glm::vec2 swipe = glm::normalize(SwipeOnScreen(direction)) * 0.06f * size;
  _input.PressFinger(0, centre);
  RunFrames(1);
  _input.MoveFinger(0, centre + swipe);
  // Held until enough rolls, or until Zimbor stands still (blocked, bumped, or the level ended).
  RunUntil([&] {
    return counter.rolls >= rolls || _levelFinished || !GetZimbor() ||
           (counter.rolls > 0 && IsReadyForMove());
  });
  _input.ReleaseFinger(0, centre + swipe);
  if (player::Zimbor* still = GetZimbor()) still->RemoveMoveObserver(counter);
  RunFrames(1);
  // A move that opens the wardrobe ends there: the wardrobe holds Zimbor until it closes.
  return RunUntil(
      [this] { return IsReadyForMove() || _levelFinished || !GetZimbor() || GetZimbor()->IsInWardrobe(); });
}

void LevelSession::WatchWayOut() {
  WayOutWatch* watch = WayOutWatch::instance(_scene);
  if (!watch) return;
  watch->enabled = true;
  watch->levelSource = [this](const std::string& unitName) {
    const auto found = _texts.find(unitName);
    if (found == _texts.end()) return solver::LevelSource::FromUnit(unitName);
    return solver::LevelSource{unitName, found->second.text, found->second.file, {}};
  };
}

bool LevelSession::UndoMove(std::string& error) {
  UndoController* undo = UndoController::instance(_scene);
  if (!undo || !undo->Undo()) {
    error = "there is no move to undo";
    return false;
  }
  RunUntil([undo] { return !undo->IsUndoPending(); });
  if (!undo->DidLastUndoSucceed()) {
    error = "the board did not come back after the undo";
    return false;
  }
  return RunUntil([this] { return IsReadyForMove() || _levelFinished || !GetZimbor(); });
}

void LevelSession::Wait(float seconds) {
  RunFrames(static_cast<int>(std::ceil(seconds / _frameSeconds)));
}

double LevelSession::GetSimulatedSeconds() const {
  return _frames * static_cast<double>(_frameSeconds);
}

bool LevelSession::PlayScript(std::string_view moves, std::string& error, int* movesPlayed) {
  int played = 0;
  const auto finish = [&](bool result) {
    if (movesPlayed) *movesPlayed = played;
    return result;
  };
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const char letter = moves[i];
    if (std::isspace(static_cast<unsigned char>(letter))) continue;
    if (_levelFinished) break;
    if (letter == '.') {
      Wait(0.5f);
      continue;
    }
    board::TileDirection direction;
    if (!MoveFromLetter(letter, direction)) {
      error = std::string("bad move letter '") + letter + "' at position " + std::to_string(i + 1) +
              " (use L, T, R, B, a number after a letter to hold it, '.' to wait)";
      return finish(false);
    }
    int hold = 0;
    while (i + 1 < moves.size() && std::isdigit(static_cast<unsigned char>(moves[i + 1]))) {
      hold = std::min(hold * 10 + (moves[++i] - '0'), 1000);
    }
    const bool ended = hold > 0 ? HoldMove(direction, hold) : PlayMove(direction);
    if (!ended) {
      error = "move " + std::to_string(played + 1) + " never ended: the level is stuck";
      return finish(false);
    }
    ++played;
  }
  return finish(true);
}

bool MoveFromLetter(char letter, board::TileDirection& direction) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'L':
      direction = board::TileDirection::Left;
      return true;
    case 'T':
      direction = board::TileDirection::Top;
      return true;
    case 'R':
      direction = board::TileDirection::Right;
      return true;
    case 'B':
      direction = board::TileDirection::Bottom;
      return true;
    default:
      return false;
  }
}

}  // namespace game::flow
