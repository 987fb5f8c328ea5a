#include "game/presentation/camera_controller.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/render/background.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particles.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"

namespace game::presentation {

using board::TileDirection;
using board::TileDirectionUtils;

CameraController* CameraController::instance(const engine::scene::Scene& scene) {
  return scene.GetService<CameraController>();
}

CameraController::~CameraController() = default;

void CameraController::Awake() {
  if (!GetScene().ClaimService(this)) {
    // Content that carries a camera of its own hands its light over as it goes (see OnDestroy).
    GetScene().Destroy(GetObject());
    return;
  }
  cameraComponent = GetObject().GetBehaviour<engine::render::Camera>();
  _initialPosition = GetTransform().GetPosition();
  _initialRotation = GetTransform().GetRotation();
  _currentY = _initialPosition.y;
  const engine::render::Camera* camera = cameraComponent.Get();
  _initialSize = camera ? camera->orthographicSize : DEFAULT_SIZE;
  SetupSize(GetAspectRatio());
  SetSize(_initialSize);
  ResetMoveDirections();

  if (engine::platform::Application* application = engine::platform::Application::instance) {
    _application = application;
    _screenSizeListener =
        application->onScreenSizeChanged.Add([this](glm::ivec2 size) { OnScreenSizeChanged(size); });
  }
}

void CameraController::Start() {
  if (instance(GetScene()) != this) return;
  SetSize(_size);
}

void CameraController::OnDestroy() {
  CameraController* current = instance(GetScene());
  if (current != this) {
    // A later copy brought its own main light: the one instance takes it over.
    if (current && mainLight) current->mainLight = mainLight;
    return;
  }
  if (_application && _application == engine::platform::Application::instance) {
    _application->onScreenSizeChanged.Remove(_screenSizeListener);
  }
  _application = nullptr;
  GetScene().ReleaseService(this);
}

// ---- Size ----

float CameraController::GetAspectRatio() const {
  const engine::render::Camera* camera = cameraComponent.Get();
  return camera ? camera->GetAspect() : TARGET_ASPECT_RATIO;
}

void CameraController::SetupSize(float aspect) {
  // A narrower screen sees as much of the board's width as a 16:9 one; it sees more height instead.
  _sizeCorrection = aspect > 0.0f && aspect < TARGET_ASPECT_RATIO ? TARGET_ASPECT_RATIO / aspect : 1.0f;
  // Upright, that would leave the board a strip across the middle: the view frames the level's own
  // span across the screen's width instead, never closer than a wide screen's view.
  if (aspect > 0.0f && aspect < 1.0f && _levelSpan.x > 0.0f && _initialSize > 0.0f) {
    // The board's axes lie along the screen's diagonals, so its width on screen is the same after
    // every quarter turn.
    const float across = (_levelSpan.x + _levelSpan.y) * 0.70710678f;
    const float halfHeight = 0.5f * across * PORTRAIT_MARGIN / aspect;
    _sizeCorrection = std::clamp(halfHeight / _initialSize, 1.0f, _sizeCorrection);
  }
}

void CameraController::SetLevelSpan(const glm::vec2& span) {
  _levelSpan = span;
  SetupSize(GetAspectRatio());
  SetSize(_size);
}

void CameraController::SetSize(float size) {
  _size = size;
  const float corrected = _sizeCorrection * size;
  if (engine::render::Camera* camera = cameraComponent.Get()) camera->orthographicSize = corrected;
  const float aspect = GetAspectRatio();
  if (engine::render::BackgroundGradient* plane = backgroundPlane.Get()) {
    // The visible area and a margin of half a unit.
    plane->GetTransform().SetLocalScale({2.0f * corrected * aspect + 0.5f, 2.0f * corrected + 0.5f, 1.0f});
  }
  if (engine::render::ParticleEmitter* emitter = particles.Get(); emitter && _initialSize > 0.0f) {
    // The particles grow half as much as the view does.
    const float scale = (corrected / _initialSize - 1.0f) * 0.5f + 1.0f;
    emitter->GetTransform().SetLocalScale(glm::vec3(scale));
  }
}

void CameraController::OnScreenSizeChanged(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return;
  if (engine::render::Camera* camera = cameraComponent.Get()) camera->SetPixelSize(size);
  SetupSize(static_cast<float>(size.x) / static_cast<float>(size.y));
  SetSize(_size);
}

void CameraController::SetY(float y) {
  const glm::vec3 position = GetTransform().GetPosition();
  GetTransform().SetPosition({position.x, y, position.z});
  _currentY = y;
  onCameraPositionChanged.Invoke();
}

glm::vec3 CameraController::GetPosition() const {
  return GetTransform().GetPosition();
}

// ---- Colours ----

void CameraController::SetBackgroundColors(const BackgroundColors& colors) {
  engine::render::BackgroundGradient* plane = backgroundPlane.Get();
  if (!plane) return;
  plane->SetColors(colors.leftTop, colors.rightTop, colors.leftBottom, colors.rightBottom);
}

void CameraController::SetMainLightColor(const glm::vec4& color) {
  if (engine::render::DirectionalLight* light = mainLight.Get()) light->color = color;
}

void CameraController::UpdateRoundedCorners(bool show) {
  for (const auto& corner : roundedCorners) {
    if (engine::scene::Object* object = corner.Get()) object->SetActive(show);
  }
}

// ---- Every frame ----

void CameraController::Update() {
  engine::render::ParticleEmitter* emitter = particles.Get();
  if (!emitter) return;
  const engine::time::Clock& clock = GetScene().GetClock();
  if (clock.GetTimeScale() <= 0.0f) {
    // The scene's clock stands still behind a menu; the motes drift on in real time.
    emitter->Pause();
    emitter->Simulate(clock.UnscaledDeltaTime());
  } else if (emitter->IsPaused()) {
    emitter->Play();
  }
}

// ---- Quarter turns ----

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
    ApplyRotation(glm::slerp(none, _rotDestinationRotation, animation::Ease::InOutSine(progress)));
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
  onCameraPositionChanged.Invoke();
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

glm::vec3 CameraController::GetRestPosition() const {
  if (!followLevelPivot) return _initialPosition;
  return _initialPosition + glm::vec3(_levelPivot.x, 0.0f, _levelPivot.z);
}

void CameraController::ResetRotation() {
  if (!_isRotated) return;
  StopRotation();
  const glm::vec3 rest = GetRestPosition();
  GetTransform().SetPosition({rest.x, _currentY, rest.z});
  GetTransform().SetRotation(_initialRotation);
  ResetMoveDirections();
}

void CameraController::OnLevelPivotChanged(const glm::vec3& levelPivot) {
  _levelPivot = levelPivot;
  // A camera that frames each level moves to the new rest pose even when it never turned.
  if (followLevelPivot) _isRotated = true;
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
