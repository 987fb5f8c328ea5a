// A full-screen image effect on the camera: once the camera has drawn its picture of the scene, the
// renderer copies that picture to the screen through the effect's material, whose shader is one of the
// renderer's image effects (ImageEffectNames) and whose named parameters ("_Strength", "_Time", ...)
// it hands the shader. The interface is drawn over the result, untouched. Without one on the camera the
// picture goes straight to the screen and nothing is spent on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/behaviour.h"

namespace engine::render {

class Camera;

class PostProcess : public scene::Behaviour {
 public:
  static constexpr const char* STRENGTH = "_Strength";
  static constexpr const char* TIME = "_Time";

  // The image effect's name.
  std::string shader;
  // Made from `shader` when first run if none was given; its name is the shader's.
  std::shared_ptr<Material> material;

  void Start() override;

  // The effect the camera's picture goes through: an enabled one on the camera's own object with a
  // material, or nullptr.
  static const PostProcess* Of(const Camera& camera);
};

// The image effects the renderers know, by the name a PostProcess's `shader` gives.
const std::vector<std::string>& ImageEffectNames();
bool IsImageEffectName(const std::string& name);

}  // namespace engine::render
