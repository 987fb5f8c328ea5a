/*
 * Turns the camera's transform, half height and pixel size into view and projection matrices, and
 * converts points between the world and the screen. The conversions in both directions use the
 * same half extent and the same three transform axes, so each undoes the other and a change to one
 * needs the matching change in the other.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine::render {

Camera* Camera::GetMain(scene::Scene& scene) {
  for (Camera* camera : scene.FindAllOfType<Camera>()) {
    if (camera->IsEnabled()) return camera;
  }
  return nullptr;
}

void Camera::Awake() {
  if (platform::Application::instance) SetPixelSize(platform::Application::instance->GetScreenSize());
}

void Camera::SetPixelSize(glm::ivec2 size) {
  // A size of 0 x 0 becomes 1 x 1, which keeps GetAspect and ScreenToWorldPoint from dividing by
  // zero.
  _pixelSize = glm::max(size, glm::ivec2(1));
}

float Camera::GetAspect() const {
  return static_cast<float>(_pixelSize.x) / static_cast<float>(_pixelSize.y);
}

glm::vec2 Camera::GetHalfExtent() const {
  return {orthographicSize * GetAspect(), orthographicSize};
}

glm::mat4 Camera::GetViewMatrix() const {
  const scene::Transform& transform = GetTransform();
  // The object's pose without its scale; the camera looks along +z, the renderer's view space along -z,
  // so z is flipped.
  const glm::mat4 pose =
      glm::translate(glm::mat4(1.0f), transform.GetPosition()) * glm::mat4_cast(transform.GetRotation());
  // The flip is applied last: a point 10 units ahead has z = 10 after the inverse and z = -10
  // after the flip.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::GetProjectionMatrix(float aspect) const {
  const glm::vec2 half(orthographicSize * aspect, orthographicSize);
  return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
  const scene::Transform& transform = GetTransform();
  const glm::vec3 offset = worldPoint - transform.GetPosition();
  const glm::vec2 half = GetHalfExtent();
  // The + 0.5 moves the origin from the view's centre to its corner: with a half height of 5.5, a
  // point 2.75 above the camera gives 2.75 / 11 + 0.5 = 0.75.
  return {glm::dot(offset, transform.Right()) / (2.0f * half.x) + 0.5f,
          glm::dot(offset, transform.Up()) / (2.0f * half.y) + 0.5f, glm::dot(offset, transform.Forward())};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
  const glm::vec3 viewport = WorldToViewportPoint(worldPoint);
  return {viewport.x * static_cast<float>(_pixelSize.x), viewport.y * static_cast<float>(_pixelSize.y),
          viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
  const scene::Transform& transform = GetTransform();
  const glm::vec2 half = GetHalfExtent();
  const float x = (screenPoint.x / static_cast<float>(_pixelSize.x) - 0.5f) * 2.0f * half.x;
  const float y = (screenPoint.y / static_cast<float>(_pixelSize.y) - 0.5f) * 2.0f * half.y;
  return transform.GetPosition() + transform.Right() * x + transform.Up() * y +
         transform.Forward() * screenPoint.z;
}

physics::Ray Camera::ScreenToWorldRay(const glm::vec2& screenPoint) const {
  // In an orthographic view the rays are parallel, so only the origin depends on the screen point.
  return {ScreenToWorldPoint(glm::vec3(screenPoint, nearClipPlane)), GetTransform().Forward()};
}

}  // namespace engine::render
