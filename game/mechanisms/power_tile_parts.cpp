/*
 * Does the set-up of a wireless power tile as free functions that keep no state of their own. The
 * caller owns the returned togglers and glow record. EnsurePowerTileParts comes first, since the
 * other set-up functions take the parts by reference. The caller then adds its callbacks to a
 * toggler, puts it into its initial state and feeds the antenna's progress to
 * UpdatePowerHighlight.
 */
#include "game/mechanisms/power_tile_parts.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "game/board/static_materials.h"
#include "game/mechanisms/mechanism_part.h"
#include "game/mechanisms/wire_tile.h"
#include "game/animation/ease.h"

namespace game::mechanisms {

using engine::render::Material;
using engine::render::MeshRenderer;
using engine::scene::Object;
using animation::ActivityShaderToggler;

// The part pointers come in by reference, so a part made here lands in the caller's own variable.
// With a tileHeight of 2, top is 1.5 and the antenna and glow sit at 1.75.
void EnsurePowerTileParts(Object& owner, int tileHeight, Object*& antenna, Object*& highlight,
                          Object*& conductor) {
  const float top = static_cast<float>(tileHeight) - 0.5f;
  EnsureMechanismPart(antenna, owner, "Antenna", "PowerAntenna", glm::vec3(0.0f, top + 0.25f, 0.0f));
  EnsureMechanismPart(highlight, owner, "Highlight", "PowerHighlight", glm::vec3(0.0f, top + 0.25f, 0.0f));
  EnsureMechanismPart(conductor, owner, "Conductor", "WireConductor", glm::vec3(0.0f, top, 0.0f));
}

// Without a renderer the record keeps a null material, which UpdatePowerHighlight takes as nothing
// to do.
PowerHighlight SetupPowerHighlight(Object& highlight) {
  PowerHighlight glow;
  glow.colorId = Material::PropertyToID("_Color");
  if (MeshRenderer* renderer = highlight.GetBehaviour<MeshRenderer>()) {
    glow.material = renderer->GetMaterial();
    if (glow.material && glow.material->HasProperty(glow.colorId))
      glow.color = glow.material->GetColor(glow.colorId);
  }
  return glow;
}

void UpdatePowerHighlight(const PowerHighlight& highlight, float progress) {
  if (!highlight.material) return;
  // The record itself stays as authored, so repeated calls do not build on each other. A progress
  // of 0.25 eases to an alpha of about 0.15.
  glm::vec4 color = highlight.color;
  color.a = animation::Ease::InOutSine(progress);
  highlight.material->SetColor(highlight.colorId, color);
}

std::unique_ptr<ActivityShaderToggler> CreateAntennaToggler(Object& owner, Object& antenna,
                                                            float activationDuration,
                                                            float deactivationDuration, float activeness) {
  // No materials: the antenna animates its own copy.
  auto toggler = std::make_unique<ActivityShaderToggler>();
  // Second means lit, so the activation duration times the move to second and the deactivation
  // duration the way back.
  toggler->secondActivity = activeness;
  toggler->firstToggleDuration = deactivationDuration;
  toggler->secondToggleDuration = activationDuration;
  toggler->OverrideTarget(antenna);
  toggler->SetupFixed(owner, false);
  return toggler;
}

std::unique_ptr<ActivityShaderToggler> CreatePowerConductorToggler(
    Object& owner, Object& conductor, float activationDuration, float deactivationDuration,
    const glm::vec4& activeColor, const glm::vec4& inactiveColor, float activeness) {
  MeshRenderer* renderer = conductor.GetBehaviour<MeshRenderer>();
  // The shared material is the template for the off and on pair. A conductor without a renderer
  // falls back to a "WireConductor" material made on the spot.
  const std::shared_ptr<Material> shared = renderer ? renderer->GetSharedMaterial() : nullptr;
  const board::StaticMaterials& pair = WireTile::SetupConductorMaterials(
      WireTile::WireColor::Neutral, shared ? *shared : Material("WireConductor"), activeColor, inactiveColor);
  auto toggler = std::make_unique<ActivityShaderToggler>();
  toggler->firstMaterial = pair.offMaterial;
  toggler->secondMaterial = pair.onMaterial;
  toggler->secondActivity = activeness;
  toggler->firstToggleDuration = deactivationDuration;
  toggler->secondToggleDuration = activationDuration;
  if (renderer) {
    // The pair above does not cover the renderer's own material, so it gets the same two colours,
    // inactive first.
    if (const std::shared_ptr<Material> own = renderer->GetMaterial()) {
      board::StaticMaterials::SetupMaterialColors(*own, inactiveColor, activeColor);
    }
  }
  toggler->OverrideTarget(conductor);
  toggler->SetupFixed(owner, false);
  return toggler;
}

}  // namespace game::mechanisms
