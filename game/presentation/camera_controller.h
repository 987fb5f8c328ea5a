// The game camera, one instance for the whole run: it turns the view around the level in quarter turns
// when the player presses the rotate buttons, and keeps the map from the directions the player swipes
// on screen to the board directions they mean in the current view. The camera pose is the pose of this
// behaviour's object.
#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "game/board/tile_direction.h"

namespace game::presentation {

class CameraController : public engine::scene::Behaviour {
 public:
  static CameraController* instance;

  // Authored.
  float rotationDuration = 0.4f;

  ~CameraController() override;
  // Becomes the instance and remembers the camera pose it was created with; a later copy destroys its
  // own object.
  void Awake() override;
  void OnDestroy() override;

  glm::vec3 GetPosition() const;

  // Start a quarter turn around the level pivot; ignored while one is running.
  void RotateLeft() { Rotate(true); }
  void RotateRight() { Rotate(false); }
  // Back to the pose the camera was created with, at the current height, and the identity move map.
  void ResetRotation();
  // Finishes a running turn at once.
  void CommitRotation();
  // Leaves a running turn where it is.
  void StopRotation();
  bool IsRotating() const;

  // A new level turns around its own pivot; any turn of the previous one is undone.
  void OnLevelPivotChanged(const glm::vec3& levelPivot);
  const glm::vec3& GetLevelPivot() const { return _levelPivot; }

  // The board direction a move swiped in `moveDirection` on screen takes in the current view.
  board::TileDirection GetRotatedMoveDirection(board::TileDirection moveDirection) const;
  void ResetMoveDirections();

 private:
  void Rotate(bool left);
  engine::time::Routine RotateLevel(bool left);
  void RotateMoveDirections(bool left);
  // Orbits the camera about the vertical axis through the level pivot, at the camera's height.
  void ApplyRotation(const glm::quat& rotation);

  glm::vec3 _initialPosition{0.0f};
  glm::quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float _currentY = 0.0f;
  glm::vec3 _levelPivot{0.0f};
  engine::time::RoutineHandle _levelRotator;
  bool _isRotated = false;
  glm::vec3 _rotOriginalPosition{0.0f};
  glm::quat _rotOriginalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _rotDestinationRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Indexed by the screen direction.
  std::array<board::TileDirection, 4> _moveDirections{};
};

}  // namespace game::presentation
