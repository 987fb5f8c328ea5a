/*
 * Feeds the material toggler one shader float, mixed while a move runs and set exactly when it
 * settles.
 */
#include "game/animation/activity_shader_toggler.h"

#include <glm/glm.hpp>

namespace game::animation {

using engine::render::Material;

void ActivityShaderToggler::OnSetup(engine::scene::Object& parent) {
  // The id is -1 until this line, so it is resolved before the base setup runs.
  _activityId = Material::PropertyToID("_Activity");
  MaterialToggler::OnSetup(parent);
}

void ActivityShaderToggler::ApplyBetween(Material& material, float easedProgress) {
  material.SetFloat(_activityId, glm::mix(firstActivity, secondActivity, easedProgress));
}

void ActivityShaderToggler::ApplySettled(Material& material, bool isFirstActive) {
  material.SetFloat(_activityId, isFirstActive ? firstActivity : secondActivity);
}

}  // namespace game::animation
