/*
 * Carries power along a wire with a delay, and colours a network before it is set up.
 * PropagateColor first floods a button's colours through connected wires and makes the shared
 * material pair; OnSetup then picks the pair for _wireColor and builds the toggler. From there
 * OnTileActivityChanged only sets the toggler's target state, and OnActivityToggle, called when
 * the animation finishes, switches the outputs. Throughout, the toggler's first state is dark and
 * its second is lit.
 */
#include "game/mechanisms/wire_tile.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "game/board/shared_materials.h"
#include "game/mechanisms/mechanism_part.h"

namespace game::mechanisms {

using board::StaticMaterials;
using engine::render::Material;
using engine::render::MeshRenderer;

namespace {

// The name of a conductor look among the scene's shared pairs.
const char* LookOf(WireTile::WireColor wireColor) {
  switch (wireColor) {
    case WireTile::WireColor::Red:
      return "conductor-red";
    case WireTile::WireColor::Blue:
      return "conductor-blue";
    case WireTile::WireColor::Neutral:
      break;
  }
  // Neutral and any value outside the enum end here, so the result is never null.
  return "conductor-neutral";
}

}  // namespace

WireTile::WireTile() = default;

WireTile::~WireTile() = default;

const StaticMaterials& WireTile::SetupConductorMaterials(engine::scene::Scene& scene, WireColor wireColor,
                                                         const Material& conductorMaterial,
                                                         const glm::vec4& propagatedActiveColor,
                                                         const glm::vec4& propagatedInactiveColor) {
  return board::SharedMaterials::Of(scene).GetOrMake(LookOf(wireColor), [&] {
    // StaticMaterials takes the dark colour before the lit one, the reverse of this function's
    // parameters.
    return StaticMaterials(conductorMaterial, propagatedInactiveColor, propagatedActiveColor, ACTIVENESS);
  });
}

const StaticMaterials* WireTile::GetConductorMaterials(engine::scene::Scene& scene, WireColor wireColor) {
  return board::SharedMaterials::Of(scene).Find(LookOf(wireColor));
}

bool WireTile::IsSettling() const {
  // Before OnSetup there is no toggler, and the wire then counts as neither settling nor lit.
  return _activityToggler && _activityToggler->IsTogglingState();
}

bool WireTile::IsLit() const {
  return _activityToggler && !_activityToggler->IsTogglingState() && _activityToggler->IsSecondActive();
}

board::Tile::SupportedActivity WireTile::GetSupportedActivityInDirection(
    Tile& /*tile*/, board::TileDirection /*tileDirection*/) {
  // Input and output towards every neighbour.
  return SupportedActivity::Any;
}

engine::scene::Object& WireTile::EnsureConductor() {
  // The part sits half a unit below the tile's height: a tileHeight of 2 puts it at y = 1.5.
  return EnsureMechanismPart(conductor, GetObject(), "Conductor", "WireConductor",
                             glm::vec3(0.0f, static_cast<float>(tileHeight) - 0.5f, 0.0f));
}

Material WireTile::GetConductorBaseMaterial() {
  const MeshRenderer* renderer = EnsureConductor().GetBehaviour<MeshRenderer>();
  const std::shared_ptr<Material> shared = renderer ? renderer->GetSharedMaterial() : nullptr;
  // Returns a copy, so making a pair from it leaves the conductor's shared material alone. A
  // conductor without renderer or material gets a plain one.
  return shared ? *shared : Material("WireConductor");
}

void WireTile::PropagateColor(Tile& sourceTile, const glm::vec4& propagatedActiveColor,
                              const glm::vec4& propagatedInactiveColor, WireColor wireColor) {
  if (!acceptPropagatedColor || wireColor == WireColor::Neutral || !IsActiveInput(sourceTile)) return;
  // Reached again through a loop of wires: this part of the network is coloured already.
  if (_wireColor == wireColor) return;
  // Set before the recursion below, because this is what ends a loop: when the flood comes back,
  // the check above finds the colour and returns. A later flood in the other colour still passes
  // that check and overwrites this one.
  _wireColor = wireColor;
  activeColor = propagatedActiveColor;
  inactiveColor = propagatedInactiveColor;
  // OnSetup makes only the Neutral pair itself and dereferences the pair of a coloured wire
  // unchecked, so it has to exist from here on.
  SetupConductorMaterials(GetScene(), wireColor, GetConductorBaseMaterial(), propagatedActiveColor,
                          propagatedInactiveColor);
  const TileList* outputs = GetActivableOutputs();
  if (!outputs) return;
  for (std::size_t i = 0; i < outputs->size(); ++i) {
    Tile* output = (*outputs)[i];
    auto* wire = dynamic_cast<WireTile*>(output);
    // The cast also yields null for outputs that are not wires, so the flood ends at them.
    if (output == &sourceTile || !wire) continue;
    wire->PropagateColor(*this, propagatedActiveColor, propagatedInactiveColor, wireColor);
  }
}

void WireTile::OnSetup() {
  engine::scene::Object& part = EnsureConductor();
  if (_wireColor == WireColor::Neutral) {
    SetupConductorMaterials(GetScene(), WireColor::Neutral, GetConductorBaseMaterial(), activeColor,
                            inactiveColor);
  }
  const StaticMaterials& pair = *GetConductorMaterials(GetScene(), _wireColor);
  _activityToggler = std::make_unique<animation::ActivityShaderToggler>();
  _activityToggler->firstMaterial = pair.offMaterial;
  _activityToggler->secondMaterial = pair.onMaterial;
  _activityToggler->firstToggleDuration = deactivationDuration;
  _activityToggler->secondToggleDuration = activationDuration;
  _activityToggler->secondActivity = ACTIVENESS;
  // The conductor's own copy, drawn while it animates, carries this wire's colours.
  if (MeshRenderer* renderer = part.GetBehaviour<MeshRenderer>()) {
    if (const std::shared_ptr<Material> own = renderer->GetMaterial()) {
      StaticMaterials::SetupMaterialColors(*own, inactiveColor, activeColor);
    }
  }
  _activityToggler->OverrideTarget(part);
  _activityToggler->SetupFixed(GetObject(), false);
  // True stands for the first state, so a wire starts dark.
  _activityToggler->SetInitialState(true);
  _activityToggler->SetOnFinished([this](bool isFirstActive) { OnActivityToggle(isFirstActive); });
}

void WireTile::OnTileActivityChanged(bool isActive, bool /*isPermanentlyActive*/, bool wasActive) {
  // With requiredActiveInputs at 2, one powered input makes the tile active but leaves it dark;
  // the second lights it. At -1 the count is not asked.
  const bool satisfied =
      isActive && (requiredActiveInputs < 0 || GetActiveInputsCount() >= requiredActiveInputs);
  // Negated because the toggler's true means its first, dark state.
  if (_activityToggler) _activityToggler->SetState(!satisfied);
  // Heard as soon as power arrives, even while more inputs are still awaited.
  if (!wasActive && isActive) PlayWireSfx(sfx);
}

// Outputs follow only after the animation, so delays add up: with the default durations, five
// wires in a row take about 1 s to pass power on and about 0.5 s to cut it.
void WireTile::OnActivityToggle(bool isFirstActive) {
  if (isFirstActive) {
    DeactivateOutputs();
  } else {
    ActivateOutputs(IsPermanentlyActive());
  }
}

}  // namespace game::mechanisms
