/*
 * Builds the lit and unlit materials of a look as two separate copies of one base, so setting
 * values here leaves the base untouched.
 */
#include "game/board/static_materials.h"

namespace game::board {

using engine::render::Material;

StaticMaterials::StaticMaterials(const Material& baseMaterial, float activeness)
    : onMaterial(std::make_shared<Material>(baseMaterial)),
      offMaterial(std::make_shared<Material>(baseMaterial)) {
  onMaterial->SetFloat("_Activity", activeness);
  offMaterial->SetFloat("_Activity", 0.0f);
}

StaticMaterials::StaticMaterials(const Material& baseMaterial, const glm::vec4& inactiveColor,
                                 const glm::vec4& activeColor, float activeness)
    : onMaterial(std::make_shared<Material>(baseMaterial)),
      offMaterial(std::make_shared<Material>(baseMaterial)) {
  // Both copies get both colours, so "_Activity" is the only value set differently between them.
  // With activeness 1, the on copy holds 1 and the off copy 0.
  SetupMaterialColors(*onMaterial, inactiveColor, activeColor);
  SetupMaterialColors(*offMaterial, inactiveColor, activeColor);
  onMaterial->SetFloat("_Activity", activeness);
  offMaterial->SetFloat("_Activity", 0.0f);
}

void StaticMaterials::SetupMaterialColors(Material& material, const glm::vec4& inactiveColor,
                                          const glm::vec4& activeColor) {
  material.SetColor("_Color", inactiveColor);
  material.SetColor("_ActiveColor", activeColor);
}

}  // namespace game::board
