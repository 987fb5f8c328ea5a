// Animates the "_Activity" shader parameter of an object's renderer between two values (a tile lighting
// up, a tool glowing).
#pragma once

#include "engine/render/material.h"
#include "game/animation/material_toggler.h"

namespace game::animation {

class ActivityShaderToggler : public MaterialToggler {
 public:
  float firstActivity = 0.0f;
  float secondActivity = 1.0f;

 protected:
  void OnSetup(engine::scene::Object& parent) override;
  void ApplyBetween(engine::render::Material& material, float easedProgress) override;
  void ApplySettled(engine::render::Material& material, bool isFirstActive) override;

 private:
  int _activityId = -1;
};

}  // namespace game::animation
