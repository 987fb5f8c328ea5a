// Animates the "_Color" shader colour of an object's renderer between two colours.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "game/animation/material_toggler.h"

namespace game::animation {

class ColorToggler : public MaterialToggler {
 public:
  glm::vec4 firstColor{1.0f};
  glm::vec4 secondColor{1.0f};

  // Take the current "_Color" of the renderer's own material as a state's colour; call after Setup.
  void FetchFirstColorFromParent();
  void FetchSecondColorFromParent();

 protected:
  void OnSetup(engine::scene::Object& parent) override;
  void ApplyBetween(engine::render::Material& material, float easedProgress) override;
  void ApplySettled(engine::render::Material& material, bool isFirstActive) override;

 private:
  int _colorId = -1;
};

}  // namespace game::animation
