// Taking moves back: the moves Zimbor rolled since the level appeared, and the undo that rebuilds the
// level out of sight and plays them again except the last, between two frames and without sound or
// comments, so the board is exactly what it was before that move, every tile, tool and count included.
// The level clock goes on counting through it. One per game, found through the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "game/board/tile_direction.h"
#include "game/board/zimbor_movement_observer.h"

namespace engine::time {
class FrameLoop;
}

namespace game::player {
class Zimbor;
}

namespace game::flow {

class GameController;

class UndoController : public engine::scene::Behaviour, public board::IZimborMovementObserver {
 public:
  // Frame time of the replay: the rules play out at it exactly as at the game's own.
  static constexpr float REPLAY_FRAME_SECONDS = 1.0f / 30.0f;
  // Longest the rebuilt level may take to appear, or one replayed move to come to rest.
  static constexpr float MAX_REPLAY_WAIT_SECONDS = 10.0f;
  // The level's appearing runs this many times faster while it is rebuilt: over within a frame.
  static constexpr float REBUILD_ANIMATION_SPEED = 1000.0f;

  static UndoController* instance(const engine::scene::Scene& scene);

  void Awake() override;
  void OnDestroy() override;
  // Follows the Zimbor of each new level.
  void Update() override;
  void OnZimborMoved(board::TileDirection moveDirection) override;

  // A move to take back, in a level that allows a restart, with no switch under way or asked for.
  bool CanUndo() const;
  // Asks for the last move to be taken back once this frame has ended; false (and nothing changes)
  // when CanUndo says no.
  bool Undo();
  bool IsUndoPending() const { return _isUndoPending; }
  // The board is being rebuilt (between two frames of the game, inside frames of its own).
  bool IsReplaying() const { return _isReplaying; }
  // The rolls since the level appeared, as L, T, R, B letters.
  std::string GetMovesScript() const;
  const std::vector<board::TileDirection>& GetMoves() const { return _moves; }
  // Real milliseconds the last undo took (the rebuild and the replay).
  double GetLastUndoMilliseconds() const { return _lastUndoMilliseconds; }
  // False when the last undo could not bring the board back (the level never appeared or a move
  // never ended); the board is then the level's start.
  bool DidLastUndoSucceed() const { return _lastUndoSucceeded; }

  // Told after every undo, once the board is back.
  engine::Signal<> onUndone;

 private:
  void Rebuild(engine::time::FrameLoop& loop);
  bool ReplayMoves(engine::time::FrameLoop& loop, const std::vector<board::TileDirection>& moves);
  bool TickUntil(engine::time::FrameLoop& loop, const std::function<bool()>& condition);

  GameController* _controller = nullptr;
  engine::WeakRef<player::Zimbor> _observed;
  std::vector<board::TileDirection> _moves;
  bool _isUndoPending = false;
  bool _isReplaying = false;
  bool _lastUndoSucceeded = true;
  double _lastUndoMilliseconds = 0.0;
  engine::Signal<int>::Id _shownListener = 0;
};

}  // namespace game::flow
