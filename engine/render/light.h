// The sun over the board: a directional light shining along its object's forward axis. The colour
// presets tint it; its colour also tints the ambient light, so a coloured mood reaches the shadowed
// sides too. The renderer lights with the first active one it finds.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace engine::render {

class DirectionalLight : public scene::Behaviour {
 public:
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  // How much of the light's colour reaches surfaces turned away from it.
  float ambientIntensity = 0.45f;

  // The way the light travels, in the world (unit length).
  glm::vec3 GetDirection() const { return GetTransform().Forward(); }
};

}  // namespace engine::render
