// The elevator: a steel block on a shaft of four posts that reaches from its lowest to its highest
// stop, with a rung at every level it stops at, so the shaft shows how far it goes. The arrows on its
// top say which way Zimbor's arrival sends it; with power they and the shaft light up. It hums the
// shared lift loop while it travels; the board report says its level and whether it is lit.
#include <algorithm>
#include <string>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/elevator_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::ElevatorTile;
using namespace presentation::looks;

// Four corner posts from the bottom of the lowest cell up `cells` cells, and a rung round the shaft
// at the foot of every level above the lowest; in the shaft's own frame (its foot cell centred on 0).
Mesh Shaft(int stops, int cells) {
  Mesh mesh;
  const float height = static_cast<float>(cells);
  for (const float x : {-0.5f, 0.5f}) {
    for (const float z : {-0.5f, 0.5f}) {
      mesh.Append(MakeRoundedBox(glm::vec3(0.06f, height, 0.06f), 0.02f, 1),
                  At(glm::vec3(x, -0.5f + height * 0.5f, z)));
    }
  }
  for (int level = 1; level < stops; ++level) {
    const float y = -0.5f + static_cast<float>(level);
    for (const float side : {-0.5f, 0.5f}) {
      mesh.Append(MakeRoundedBox(glm::vec3(1.0f, 0.04f, 0.04f), 0.015f, 1), At(glm::vec3(0.0f, y, side)));
      mesh.Append(MakeRoundedBox(glm::vec3(0.04f, 0.04f, 1.0f), 0.015f, 1), At(glm::vec3(side, y, 0.0f)));
    }
  }
  return mesh;
}

// An arrow pointing up the page (+z) or down, lying flat on the top.
Mesh Arrow(float z0, float z1) {
  Mesh mesh;
  mesh.Append(MakeExtrusion({{-0.16f, z0}, {0.16f, z0}, {0.0f, z1}}, ON_TOP, 0.025f));
  return mesh;
}

Mesh Lamp(ElevatorTile::ElevatorDirection direction) {
  Mesh mesh;
  using Direction = ElevatorTile::ElevatorDirection;
  if (direction != Direction::Down) mesh.Append(Arrow(0.04f, 0.3f));
  if (direction != Direction::Up) {
    Mesh down = Arrow(0.04f, 0.3f);
    mesh.Append(down, glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, -1, 0),
                                glm::vec4(0, 0, 0, 1)));
  }
  return mesh;
}

glm::vec4 BodyTop(ElevatorTile::ElevatorMaterialsGroup group) {
  switch (group) {
    case ElevatorTile::ElevatorMaterialsGroup::AutoElevator:
      return palette::TRACK;
    case ElevatorTile::ElevatorMaterialsGroup::Blockade:
      return palette::ROLLER;
    case ElevatorTile::ElevatorMaterialsGroup::Elevator:
      break;
  }
  return palette::MACHINE_TOP;
}

void DressElevator(ElevatorTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const auto group = tile.materialsGroup;
  const auto column =
      looks.GetMesh(HeightKey("elevator/" + std::to_string(static_cast<int>(group)), height),
                    [height, group] { return Column(height, BodyTop(group), palette::MACHINE_SIDE); });
  Wear(tile.GetObject(), column, GetBoardMaterial(looks));

  const int stops = std::max(1, tile.maxElevation - tile.minElevation + 1);
  const int cells = stops - 1 + height;
  const float baseY = static_cast<float>(tile.minElevation) - tile.GetPosition().y;
  Object& base =
      EnsurePart(tile.elevatorBase, tile.GetObject(), "ElevatorBase", glm::vec3(0.0f, baseY, 0.0f));
  const auto shaftMaterial = looks.GetMaterial(
      "elevator-shaft", [] { return MakeMaterial(palette::SHAFT, palette::POWER_ON, 0.6f); });
  Wear(base,
       looks.GetMesh("elevator-shaft/" + std::to_string(stops) + "/" + std::to_string(cells),
                     [stops, cells] { return Shaft(stops, cells); }),
       shaftMaterial);

  Object& lamp = EnsurePart(tile.lamp, tile.GetObject(), "Lamp", glm::vec3(0.0f, TopOf(height), 0.0f));
  const auto direction = tile.elevatorDirection;
  // Without power its arrows are plain; with power they light with it.
  const auto lampMaterial =
      tile.canBeActivated
          ? looks.GetMaterial("elevator-lamp",
                              [] { return MakeMaterial(palette::CHEVRON_OFF, palette::POWER_ON, 1.0f); })
          : looks.GetMaterial("elevator-lamp-plain",
                              [] { return MakeMaterial(palette::PUSHER_FACE, palette::PUSHER_FACE, 1.0f); });
  Wear(lamp,
       looks.GetMesh("elevator-lamp/" + std::to_string(static_cast<int>(direction)),
                     [direction] { return Lamp(direction); }),
       lampMaterial);
}

void GiveElevatorSounds(ElevatorTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::ElevatorLoop);
}

void ReportElevator(const ElevatorTile& tile, nlohmann::ordered_json& state) {
  state["elevation"] = tile.GetElevationLevel();
  state["travelling"] = tile.IsTravelling();
  state["lit"] = tile.IsLit();
}

}  // namespace

void RegisterElevatorTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<ElevatorTile>("ElevatorTile");
  flow::FieldTable& fields = kind.fields;
  using Direction = ElevatorTile::ElevatorDirection;
  using Group = ElevatorTile::ElevatorMaterialsGroup;
  const flow::EnumNames<Direction> directions{
      "ElevatorDirection", {{"Up", Direction::Up}, {"Down", Direction::Down}, {"UpDown", Direction::UpDown}}};
  const flow::EnumNames<Group> groups{
      "ElevatorMaterialsGroup",
      {{"Elevator", Group::Elevator}, {"AutoElevator", Group::AutoElevator}, {"Blockade", Group::Blockade}}};
  fields.Add("elevatorDirection", &ElevatorTile::elevatorDirection, directions);
  fields.Add("minElevation", &ElevatorTile::minElevation);
  fields.Add("maxElevation", &ElevatorTile::maxElevation);
  fields.Add("elevationDuration", &ElevatorTile::elevationDuration).minimum = 0.0;
  fields.Add("canElevateWithZimbor", &ElevatorTile::canElevateWithZimbor);
  fields.Add("returnAfterUse", &ElevatorTile::returnAfterUse);
  fields.Add("canBeActivated", &ElevatorTile::canBeActivated);
  fields.Add("elevateOnActivation", &ElevatorTile::elevateOnActivation);
  fields.Add("downStatIsInactive", &ElevatorTile::downStatIsInactive);
  fields.Add("materialsGroup", &ElevatorTile::materialsGroup, groups);
  kind.look = LookOf(DressElevator);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GiveElevatorSounds);
  kind.report = ReportOf(ReportElevator);
}

}  // namespace game::kinds
