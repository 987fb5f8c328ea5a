// The level's disappearing: the tile under Zimbor holds still a moment (after a finished level it plays
// its end-of-level effect), then every other tile falls away below with its guests while that tile rises
// out of view carrying Zimbor, or, for a quiet ending, falls with the rest. Runs as a routine of the
// level controller on unscaled time, so it also runs while the game is paused.
#pragma once

#include "engine/time/routine.h"

namespace game::board {
class Tile;
}

namespace game::flow {

class GameController;

class UnloadSceneAnimator {
 public:
  // Progress at which the falling tiles set off; the tile under Zimbor starts at 0.
  static constexpr float TILES_START_PROGRESS = -0.1f;
  // The tile under Zimbor moves slower than the rest and ends last.
  static constexpr float TILE_BELOW_ZIMBOR_SPEED = 0.8f;
  // The tile under Zimbor rises this many times the level offset.
  static constexpr float ZIMBOR_OFFSET_FACTOR = 3.0f;
  static constexpr float MIN_TILE_SPEED = 1.3f;
  static constexpr float MAX_TILE_SPEED = 2.5f;
  // The still moment before hiding when the level was not finished.
  static constexpr float WAIT_BEFORE_HIDING = 0.1f;
  // The end-of-level effect lingers this long once it has played.
  static constexpr float WAIT_AFTER_UNLOAD_DELAY = 0.3f;

  // Speed factor of the hiding (not of the end-of-level effect); menus raise it while they are open.
  float animationsSpeedMultiplier = 1.0f;

  explicit UnloadSceneAnimator(GameController& controller) : _controller(controller) {}

  // The disappearing routine; ends with the controller's OnLevelUnloadingAnimationFinished.
  engine::time::Routine AnimateSceneUnload(bool silentEnding);
  // The end-of-level effect on the tile under Zimbor, over the controller's unloadDelayDuration.
  engine::time::Routine UnloadDelayWorker(board::Tile& tile);
  // Starts AnimateSceneUnload on the controller; the handle lets the switch wait for its end.
  engine::time::RoutineHandle Start(bool silentEnding);
  // Ends a running animation where it is, without its end (the level goes without it).
  void Stop();
  bool IsWorking() const { return _isWorking; }
  // Minus the level offset for a quiet ending (the tile falls with the others), otherwise three times
  // the level offset (it rises).
  float GetZimborLevelOffset() const;

 private:
  GameController& _controller;
  engine::time::RoutineHandle _routine;
  engine::time::RoutineHandle _delayRoutine;
  bool _silentEnding = false;
  float _levelOffset = 0.0f;
  float _zimborLevelOffset = 0.0f;
  board::Tile* _tileBelowZimbor = nullptr;
  bool _isWorking = false;
};

}  // namespace game::flow
