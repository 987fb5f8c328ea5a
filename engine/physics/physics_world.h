// Ray casts against box colliders on layers. Colliders live in a spatial grid of unit cells, so a ray
// visits only the cells along its path and costs the same on a small board and a huge one.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>

namespace engine::physics {

class BoxCollider;

using LayerMask = std::uint32_t;
constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
  return LayerMask{1} << layer;
}

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // need not be normalised
};

struct RaycastHit {
  BoxCollider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // outward, along the axis of the face the ray entered; zero if it started inside
  float distance = 0.0f;   // along the ray, in world units; 0 when the ray starts inside the box
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Colliders register themselves; a moved collider is re-filed before the next query. A collider added
  // is first filed at the next query, so fields set right after it was created count.
  void Add(BoxCollider& collider);
  void Remove(BoxCollider& collider);
  void MarkMoved(BoxCollider& collider);

  // Queries see enabled colliders on active objects whose layer is in the mask, each at most once. A
  // direction of zero length, a negative maxDistance or a ray that is not finite hits nothing.

  // The nearest hit within maxDistance on the layers of the mask; hit is left alone on a miss.
  bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
  // Every hit within maxDistance, nearest first, written into the caller's buffer; returns how many
  // were written (at most the buffer's size: the nearest ones). Allocates nothing once warmed up.
  int RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, std::span<RaycastHit> hits);

  std::size_t ColliderCount() const;

 private:
  struct Grid;
  std::unique_ptr<Grid> _grid;
};

}  // namespace engine::physics
