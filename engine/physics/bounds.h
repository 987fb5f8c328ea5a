// An axis-aligned box in world space, given by its two extreme corners. Colliders report their extent
// as one, and the physics grid files and tests colliders by it.
#pragma once

#include <glm/glm.hpp>

namespace engine::physics {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 GetCenter() const { return (min + max) * 0.5f; }
  glm::vec3 GetSize() const { return max - min; }
  bool Contains(const glm::vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
  }
};

}  // namespace engine::physics
