// A box that ray casts can hit: centre and size in the object's local space, on one layer. It files
// itself with the scene's physics world while it exists and follows its object's moves.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/bounds.h"
#include "engine/scene/behaviour.h"

namespace engine::physics {

class PhysicsWorld;

class BoxCollider : public scene::Behaviour {
 public:
  // Authored fields. Set right after AddBehaviour they need nothing more (the world reads them at the
  // next query); changed later, use the setters below or call the world's MarkMoved.
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  int layer = 0;  // 0..31; any other value puts the collider on no layer

  BoxCollider() = default;
  ~BoxCollider() override;

  void SetCenter(const glm::vec3& value);
  void SetSize(const glm::vec3& value);
  void SetLayer(int value);

  // The world-space box around the collider's eight corners; exact for quarter-turn rotations.
  Bounds GetWorldBounds() const;
  bool IsRegistered() const { return _world != nullptr; }

  void Awake() override;
  void OnDestroy() override;
  void OnTransformChanged() override;
  void OnActivityChanged() override;

 private:
  friend class PhysicsWorld;
  void MarkMoved();

  PhysicsWorld* _world = nullptr;
  std::uint32_t _physicsId = 0;
};

}  // namespace engine::physics
