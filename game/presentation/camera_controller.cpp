#include "game/presentation/camera_controller.h"

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/presentation/ease.h"

namespace game::presentation {

using board::TileDirection;
using board::TileDirectionUtils;

CameraController* CameraController::instance = nullptr;

CameraController::~CameraController() {
  if (instance == this) instance = nullptr;
}

void CameraController::Awake() {
  if (instance && instance != this) {
    GetScene().Destroy(GetObject());
    return;
  }
  instance = this;
  _initialPosition = GetTransform().GetPosition();
  _initialRotation = GetTransform().GetRotation();
  _currentY = _initialPosition.y;
  ResetMoveDirections();
}

void CameraController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

glm::vec3 CameraController::GetPosition() const {
  return GetTransform().GetPosition();
}

bool CameraController::IsRotating() const {
  return GetScene().GetRoutines().IsRunning(_levelRotator);
}

void CameraController::Rotate(bool left) {
  if (IsRotating()) return;
  _isRotated = true;
  _levelRotator = StartRoutine(RotateLevel(left));
}

engine::time::Routine CameraController::RotateLevel(bool left) {
  // The map turns at once, so a swipe made while the view still turns already means the new direction.
  RotateMoveDirections(left);
  _rotOriginalPosition = GetTransform().GetPosition();
  _rotOriginalRotation = GetTransform().GetRotation();
  _rotDestinationRotation = glm::angleAxis(glm::radians(left ? 90.0f : -90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  const engine::time::Clock& clock = GetScene().GetClock();
  // Unscaled time: the view turns while the level is paused too.
  const float speed = rotationDuration > 0.0f ? 1.0f / rotationDuration : 0.0f;
  float progress = speed > 0.0f ? 0.0f : 1.0f;
  while (progress < 1.0f) {
    ApplyRotation(glm::slerp(none, _rotDestinationRotation, Ease::InOutSine(progress)));
    co_await engine::time::NextFrame{};
    progress += clock.UnscaledDeltaTime() * speed;
  }
  ApplyRotation(_rotDestinationRotation);
  _levelRotator = {};
}

void CameraController::ApplyRotation(const glm::quat& rotation) {
  const glm::vec3 origin(_rotOriginalPosition.x, _currentY, _rotOriginalPosition.z);
  const glm::vec3 pivot(_levelPivot.x, _currentY, _levelPivot.z);
  GetTransform().SetPosition(pivot + rotation * (origin - pivot));
  GetTransform().SetRotation(rotation * _rotOriginalRotation);
}

void CameraController::RotateMoveDirections(bool left) {
  // Turning the view left brings the next board direction clockwise under each swipe.
  for (TileDirection& direction : _moveDirections) {
    direction = left ? TileDirectionUtils::RotateRight(direction) : TileDirectionUtils::RotateLeft(direction);
  }
}

void CameraController::StopRotation() {
  StopRoutine(_levelRotator);
  _levelRotator = {};
}

void CameraController::CommitRotation() {
  if (!IsRotating()) return;
  StopRotation();
  ApplyRotation(_rotDestinationRotation);
}

void CameraController::ResetRotation() {
  if (!_isRotated) return;
  StopRotation();
  GetTransform().SetPosition({_initialPosition.x, _currentY, _initialPosition.z});
  GetTransform().SetRotation(_initialRotation);
  ResetMoveDirections();
}

void CameraController::OnLevelPivotChanged(const glm::vec3& levelPivot) {
  _levelPivot = levelPivot;
  ResetRotation();
}

TileDirection CameraController::GetRotatedMoveDirection(TileDirection moveDirection) const {
  const auto index = static_cast<std::size_t>(moveDirection);
  return index < _moveDirections.size() ? _moveDirections[index] : TileDirection::Left;
}

void CameraController::ResetMoveDirections() {
  for (TileDirection direction : TileDirectionUtils::DIRECTIONS) {
    _moveDirections[static_cast<std::size_t>(direction)] = direction;
  }
}

}  // namespace game::presentation
