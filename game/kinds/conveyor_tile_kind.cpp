// The conveyor: a dark belt with chevrons pointing the way it carries, readable while it stands still,
// and a roller at each end that turns while it carries. A powered belt's chevrons light with power; an
// always-on belt's are lit for good. It hums the shared belt loop while it carries, and the solver and
// the board report know whether it runs.
#include <glm/gtc/matrix_transform.hpp>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/conveyor_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::ConveyorTile;
using namespace presentation::looks;

// Three chevrons along the tile's own Right (+x), lying flat on the belt.
Mesh Chevrons() {
  Mesh mesh;
  for (const float x : {-0.26f, 0.0f, 0.26f}) {
    mesh.Append(MakeExtrusion(
        {{x - 0.07f, -0.24f}, {x + 0.02f, -0.24f}, {x + 0.13f, 0.0f}, {x + 0.04f, 0.0f}}, ON_TOP, 0.02f));
    mesh.Append(MakeExtrusion({{x + 0.04f, 0.0f}, {x + 0.13f, 0.0f}, {x + 0.02f, 0.24f}, {x - 0.07f, 0.24f}},
                              ON_TOP, 0.02f));
  }
  return mesh;
}

// A roller lying across the belt (its axis the tile's own z), eight-sided so its turn can be seen.
Mesh Roller() {
  Mesh mesh;
  const Mesh lathe = MakeLathe({{0.0f, -0.42f}, {0.1f, -0.42f}, {0.1f, 0.42f}, {0.0f, 0.42f}}, 8);
  mesh.Append(lathe, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)),
              palette::ROLLER);
  return mesh;
}

void DressConveyor(ConveyorTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const auto column = looks.GetMesh(HeightKey("conveyor", height), [height] {
    return Column(height, palette::MACHINE_TOP, palette::MACHINE_SIDE);
  });
  Wear(tile.GetObject(), column, GetBoardMaterial(looks));
  const float top = TopOf(height);
  Object& belt = EnsurePart(tile.belt, tile.GetObject(), "Belt", glm::vec3(0.0f, top, 0.0f));
  // A belt that always runs shows lit chevrons; a powered one lights them with its power.
  const auto material =
      tile.canBeActivated
          ? looks.GetMaterial("conveyor-chevrons",
                              [] { return MakeMaterial(palette::CHEVRON_OFF, palette::POWER_ON, 1.0f); })
          : looks.GetMaterial("conveyor-chevrons-on",
                              [] { return MakeMaterial(palette::POWER_ON, palette::POWER_ON, 1.0f); });
  Wear(belt, looks.GetMesh("conveyor-chevrons", Chevrons), material);
  if (!tile.rollers.empty()) return;
  const auto roller = looks.GetMesh("conveyor-roller", Roller);
  for (const float x : {-0.4f, 0.4f}) {
    Object* part = nullptr;
    EnsurePart(part, tile.GetObject(), x < 0.0f ? "RollerLeft" : "RollerRight",
               glm::vec3(x, top - 0.06f, 0.0f));
    Wear(*part, roller, GetBoardMaterial(looks));
    tile.rollers.push_back(part);
  }
}

void GiveConveyorSounds(ConveyorTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::ConveyorLoop);
}

void ReportConveyor(const ConveyorTile& tile, nlohmann::ordered_json& state) {
  state["running"] = tile.IsRunning();
  state["conveying"] = tile.IsConveying();
}

}  // namespace

void RegisterConveyorTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<ConveyorTile>("ConveyorTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("conveyDuration", &ConveyorTile::conveyDuration).minimum = 0.0;
  fields.Add("rollersRps", &ConveyorTile::rollersRps);
  fields.Add("canBeActivated", &ConveyorTile::canBeActivated);
  fields.Add("activationDuration", &ConveyorTile::activationDuration).minimum = 0.0;
  fields.Add("deactivationDuration", &ConveyorTile::deactivationDuration).minimum = 0.0;
  kind.look = LookOf(DressConveyor);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GiveConveyorSounds);
  kind.report = ReportOf(ReportConveyor);
}

}  // namespace game::kinds
