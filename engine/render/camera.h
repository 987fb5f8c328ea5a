// The eye the board is seen through: an orthographic camera placed by its object's transform, looking
// along the object's forward axis (+z) with its up axis (+y) up the screen and +x to the right. It maps
// between the world and the screen (pixels from the bottom-left corner, like touches) and hands the
// renderer its view and projection.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour.h"

namespace engine::render {

class Camera : public scene::Behaviour {
 public:
  // Half the height of the view, in world units.
  float orthographicSize = 5.5f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // What the screen is cleared to where no background gradient is drawn.
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // The render layers this camera draws (bit n = layer n).
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  // The first active and enabled camera of the loaded units, or nullptr.
  static Camera* GetMain(scene::Scene& scene);

  // Takes the application's screen size, when there is an application.
  void Awake() override;

  // The size in pixels of what the camera draws into; the renderer sets it for every picture.
  glm::ivec2 GetPixelSize() const { return _pixelSize; }
  void SetPixelSize(glm::ivec2 size);
  // Width / height of the view.
  float GetAspect() const;

  // World to camera space, in the renderer's convention (x right, y up, looking down -z).
  glm::mat4 GetViewMatrix() const;
  glm::mat4 GetProjectionMatrix() const { return GetProjectionMatrix(GetAspect()); }
  // For a picture of another shape than the camera's own (a render target).
  glm::mat4 GetProjectionMatrix(float aspect) const;
  glm::mat4 GetViewProjectionMatrix() const { return GetProjectionMatrix() * GetViewMatrix(); }

  // Pixels from the bottom-left corner in x and y; z is the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
  // As WorldToScreenPoint, with x and y from 0 to 1 across the view.
  glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
  // The world point at a screen position (pixels) and a distance in front of the camera (z).
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
  // The ray through a screen position: it starts on the near plane and runs along the view direction.
  physics::Ray ScreenToWorldRay(const glm::vec2& screenPoint) const;

 private:
  // Half the view's extent in world units: (half width, half height).
  glm::vec2 GetHalfExtent() const;

  glm::ivec2 _pixelSize{1280, 720};
};

}  // namespace engine::render
