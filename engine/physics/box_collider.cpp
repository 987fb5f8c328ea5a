#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine::physics {
namespace {

// Rotations by quarter turns come out of the quaternion maths with entries like 1e-8 instead of 0; snap
// them so a turned tile keeps exactly its unit box and stays in exactly one grid cell.
float SnapNearInteger(float value) {
  const float nearest = std::round(value);
  return std::abs(value - nearest) < 1e-5f ? nearest : value;
}

}  // namespace

BoxCollider::~BoxCollider() {
  if (_world) _world->Remove(*this);
}

void BoxCollider::SetCenter(const glm::vec3& value) {
  center = value;
  MarkMoved();
}

void BoxCollider::SetSize(const glm::vec3& value) {
  size = value;
  MarkMoved();
}

void BoxCollider::SetLayer(int value) {
  layer = value;
  MarkMoved();
}

Bounds BoxCollider::GetWorldBounds() const {
  const glm::mat4 toWorld = GetTransform().GetLocalToWorldMatrix();
  glm::mat3 linear(toWorld);
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) linear[column][row] = SnapNearInteger(linear[column][row]);
  }
  // The box's centre maps to the world centre; each world half-extent sums the local half-extents
  // weighted by how far each local axis leans onto that world axis.
  const glm::vec3 worldCenter = linear * center + glm::vec3(toWorld[3]);
  const glm::vec3 half = glm::abs(size) * 0.5f;
  glm::vec3 worldHalf{0.0f};
  for (int column = 0; column < 3; ++column) worldHalf += glm::abs(linear[column]) * half[column];
  return {worldCenter - worldHalf, worldCenter + worldHalf};
}

void BoxCollider::Awake() {
  GetScene().GetPhysics().Add(*this);
}

void BoxCollider::OnDestroy() {
  if (_world) _world->Remove(*this);
}

void BoxCollider::OnActivityChanged() {
  MarkMoved();
}

void BoxCollider::OnTransformChanged() {
  MarkMoved();
}

void BoxCollider::MarkMoved() {
  if (_world) _world->MarkMoved(*this);
}

}  // namespace engine::physics
