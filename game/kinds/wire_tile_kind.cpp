// The wire: it carries power from tile to tile and lights up while powered. A conductor on a floor
// column reaching out to its neighbours in the signals; it sounds when it switches, and the solver and
// the board report know whether it is lit (the board report also its colour).
#include <string>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/wire_tile.h"
#include "game/presentation/looks/conductor_model.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"

namespace game::kinds {
namespace {

using engine::scene::Object;
using mechanisms::WireTile;
using namespace presentation::looks;

void DressWire(WireTile& wire, const BoardCells& board) {
  LookCache& looks = LookCache::Of(wire.GetScene());
  DressFloor(wire);
  if (IsUnauthored(wire.activeColor, wire.inactiveColor)) {
    wire.inactiveColor = palette::CONDUCTOR_OFF;
    wire.activeColor = palette::POWER_ON;
  }
  Object& part = EnsurePart(wire.conductor, wire.GetObject(), "Conductor",
                            glm::vec3(0.0f, TopOf(wire.tileHeight), 0.0f));
  const int sides = ConductorSides(wire, board);
  const auto mesh =
      looks.GetMesh("conductor/" + std::to_string(sides), [sides] { return ConductorModel(sides, 0.28f); });
  Wear(part, mesh, ConductorMaterial(looks));
}

void GiveWireSounds(WireTile& wire) {
  presentation::sounds::GiveSound(wire.sfx, presentation::sounds::SoundEffect::Wire);
}

const char* WireColorName(WireTile::WireColor color) {
  switch (color) {
    case WireTile::WireColor::Red:
      return "Red";
    case WireTile::WireColor::Blue:
      return "Blue";
    case WireTile::WireColor::Neutral:
      break;
  }
  return "Neutral";
}

// The colour is the one the wire's sources gave it (Neutral while none did).
void ReportWire(const WireTile& wire, nlohmann::ordered_json& state) {
  state["lit"] = wire.IsLit();
  state["color"] = WireColorName(wire.GetWireColor());
}

}  // namespace

void RegisterWireTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<WireTile>("WireTile");
  flow::FieldTable& wire = kind.fields;
  wire.Add("requiredActiveInputs", &WireTile::requiredActiveInputs);
  wire.Add("activationDuration", &WireTile::activationDuration).minimum = 0.0;
  wire.Add("deactivationDuration", &WireTile::deactivationDuration).minimum = 0.0;
  wire.Add("activeColor", &WireTile::activeColor);
  wire.Add("inactiveColor", &WireTile::inactiveColor);
  wire.Add("acceptPropagatedColor", &WireTile::acceptPropagatedColor);
  kind.look = LookOf(DressWire);
  kind.sounds = SoundsOf(GiveWireSounds);
  kind.report = ReportOf(ReportWire);
}

}  // namespace game::kinds
