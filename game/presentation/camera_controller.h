// The game camera, one instance for the whole run: an orthographic view of the board from a fixed
// angle that keeps the board's width on screens narrower than 16:9, scales the background plane to fill
// the view, takes the background and light colours of the colour moods, moves up and down for screens
// that slide the view, and turns around the level in quarter turns when the player presses the rotate
// buttons, keeping the map from the directions swiped on screen to the board directions they mean. The
// camera pose is the pose of this behaviour's object; the Camera itself sits on the same object.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "game/board/tile_direction.h"
#include "game/presentation/background_colors.h"

namespace engine::render {
class BackgroundGradient;
class Camera;
class DirectionalLight;
class ParticleEmitter;
}  // namespace engine::render

namespace engine::scene {
class Object;
}

namespace engine::platform {
class Application;
}

namespace game::presentation {

class CameraController : public engine::scene::Behaviour {
 public:
  static constexpr float TARGET_ASPECT_RATIO = 1.7777778f;
  // Upright, the level's width and this much room beside it fill the screen's width.
  static constexpr float PORTRAIT_MARGIN = 1.15f;
  // The orthographic size assumed when the object carries no camera.
  static constexpr float DEFAULT_SIZE = 5.5f;

  // The scene's one CameraController, or nullptr.
  static CameraController* instance(const engine::scene::Scene& scene);

  // Authored.
  engine::WeakRef<engine::render::BackgroundGradient> backgroundPlane;
  engine::WeakRef<engine::render::DirectionalLight> mainLight;
  // Shown and scaled by the wardrobe screen.
  engine::WeakRef<engine::scene::Object> wardrobeHighlight;
  float rotationDuration = 0.4f;
  // Ambient particles that follow the camera (a child of its object); they drift on while paused.
  engine::WeakRef<engine::render::ParticleEmitter> particles;
  // Overlays that give the screen's corners a curved outline.
  std::vector<engine::WeakRef<engine::scene::Object>> roundedCorners;
  // Keeps every level in the middle of the view: the pose the camera was created with frames the
  // origin, and each new level pivot carries that pose along in x and z.
  bool followLevelPivot = false;
  // The camera itself, looked up on the same object when created.
  engine::WeakRef<engine::render::Camera> cameraComponent;

  // Told whenever the camera has moved (a turn, a new height), so speech bubbles can follow.
  engine::Signal<> onCameraPositionChanged;

  ~CameraController() override;
  // Becomes the instance, finds the camera on its object, remembers the pose and size it was created
  // with and works out the size correction for the screen; a later copy destroys its own object.
  void Awake() override;
  // Sizes the background plane and the particles, authored after creation.
  void Start() override;
  // Keeps the ambient particles drifting while the level is paused.
  void Update() override;
  void OnDestroy() override;

  engine::render::Camera* GetCamera() const { return cameraComponent.Get(); }
  // Width / height of the view.
  float GetAspectRatio() const;
  // The orthographic size the camera was authored with.
  float GetInitialSize() const { return _initialSize; }
  // 1 on screens of 16:9 or wider; above 1 on narrower ones, so they see the same width of board.
  float GetSizeCorrection() const { return _sizeCorrection; }
  float GetInitialY() const { return _initialPosition.y; }
  glm::vec3 GetPosition() const;

  // The view's half height becomes `size` times the size correction; the background plane and the
  // particles grow with it.
  void SetSize(float size);
  // The size last asked for, before the correction.
  float GetSize() const { return _size; }
  // Moves the camera to height `y`, x and z unchanged.
  void SetY(float y);
  // The screen's shape changed (a resized window, a turned phone): the correction is worked out again
  // and the current size kept.
  void OnScreenSizeChanged(glm::ivec2 size);

  void SetBackgroundColors(const BackgroundColors& colors);
  void SetMainLightColor(const glm::vec4& color);
  // Shows the corner overlays when `show` is set (the saved game's choice), hides them otherwise.
  void UpdateRoundedCorners(bool show);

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
  // The cells the level spans in x and z: on an upright screen the view frames that width.
  void SetLevelSpan(const glm::vec2& span);
  const glm::vec3& GetLevelPivot() const { return _levelPivot; }

  // The board direction a move swiped in `moveDirection` on screen takes in the current view.
  board::TileDirection GetRotatedMoveDirection(board::TileDirection moveDirection) const;
  void ResetMoveDirections();

 private:
  void SetupSize(float aspect);
  void Rotate(bool left);
  engine::time::Routine RotateLevel(bool left);
  void RotateMoveDirections(bool left);
  // Orbits the camera about the vertical axis through the level pivot, at the camera's height.
  void ApplyRotation(const glm::quat& rotation);
  // The pose the camera rests in: where it was created, carried along with the level pivot when it
  // follows the pivot.
  glm::vec3 GetRestPosition() const;

  glm::vec3 _initialPosition{0.0f};
  glm::quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float _currentY = 0.0f;
  float _initialSize = DEFAULT_SIZE;
  float _size = DEFAULT_SIZE;
  float _sizeCorrection = 1.0f;
  glm::vec2 _levelSpan{0.0f};
  glm::vec3 _levelPivot{0.0f};
  engine::time::RoutineHandle _levelRotator;
  bool _isRotated = false;
  glm::vec3 _rotOriginalPosition{0.0f};
  glm::quat _rotOriginalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _rotDestinationRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Indexed by the screen direction.
  std::array<board::TileDirection, 4> _moveDirections{};
  // The application whose screen size the correction follows, if any.
  engine::platform::Application* _application = nullptr;
  engine::Signal<glm::ivec2>::Id _screenSizeListener = 0;
};

}  // namespace game::presentation
