/*
 * Builds the parts of a wireless power tile and drives their light. SetupParts has to run before
 * SetupTogglers, which dereferences the antenna and conductor and animates the glow material found
 * there. From then on SetLit sends two togglers the same way, the antenna's progress sets the
 * glow's alpha, and IsLitAndResting reads the antenna alone. In both togglers the first state is
 * dark and the second lit.
 */
#include "game/mechanisms/power_tile.h"

#include "engine/render/mesh_renderer.h"
#include "game/animation/ease.h"
#include "game/board/static_materials.h"
#include "game/mechanisms/mechanism_part.h"
#include "game/mechanisms/wire_tile.h"

namespace game::mechanisms {

using animation::ActivityShaderToggler;
using engine::render::Material;
using engine::render::MeshRenderer;
using engine::scene::Object;

PowerTile::PowerTile() = default;

PowerTile::~PowerTile() = default;

void PowerTile::SetupParts() {
  Object& owner = GetObject();
  // A tileHeight of 1 gives 0.5, which puts the conductor at 0.5 and the antenna and glow at 0.75.
  const float top = static_cast<float>(tileHeight) - 0.5f;
  EnsureMechanismPart(antenna, owner, "Antenna", "PowerAntenna", glm::vec3(0.0f, top + 0.25f, 0.0f));
  EnsureMechanismPart(highlight, owner, "Highlight", "PowerHighlight", glm::vec3(0.0f, top + 0.25f, 0.0f));
  EnsureMechanismPart(conductor, owner, "Conductor", "WireConductor", glm::vec3(0.0f, top, 0.0f));

  // Starts from a blank record, so a repeated set-up keeps nothing of an earlier glow. Without a
  // "_Color" property the colour stays white.
  _highlight = Highlight{};
  _highlight.colorId = Material::PropertyToID("_Color");
  if (MeshRenderer* renderer = highlight->GetBehaviour<MeshRenderer>()) {
    _highlight.material = renderer->GetMaterial();
    if (_highlight.material && _highlight.material->HasProperty(_highlight.colorId))
      _highlight.color = _highlight.material->GetColor(_highlight.colorId);
  }
}

void PowerTile::ShowHighlightAt(float progress) {
  if (!_highlight.material) return;
  // Works on a copy, so the authored colour stays in _highlight. Progress 0, 0.5 and 1 give alpha
  // 0, 0.5 and 1.
  glm::vec4 color = _highlight.color;
  color.a = animation::Ease::InOutSine(progress);
  _highlight.material->SetColor(_highlight.colorId, color);
}

void PowerTile::SetupTogglers(animation::GenericToggler::OnFinishedEvent onAntennaSettled) {
  Object& owner = GetObject();
  // No materials: the antenna animates its own copy.
  _antennaToggler = std::make_unique<ActivityShaderToggler>();
  _antennaToggler->secondActivity = ACTIVENESS;
  _antennaToggler->firstToggleDuration = deactivationDuration;
  _antennaToggler->secondToggleDuration = activationDuration;
  _antennaToggler->OverrideTarget(*antenna);
  _antennaToggler->SetupFixed(owner, false);
  // The callbacks go in before SetInitialState, because coming to rest there already runs
  // onAntennaSettled. Only a move towards lit shows the glow, and nothing here hides it again.
  _antennaToggler->SetOnStarted([this](bool isActivatingFirst) {
    if (!isActivatingFirst && highlight) highlight->SetActive(true);
  });
  _antennaToggler->SetOnUpdate(
      [this](float progress, bool /*isActivatingFirst*/) { ShowHighlightAt(progress); });
  _antennaToggler->SetOnFinished(std::move(onAntennaSettled));
  _antennaToggler->SetInitialState(true);

  // Lit like a neutral wire, in the tile's own conductor colours.
  MeshRenderer* renderer = conductor->GetBehaviour<MeshRenderer>();
  const std::shared_ptr<Material> shared = renderer ? renderer->GetSharedMaterial() : nullptr;
  const board::StaticMaterials& pair = WireTile::SetupConductorMaterials(
      owner.GetScene(), WireTile::WireColor::Neutral, shared ? *shared : Material("WireConductor"),
      conductorActiveColor, conductorInactiveColor);
  _conductorToggler = std::make_unique<ActivityShaderToggler>();
  _conductorToggler->firstMaterial = pair.offMaterial;
  _conductorToggler->secondMaterial = pair.onMaterial;
  _conductorToggler->secondActivity = ACTIVENESS;
  _conductorToggler->firstToggleDuration = deactivationDuration;
  _conductorToggler->secondToggleDuration = activationDuration;
  if (renderer) {
    if (const std::shared_ptr<Material> own = renderer->GetMaterial()) {
      // The inactive colour goes first here, the reverse of the argument order in
      // SetupConductorMaterials above.
      board::StaticMaterials::SetupMaterialColors(*own, conductorInactiveColor, conductorActiveColor);
    }
  }
  _conductorToggler->OverrideTarget(*conductor);
  _conductorToggler->SetupFixed(owner, false);
  _conductorToggler->SetInitialState(true);
}

void PowerTile::SetLit(bool lit) {
  // True selects the first, dark state, so lit goes in negated.
  if (_antennaToggler) _antennaToggler->SetState(!lit);
  if (_conductorToggler) _conductorToggler->SetState(!lit);
}

bool PowerTile::IsLitAndResting() const {
  // False while the antenna moves in either direction, so a tile stops counting as lit as soon as
  // it starts to fade, not when it is dark.
  return _antennaToggler && !_antennaToggler->IsTogglingState() && _antennaToggler->IsSecondActive();
}

}  // namespace game::mechanisms
