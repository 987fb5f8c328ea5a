#include "game/player/zimbor_animator.h"

#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/animation/utils.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/board/tool_direction.h"
#include "game/player/zimbor.h"

namespace game::player {

using animation::Ease;
using board::Tile;
using board::TileDirection;
using board::TileDirectionUtils;
using board::Tool;
using board::ToolDirection;

namespace {
const glm::quat NO_TURN(1.0f, 0.0f, 0.0f, 0.0f);
}

void ZimborAnimator::MoveToTileWithTool(TileDirection moveDirection, Tile* pivotTile, Tile* destinationTile,
                                        Tile* toolTile, bool willToolBeBelow) {
  if (!destinationTile) return;
  if (!pivotTile) pivotTile = destinationTile;
  _animationDirection = moveDirection;
  _isAnimating = true;
  _destinationTile = destinationTile;
  _toolTile = toolTile;
  _willToolBeBelow = willToolBeBelow;
  StartAnimationRoutine(AnimateZimbor(moveDirection, pivotTile));
}

void ZimborAnimator::MoveToTileWithoutTool(TileDirection moveDirection, Tile* destinationTile) {
  MoveToTileWithTool(moveDirection, destinationTile, destinationTile, nullptr, false);
}

void ZimborAnimator::BlockedMoveAnimation(TileDirection moveDirection) {
  _animationDirection = moveDirection;
  _isAnimating = true;
  StartAnimationRoutine(AnimateBlockedZimbor(moveDirection));
}

bool ZimborAnimator::IsAnimatingWithDirection(TileDirection& moveDirection) const {
  moveDirection = _animationDirection;
  return _isAnimating;
}

float ZimborAnimator::GetBlockedMoveAnimationProgress(float baseProgress) {
  if (baseProgress < BLOCKED_MOVE_ANIMATION_DIV_PROGRESS) {
    return Ease::InSlightPow(BLOCKED_MOVE_ANIMATION_RAISE_MULT * baseProgress);
  }
  return 1.0f - Ease::InSlightPow((baseProgress - BLOCKED_MOVE_ANIMATION_DIV_PROGRESS) *
                                  BLOCKED_MOVE_ANIMATION_FALL_MULT);
}

void ZimborAnimator::CalculatePivotAndRotationAxis(const glm::vec3& currentPoint,
                                                   const glm::vec3& destinationPosition,
                                                   float rotationAngle) {
  // Two cube centres one cell apart: the middle of their shared bottom edge, and the edge as the axis.
  _pivot = (currentPoint + destinationPosition) * 0.5f - glm::vec3(0.0f, 0.5f, 0.0f);
  const glm::vec3 axis = glm::cross(currentPoint - _pivot, destinationPosition - _pivot);
  _sourceRotation = NO_TURN;
  const float length = glm::length(axis);
  // Points straight above one another give no edge to turn about; the block then stays as it is.
  _destinationRotation =
      length > 1e-6f ? glm::angleAxis(glm::radians(rotationAngle), axis / length) : NO_TURN;
}

void ZimborAnimator::SetupAnimation(Tile& pivotTile) {
  engine::scene::Transform& zimbor = _zimbor.GetTransform();
  const Tool* tool = _zimbor.GetTool();
  const glm::vec3 target = pivotTile.GetZimborPosition();
  glm::vec3 turningPoint = zimbor.GetPosition();
  // The block turns about the leading edge of whichever of its two cells is nearer the pivot tile.
  if (tool) {
    const glm::vec3 toolPosition = tool->GetTransform().GetPosition();
    const glm::vec3 toZimbor = turningPoint - target;
    const glm::vec3 toTool = toolPosition - target;
    if (glm::dot(toTool, toTool) < glm::dot(toZimbor, toZimbor)) turningPoint = toolPosition;
  }
  CalculatePivotAndRotationAxis(turningPoint, target, 90.0f);
  _localZimborPosition = zimbor.GetPosition() - _pivot;
  _localZimborRotation = zimbor.GetRotation();
  if (tool) {
    _localToolPosition = tool->GetTransform().GetPosition() - _pivot;
    _localToolRotation = tool->GetTransform().GetRotation();
  }
}

void ZimborAnimator::SetupBlockedAnimation(TileDirection moveDirection) {
  const engine::scene::Transform& zimbor = _zimbor.GetTransform();
  const Tool* tool = _zimbor.GetTool();
  _zimborPosition = zimbor.GetPosition();
  glm::vec3 turningPoint = _zimborPosition;
  if (tool) {
    _toolPosition = tool->GetTransform().GetPosition();
    // A tool under Zimbor or in front of it, resting on a tile, is the edge the block tips over.
    const ToolDirection toolDirection = _zimbor.GetToolDirection();
    const bool toolLeads = toolDirection == ToolDirection::Below ||
                           toolDirection == TileDirectionUtils::ConvertToToolDirection(moveDirection);
    if (_zimbor.GetTileBelowTool() && toolLeads) turningPoint = _toolPosition;
  }
  CalculatePivotAndRotationAxis(
      turningPoint, turningPoint + TileDirectionUtils::GetDirectionVector(moveDirection), blockedMoveAngle);
  _localZimborPosition = _zimborPosition - _pivot;
  _localZimborRotation = zimbor.GetRotation();
  if (tool) {
    _localToolPosition = _toolPosition - _pivot;
    _localToolRotation = tool->GetTransform().GetRotation();
  }
}

void ZimborAnimator::ApplyPose(const glm::quat& turn, Tool* tool) {
  engine::scene::Transform& zimbor = _zimbor.GetTransform();
  zimbor.SetPosition(_pivot + turn * _localZimborPosition);
  zimbor.SetRotation(turn * _localZimborRotation);
  if (!tool) return;
  tool->GetTransform().SetPosition(_pivot + turn * _localToolPosition);
  tool->GetTransform().SetRotation(turn * _localToolRotation);
}

void ZimborAnimator::StartAnimationRoutine(engine::time::Routine routine) {
  // Only one motion at a time; a new one replaces whatever still runs.
  _zimbor.StopRoutine(_routine);
  _routine = _zimbor.StartRoutine(std::move(routine));
}

engine::time::Routine ZimborAnimator::AnimateZimbor(TileDirection moveDirection, Tile* pivotTile) {
  SetupAnimation(*pivotTile);
  // The tool carried at the start is the one that turns along.
  const engine::WeakRef<Tool> tool(_zimbor.GetTool());
  const engine::time::Clock& clock = _zimbor.GetScene().GetClock();
  bool isFirstPose = true;
  bool stepFxPlayed = false;
  float progress = 0.0f;
  while (true) {
    ApplyPose(glm::slerp(_sourceRotation, _destinationRotation, Ease::InSlightPow(progress)), tool.Get());
    if (!isFirstPose) _onPositionChanged.Invoke(_zimbor.GetTransform().GetPosition());
    isFirstPose = false;
    if (stepFxProgressPoint <= progress && !stepFxPlayed) {
      stepFxPlayed = true;
      // The centre of the top face of the destination.
      _onPlayStepFx.Invoke(_destinationTile->GetZimborPosition() + glm::vec3(0.0f, -0.5f, 0.0f));
    }
    co_await engine::time::NextFixedStep{};
    // Real time paid out at fixed steps: the roll keeps its pace whatever the frame rate and the time
    // scale, and stops while the level is paused (no fixed steps then).
    progress += clock.UnscaledDeltaTime() * moveSpeed;
    if (progress >= 1.0f) {
      FinishAnimation(moveDirection);
      co_return;
    }
  }
}

void ZimborAnimator::FinishAnimation(TileDirection moveDirection) {
  // Cleared before the callbacks, so that the finished handler may start the next roll at once.
  _isAnimating = false;
  _routine = {};
  if (Tool* tool = _zimbor.GetTool()) {
    tool->GetTransform().SetPosition(_pivot + _destinationRotation * _localToolPosition);
    tool->GetTransform().SetRotation(_destinationRotation * _localToolRotation);
    tool->SnapToGrid();
  }
  engine::scene::Transform& zimbor = _zimbor.GetTransform();
  const bool onTool = _willToolBeBelow || !_destinationTile;
  zimbor.SetPosition(onTool ? _pivot + _destinationRotation * _localZimborPosition
                            : _destinationTile->GetZimborPosition());
  zimbor.SetRotation(_destinationRotation * _localZimborRotation);
  animation::Utils::SnapToGrid(zimbor);
  _onPositionChanged.Invoke(zimbor.GetPosition());
  _onAnimationFinished.Invoke(moveDirection, _destinationTile, _toolTile);
}

engine::time::Routine ZimborAnimator::AnimateBlockedZimbor(TileDirection moveDirection) {
  SetupBlockedAnimation(moveDirection);
  const engine::WeakRef<Tool> tool(_zimbor.GetTool());
  const engine::time::Clock& clock = _zimbor.GetScene().GetClock();
  float progress = 0.0f;
  while (true) {
    const float turn = GetBlockedMoveAnimationProgress(progress);
    ApplyPose(glm::slerp(_sourceRotation, _destinationRotation, turn), tool.Get());
    co_await engine::time::NextFixedStep{};
    progress += clock.UnscaledDeltaTime() * blockedMoveSpeed;
    if (progress >= 1.0f) {
      FinishBlockedAnimation(moveDirection);
      co_return;
    }
  }
}

void ZimborAnimator::FinishBlockedAnimation(TileDirection moveDirection) {
  _isAnimating = false;
  _routine = {};
  // Back to the pose from before the bump.
  engine::scene::Transform& zimbor = _zimbor.GetTransform();
  zimbor.SetPosition(_zimborPosition);
  zimbor.SetRotation(_localZimborRotation);
  animation::Utils::SnapToGrid(zimbor);
  if (Tool* tool = _zimbor.GetTool()) {
    tool->GetTransform().SetPosition(_toolPosition);
    tool->GetTransform().SetRotation(_localToolRotation);
    tool->SnapToGrid();
  }
  _onBlockedAnimationFinished.Invoke(moveDirection);
}

}  // namespace game::player
