/*
 * Blends one shader colour by eased progress; either end colour can be set directly or read from
 * the material.
 */
#include "game/animation/color_toggler.h"

namespace game::animation {

using engine::render::Material;

void ColorToggler::FetchFirstColorFromParent() {
  // Without a material the colour keeps its value. The id is valid only after OnSetup.
  if (const auto material = GetDynamicMaterial()) firstColor = material->GetColor(_colorId);
}

void ColorToggler::FetchSecondColorFromParent() {
  if (const auto material = GetDynamicMaterial()) secondColor = material->GetColor(_colorId);
}

void ColorToggler::OnSetup(engine::scene::Object& parent) {
  _colorId = Material::PropertyToID("_Color");
  MaterialToggler::OnSetup(parent);
}

void ColorToggler::ApplyBetween(Material& material, float easedProgress) {
  // The mix covers all four components, so alpha fades too.
  material.SetColor(_colorId, glm::mix(firstColor, secondColor, easedProgress));
}

void ColorToggler::ApplySettled(Material& material, bool isFirstActive) {
  material.SetColor(_colorId, isFirstActive ? firstColor : secondColor);
}

}  // namespace game::animation
