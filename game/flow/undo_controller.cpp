#include "game/flow/undo_controller.h"

#include <chrono>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/board/commentary_report.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/flow/solver/board_state.h"
#include "game/flow/zimbor_movement_gate.h"
#include "game/player/zimbor.h"

namespace game::flow {

namespace {

// A letter per roll, as move scripts write them.
char LetterOf(board::TileDirection direction) {
  switch (direction) {
    case board::TileDirection::Left:
      return 'L';
    case board::TileDirection::Top:
      return 'T';
    case board::TileDirection::Right:
      return 'R';
    case board::TileDirection::Bottom:
      return 'B';
  }
  return '?';
}

// While the board is rebuilt it must not be heard or commented on: the effects are held and the
// board's reports go nowhere; both come back as they were, whatever happens in between.
class QuietBoard {
 public:
  QuietBoard(engine::scene::Scene& scene, GameController& controller)
      : _scene(scene), _sounds(controller.GetLevelSounds()), _report(board::ICommentaryReport::Of(scene)) {
    if (_sounds) _sounds->HoldEffects(true);
    if (_report) _scene.SetService<board::ICommentaryReport>(nullptr);
  }
  ~QuietBoard() {
    if (_sounds) _sounds->HoldEffects(false);
    if (_report) _scene.SetService<board::ICommentaryReport>(_report);
  }
  QuietBoard(const QuietBoard&) = delete;
  QuietBoard& operator=(const QuietBoard&) = delete;

 private:
  engine::scene::Scene& _scene;
  common::ILevelSounds* _sounds;
  board::ICommentaryReport* _report;
};

}  // namespace

UndoController* UndoController::instance(const engine::scene::Scene& scene) {
  return scene.GetService<UndoController>();
}

void UndoController::Awake() {
  if (!GetScene().ClaimService(this)) {
    GetScene().Destroy(GetObject());
    return;
  }
  _controller = GameController::instance(GetScene());
  if (!_controller) return;
  // A level that has just appeared starts with nothing to take back (and so does the rebuilt one,
  // until its replay has rolled the moves again).
  _shownListener = _controller->onLevelShown.Add([this](int) { _moves.clear(); });
}

void UndoController::OnDestroy() {
  GetScene().ReleaseService(this);
  if (_controller && _shownListener != 0) _controller->onLevelShown.Remove(_shownListener);
  if (player::Zimbor* zimbor = _observed.Get()) zimbor->RemoveMoveObserver(*this);
}

void UndoController::Update() {
  player::Zimbor* zimbor = player::Zimbor::instance(GetScene());
  if (!zimbor || zimbor == _observed.Get()) return;
  zimbor->AddMoveObserver(*this);
  _observed = zimbor;
}

void UndoController::OnZimborMoved(board::TileDirection moveDirection) {
  _moves.push_back(moveDirection);
}

bool UndoController::CanUndo() const {
  // Behind another screen the level is paused, and its board could not be played back.
  if (!_controller || _moves.empty() || _isUndoPending || _isReplaying || _controller->IsPaused())
    return false;
  const LevelInfo* info = _controller->GetCurrentLevelInfo();
  if (!info || !info->showLevelRestartButton) return false;
  // A switch under way or waiting (the end tile reached, another level asked for) is not undone.
  if (_controller->IsLevelLoadingInProgress() ||
      _controller->GetPendingLevelSwitchType() != PendingLevelSwitchType::None) {
    return false;
  }
  const player::Zimbor* zimbor = _controller->GetZimbor();
  return zimbor && !zimbor->IsLevelCompleted();
}

bool UndoController::Undo() {
  if (!CanUndo()) return false;
  _isUndoPending = true;
  GetScene().RunBetweenFrames([this](engine::time::FrameLoop& loop) { Rebuild(loop); });
  return true;
}

std::string UndoController::GetMovesScript() const {
  std::string script;
  for (const board::TileDirection move : _moves) script += LetterOf(move);
  return script;
}

bool UndoController::TickUntil(engine::time::FrameLoop& loop, const std::function<bool()>& condition) {
  const int maxFrames = static_cast<int>(std::ceil(MAX_REPLAY_WAIT_SECONDS / REPLAY_FRAME_SECONDS));
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (condition()) return true;
    loop.Tick(REPLAY_FRAME_SECONDS);
  }
  return condition();
}

void UndoController::Rebuild(engine::time::FrameLoop& loop) {
  _isUndoPending = false;
  // Asked in a frame that then started a switch (the last roll reached the end tile): nothing to undo.
  if (!CanUndo()) return;
  const auto started = std::chrono::steady_clock::now();
  std::vector<board::TileDirection> moves = _moves;
  moves.pop_back();

  GameController& controller = *_controller;
  engine::scene::Scene& scene = GetScene();
  _isReplaying = true;
  {
    QuietBoard quiet(scene, controller);
    LevelClock& clock = controller.GetLevelClock();
    clock.AddRunningStretch(scene.GetClock().UnscaledTime());
    const double playedSeconds = clock.GetCurrentLevelTime();
    const bool clockRunning = clock.IsRunning();
    const float speed = controller.GetLevelAnimationSpeedMultiplier();
    // The level comes back at once: no hiding, and an appearing over within a frame.
    controller.SetLevelAnimationSpeedMultiplier(REBUILD_ANIMATION_SPEED);
    int shown = 0;
    const auto listener = controller.onLevelShown.Add([&shown](int) { ++shown; });
    controller.RestartLevel(true);
    const bool appeared =
        TickUntil(loop, [&] { return shown > 0 && !controller.IsLevelSetupAfterLoadingAnimationPending(); });
    controller.onLevelShown.Remove(listener);
    controller.SetLevelAnimationSpeedMultiplier(speed);
    _lastUndoSucceeded = appeared && controller.GetZimbor();
    if (_lastUndoSucceeded) {
      UnblockZimborIfAllowed(controller);
      Update();
      _lastUndoSucceeded = ReplayMoves(loop, moves);
    }
    // The time played goes on from where it was: an undo neither adds its replay nor starts again.
    clock.Restart(scene.GetClock().UnscaledTime());
    clock.AddPlayedSeconds(playedSeconds);
    if (!clockRunning) clock.Pause(scene.GetClock().UnscaledTime());
  }
  if (player::Zimbor* zimbor = controller.GetZimbor()) {
    if (board::ICommentaryReport* report = board::ICommentaryReport::Of(scene))
      report->OnZimborPositionChanged(zimbor->GetTransform().GetPosition());
  }
  _isReplaying = false;
  _lastUndoMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  onUndone.Invoke();
}

bool UndoController::ReplayMoves(engine::time::FrameLoop& loop,
                                 const std::vector<board::TileDirection>& moves) {
  solver::BoardStateReader reader;
  reader.Bind(*_controller);
  const auto atRest = [&] {
    const player::Zimbor* zimbor = _controller->GetZimbor();
    return zimbor && zimbor->CanMove() && reader.IsAtRest();
  };
  for (const board::TileDirection move : moves) {
    if (!TickUntil(loop, atRest)) return false;
    const std::size_t rolled = _moves.size();
    _controller->GetZimbor()->TryMoveInDirection(move);
    if (_moves.size() == rolled) return false;
  }
  return TickUntil(loop, atRest);
}

}  // namespace game::flow
