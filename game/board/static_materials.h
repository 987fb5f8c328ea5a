// A pair of shared materials for one look, lit and unlit. Every object of that look rests on these two
// (so the renderer can batch them) and takes a copy of its own only while it animates. The scene keeps
// one pair per look (SharedMaterials), created by the first object of the look.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"

namespace game::board {

class StaticMaterials {
 public:
  std::shared_ptr<engine::render::Material> onMaterial;
  std::shared_ptr<engine::render::Material> offMaterial;

  // Two copies of the base: "_Activity" = activeness (on) and 0 (off).
  StaticMaterials(const engine::render::Material& baseMaterial, float activeness);
  // The same, each copy first given the two colours.
  StaticMaterials(const engine::render::Material& baseMaterial, const glm::vec4& inactiveColor,
                  const glm::vec4& activeColor, float activeness);

  // "_Color" = the inactive colour, "_ActiveColor" = the active colour.
  static void SetupMaterialColors(engine::render::Material& material, const glm::vec4& inactiveColor,
                                  const glm::vec4& activeColor);
};

}  // namespace game::board
