#include "game/flow/level_session.h"

#include <cctype>
#include <cmath>

#include "game/board/tool.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_content.h"
#include "game/flow/level_info.h"
#include "game/player/zimbor.h"
#include "game/player/zimbor_template.h"

namespace game::flow {

LevelSession::LevelSession(engine::resources::Resources resources, float frameSeconds)
    : _frameSeconds(frameSeconds) {
  RegisterGameTileKinds(_kinds);
  player::RegisterZimborTemplate(_scene);
  engine::scene::UnitBuilder fromFiles = MakeLevelUnitBuilder(std::move(resources), {}, _kinds);
  _scene.SetUnitBuilder([this, fromFiles](engine::scene::Unit& unit, std::string& error) {
    const auto found = _texts.find(unit.GetName());
    if (found == _texts.end()) return fromFiles(unit, error);
    std::vector<LevelError> errors;
    if (LoadLevelText(found->second.text, found->second.file, unit, errors, _kinds)) return true;
    for (const LevelError& problem : errors) error += problem.ToString() + "\n";
    return false;
  });
  engine::scene::Unit& main = _scene.CreateUnit("Main");
  _controller = &main.CreateObject("GameController").AddBehaviour<GameController>();
  _controller->onLevelFinished.Add([this](bool) { _levelFinished = true; });
}

LevelSession::~LevelSession() {
  // Shared tool looks belong to one run of the game.
  board::Tool::ForgetSharedMaterials();
}

player::Zimbor* LevelSession::GetZimbor() const { return player::Zimbor::instance; }

void LevelSession::AddLevelText(const std::string& unitName, std::string text, std::string file) {
  _texts[unitName] = {std::move(text), std::move(file)};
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
  const LevelInfo* info = _controller->GetCurrentLevelInfo();
  if (player::Zimbor* zimbor = GetZimbor(); zimbor && (!info || info->allowZimborMovement)) {
    zimbor->UnblockMovement();
  }
  return true;
}

void LevelSession::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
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
  return RunUntil([this] { return IsReadyForMove() || _levelFinished || !GetZimbor(); });
}

bool LevelSession::PlayScript(std::string_view moves, std::string& error, int* movesPlayed) {
  int played = 0;
  for (const char letter : moves) {
    if (std::isspace(static_cast<unsigned char>(letter))) continue;
    board::TileDirection direction;
    if (!MoveFromLetter(letter, direction)) {
      error = std::string("bad move letter '") + letter + "' (use L, T, R, B)";
      if (movesPlayed) *movesPlayed = played;
      return false;
    }
    if (_levelFinished) break;
    if (!PlayMove(direction)) {
      error = "move " + std::to_string(played + 1) + " never ended: the level is stuck";
      if (movesPlayed) *movesPlayed = played;
      return false;
    }
    ++played;
  }
  if (movesPlayed) *movesPlayed = played;
  return true;
}

bool MoveFromLetter(char letter, board::TileDirection& direction) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'L': direction = board::TileDirection::Left; return true;
    case 'T': direction = board::TileDirection::Top; return true;
    case 'R': direction = board::TileDirection::Right; return true;
    case 'B': direction = board::TileDirection::Bottom; return true;
    default: return false;
  }
}

}  // namespace game::flow
