// Where an object is: position, rotation and scale relative to its parent (or to the world when it has
// none). Setters tell the owning object, so that colliders and other listeners can follow a move.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::scene {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return _owner; }

  // World space.
  glm::vec3 GetPosition() const;
  void SetPosition(const glm::vec3& position);
  glm::quat GetRotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 GetLossyScale() const;

  // Euler angles in degrees, each in [0, 360): the rotation is applied about z, then x, then y.
  glm::vec3 GetEulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  // Relative to the parent.
  const glm::vec3& GetLocalPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& position);
  const glm::quat& GetLocalRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& rotation);
  const glm::vec3& GetLocalScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& scale);

  void Translate(const glm::vec3& worldOffset) { SetPosition(GetPosition() + worldOffset); }

  // Reparents; with keepWorld the object stays where it is in the world.
  void SetParent(Transform* parent, bool keepWorld = true);
  Transform* GetParent() const { return _parent; }
  const std::vector<Transform*>& GetChildren() const { return _children; }
  bool IsChildOf(const Transform& ancestor) const;

  glm::mat4 GetLocalToWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
  glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;

  // Unit-axis directions of the object in the world.
  glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }

 private:
  void NotifyChanged();

  Object& _owner;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};

// Rotation from Euler angles in degrees, applied about z, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
// Euler angles in degrees in [0, 360) of a rotation, in the order of EulerToQuat.
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace engine::scene
