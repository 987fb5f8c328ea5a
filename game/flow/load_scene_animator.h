// The level's appearing: after a short wait the board is built, then every tile drops into place from
// above at a speed of its own with a small overshoot, the tools fall onto their tiles (the lowest
// first), and the start tile comes down last from three times higher with Zimbor on it. Runs as a
// routine of the level controller on unscaled time, so it also runs while the game is paused.
#pragma once

#include "engine/time/routine.h"

namespace game::flow {

class GameController;

class LoadSceneAnimator {
 public:
  // Progress at which each group sets off: the tools a little after the tiles, the start tile last.
  static constexpr float TILES_START_PROGRESS = 0.0f;
  static constexpr float TOOLS_START_PROGRESS = -0.1f;
  static constexpr float START_TILE_START_PROGRESS = -0.2f;
  // The start tile and Zimbor drop from this many times the level offset.
  static constexpr float ZIMBOR_OFFSET_FACTOR = 3.0f;
  static constexpr float MIN_TILE_SPEED = 1.3f;
  static constexpr float MAX_TILE_SPEED = 2.5f;
  static constexpr float MIN_TOOL_SPEED = 1.0f;
  static constexpr float MAX_TOOL_SPEED = 1.3f;
  // Each tool lower in a stack falls this much faster than the one above it.
  static constexpr float TOOL_SPEED_STEP = 0.05f;

  // Speed factor of the whole animation; menus raise it while they are open.
  float animationsSpeedMultiplier = 1.0f;

  explicit LoadSceneAnimator(GameController& controller) : _controller(controller) {}

  // The appearing routine: waits waitDuration seconds of real time, builds the board, drops it in and
  // ends with the controller's OnLevelLoadingAnimationFinished.
  engine::time::Routine AnimateSceneLoad(float waitDuration);
  // Starts AnimateSceneLoad on the controller.
  void Start(float waitDuration);
  // Ends a running animation where it is, without its end (the level goes without it).
  void Stop();
  bool IsWorking() const { return _isWorking; }

 private:
  GameController& _controller;
  engine::time::RoutineHandle _routine;
  float _levelOffset = 0.0f;
  float _zimborLevelOffset = 0.0f;
  bool _isWorking = false;
};

}  // namespace game::flow
