// Zimbor's two motions: the roll, in which the cube (with its tool, as one rigid block) turns a quarter
// turn about a bottom edge onto the next cell, and the bump, in which the block tips a little towards a
// refused direction and falls back. It owns the geometry (pivot edge, axis), the progress and easing,
// sets the poses of Zimbor and its tool, and tells Zimbor when the pose changes, when the step effect is
// due and when a motion has finished. Owned by Zimbor; its routines run on Zimbor and die with it.
#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/signal.h"
#include "engine/time/routine.h"
#include "game/board/tile_direction.h"

namespace game::board {
class Tile;
class Tool;
}  // namespace game::board

namespace game::player {

class Zimbor;

class ZimborAnimator {
 public:
  using OnPositionChangedEvent = std::function<void(glm::vec3 position)>;
  using OnAnimationFinishedEvent = std::function<void(board::TileDirection moveDirection,
                                                      board::Tile* destinationTile, board::Tile* toolTile)>;
  using OnBlockedAnimationFinishedEvent = std::function<void(board::TileDirection moveDirection)>;
  using OnPlayStepFxEvent = std::function<void(glm::vec3 position)>;

  // The share of a bump spent tipping; the rest is spent falling back.
  static constexpr float BLOCKED_MOVE_ANIMATION_DIV_PROGRESS = 2.0f / 3.0f;
  static constexpr float BLOCKED_MOVE_ANIMATION_RAISE_MULT = 1.0f / BLOCKED_MOVE_ANIMATION_DIV_PROGRESS;
  static constexpr float BLOCKED_MOVE_ANIMATION_FALL_MULT =
      1.0f / (1.0f - BLOCKED_MOVE_ANIMATION_DIV_PROGRESS);

  // Roll progress per second of unscaled time (Zimbor sets 1 / its moveDuration).
  float moveSpeed = 1.0f;
  // Bump progress per second (Zimbor sets 1 / its blockedMoveDuration).
  float blockedMoveSpeed = 0.3f;
  // How far a bump tips, in degrees.
  float blockedMoveAngle = 0.1f;
  // Raw roll progress at which the step effect fires.
  float stepFxProgressPoint = 0.8f;

  // Reads and moves this Zimbor and the tool it carries; runs its routines on it.
  explicit ZimborAnimator(Zimbor& zimbor) : _zimbor(zimbor) {}
  ZimborAnimator(const ZimborAnimator&) = delete;
  ZimborAnimator& operator=(const ZimborAnimator&) = delete;

  // Each adds a handler; handlers run in the order added.
  void SetOnPositionChanged(OnPositionChangedEvent handler) { _onPositionChanged.Add(std::move(handler)); }
  void SetOnAnimationFinished(OnAnimationFinishedEvent handler) {
    _onAnimationFinished.Add(std::move(handler));
  }
  void SetOnBlockedAnimationFinished(OnBlockedAnimationFinishedEvent handler) {
    _onBlockedAnimationFinished.Add(std::move(handler));
  }
  void SetOnPlayStepFx(OnPlayStepFxEvent handler) { _onPlayStepFx.Add(std::move(handler)); }

  // Rolls about the leading bottom edge towards pivotTile's Zimbor position; Zimbor lands on
  // destinationTile, the tool (if any) on toolTile. Both tiles come back unchanged in the finished event.
  void MoveToTileWithTool(board::TileDirection moveDirection, board::Tile* pivotTile,
                          board::Tile* destinationTile, board::Tile* toolTile, bool willToolBeBelow);
  void MoveToTileWithoutTool(board::TileDirection moveDirection, board::Tile* destinationTile);
  // Tips towards moveDirection and back.
  void BlockedMoveAnimation(board::TileDirection moveDirection);

  bool IsAnimating() const { return _isAnimating; }
  // The input's is-moving query: whether a motion runs, and in which direction.
  bool IsAnimatingWithDirection(board::TileDirection& moveDirection) const;

  // The bump's turn share at a progress: up from 0 to 1 over the first two thirds, back to 0 after.
  static float GetBlockedMoveAnimationProgress(float baseProgress);

 private:
  void CalculatePivotAndRotationAxis(const glm::vec3& currentPoint, const glm::vec3& destinationPosition,
                                     float rotationAngle);
  void SetupAnimation(board::Tile& pivotTile);
  void SetupBlockedAnimation(board::TileDirection moveDirection);
  // Zimbor and the tool turned together by `turn` about the pivot.
  void ApplyPose(const glm::quat& turn, board::Tool* tool);
  void StartAnimationRoutine(engine::time::Routine routine);
  engine::time::Routine AnimateZimbor(board::TileDirection moveDirection, board::Tile* pivotTile);
  engine::time::Routine AnimateBlockedZimbor(board::TileDirection moveDirection);
  void FinishAnimation(board::TileDirection moveDirection);
  void FinishBlockedAnimation(board::TileDirection moveDirection);

  Zimbor& _zimbor;
  engine::Signal<glm::vec3> _onPositionChanged;
  engine::Signal<board::TileDirection, board::Tile*, board::Tile*> _onAnimationFinished;
  engine::Signal<board::TileDirection> _onBlockedAnimationFinished;
  engine::Signal<glm::vec3> _onPlayStepFx;
  bool _isAnimating = false;
  board::TileDirection _animationDirection = board::TileDirection::Left;
  board::Tile* _destinationTile = nullptr;
  board::Tile* _toolTile = nullptr;
  bool _willToolBeBelow = false;
  glm::vec3 _pivot{0.0f};
  glm::vec3 _zimborPosition{0.0f};
  glm::vec3 _localZimborPosition{0.0f};
  glm::vec3 _toolPosition{0.0f};
  glm::vec3 _localToolPosition{0.0f};
  glm::quat _localZimborRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _localToolRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _sourceRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _destinationRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::time::RoutineHandle _routine;
};

}  // namespace game::player
