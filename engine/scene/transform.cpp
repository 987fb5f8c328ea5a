/*
 * Keeps a tree of poses in which local values are stored and world values are computed on demand
 * by going up the parents. World setters convert their argument into the parent's space and pass
 * it to the local setters, which store it and call NotifyChanged. That call reaches the owner and
 * then the whole subtree, because moving a parent moves its descendants too.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/object.h"

namespace engine::scene {
namespace {

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative such as -0.000001 rounds to exactly 360 when 360 is added, and has to become
  // 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  // M = Ry * Rx * Rz; read the angles back from the matrix columns.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[col][row]
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Below this limit cos x is positive and cancels out of both atan2 calls. Past it, at about 89.2
  // degrees, cos x is too near zero to separate y from z: (90, 50, 20) comes back as (90, 30, 0).
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: y and z turn about the same axis, so put it all into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  // asin keeps x within -90 to 90, so a steeper pitch returns as an equal rotation: (100, 0, 0)
  // reads back as (80, 180, 180).
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::GetPosition() const {
  if (!_parent) return _localPosition;
  return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(const glm::vec3& position) {
  if (!_parent) {
    SetLocalPosition(position);
    return;
  }
  const glm::mat4 inverse = glm::inverse(_parent->GetLocalToWorldMatrix());
  SetLocalPosition(glm::vec3(inverse * glm::vec4(position, 1.0f)));
}

glm::quat Transform::GetRotation() const {
  if (!_parent) return _localRotation;
  return _parent->GetRotation() * _localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
  if (!_parent) {
    SetLocalRotation(rotation);
    return;
  }
  SetLocalRotation(glm::inverse(_parent->GetRotation()) * rotation);
}

// Multiplies axis by axis and ignores rotations between levels: under a parent scaled (2, 1, 1), a
// child turned 90 degrees about z still reports 2 on x, though its x axis lies along the parent's
// unscaled y.
glm::vec3 Transform::GetLossyScale() const {
  if (!_parent) return _localScale;
  return _parent->GetLossyScale() * _localScale;
}

glm::vec3 Transform::GetEulerAngles() const {
  return QuatToEuler(GetRotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  _localPosition = position;
  NotifyChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  _localRotation = rotation;
  NotifyChanged();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  _localScale = scale;
  NotifyChanged();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == _parent || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read before relinking, since these getters go through _parent.
  const glm::vec3 worldPosition = GetPosition();
  const glm::quat worldRotation = GetRotation();
  const glm::vec3 worldScale = GetLossyScale();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  // The fields are written directly, so listeners hear one change at the end instead of three
  // half-finished ones.
  if (keepWorld) {
    if (_parent) {
      _localPosition =
          glm::vec3(glm::inverse(_parent->GetLocalToWorldMatrix()) * glm::vec4(worldPosition, 1.0f));
      _localRotation = glm::inverse(_parent->GetRotation()) * worldRotation;
      _localScale = worldScale / _parent->GetLossyScale();
    } else {
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    }
  }
  NotifyChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = _parent; t; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
  // Scale acts first, then rotation, then translation: with scale 2, 90 degrees about z and offset
  // (5, 0, 0), the point (1, 0, 0) lands on (5, 2, 0).
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  if (!_parent) return local;
  return _parent->GetLocalToWorldMatrix() * local;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
  return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
  return GetRotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
  return glm::inverse(GetRotation()) * worldDirection;
}

void Transform::NotifyChanged() {
  _owner.OnTransformChanged();
  for (Transform* child : _children) child->NotifyChanged();
}

}  // namespace engine::scene
