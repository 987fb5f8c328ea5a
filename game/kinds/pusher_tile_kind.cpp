// The pusher: a steel block one layer above the row it pushes, with a face plate on its pushing side
// that lights while it is ready and shoots out half a cell when it pushes, and an arrow on its top
// showing which way. It thumps when it pushes; the board report says whether it is ready.
#include "game/kinds/kind_parts.h"
#include "game/mechanisms/pusher_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::PusherTile;
using namespace presentation::looks;

// The face plate on the tile's own Top side (+z), with a rim, in the part's frame.
Mesh FacePlate() {
  Mesh mesh;
  mesh.Append(MakeRoundedBox(glm::vec3(0.78f, 0.78f, 0.1f), 0.04f, 2), At(glm::vec3(0.0f, 0.0f, 0.47f)));
  mesh.Append(MakeRoundedBox(glm::vec3(0.3f, 0.3f, 0.06f), 0.03f, 2), At(glm::vec3(0.0f, 0.0f, 0.53f)));
  return mesh;
}

Mesh TopArrow(float topY) {
  Mesh mesh;
  mesh.Append(MakeExtrusion({{-0.07f, -0.22f}, {0.07f, -0.22f}, {0.07f, 0.04f}, {-0.07f, 0.04f}},
                            topY + ON_TOP, topY + 0.025f),
              glm::mat4(1.0f), palette::PUSHER_FACE);
  mesh.Append(MakeExtrusion({{-0.2f, 0.02f}, {0.2f, 0.02f}, {0.0f, 0.28f}}, topY + ON_TOP, topY + 0.025f),
              glm::mat4(1.0f), palette::PUSHER_FACE);
  return mesh;
}

void DressPusher(PusherTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const auto column = looks.GetMesh(HeightKey("pusher", height), [height] {
    Mesh mesh = Column(height, palette::MACHINE_TOP, palette::MACHINE_SIDE);
    mesh.Append(TopArrow(TopOf(height)));
    return mesh;
  });
  Wear(tile.GetObject(), column, GetBoardMaterial(looks));
  Object& arm = EnsurePart(tile.pusherArm, tile.GetObject(), "PusherArm",
                           glm::vec3(0.0f, static_cast<float>(height) - 1.0f, 0.0f));
  const auto material = looks.GetMaterial(
      "pusher-face", [] { return MakeMaterial(palette::POWER_OFF, palette::POWER_ON, 1.0f); });
  Wear(arm, looks.GetMesh("pusher-face", FacePlate), material);
}

void GivePusherSounds(PusherTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::Push);
}

void ReportPusher(const PusherTile& tile, nlohmann::ordered_json& state) {
  state["ready"] = tile.IsReady();
  state["pushing"] = tile.IsPushing();
}

}  // namespace

void RegisterPusherTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<PusherTile>("PusherTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("pusherArmDistance", &PusherTile::pusherArmDistance);
  fields.Add("pushDuration", &PusherTile::pushDuration).minimum = 0.0;
  fields.Add("pushOnStart", &PusherTile::pushOnStart);
  fields.Add("activationDuration", &PusherTile::activationDuration).minimum = 0.0;
  fields.Add("deactivationDuration", &PusherTile::deactivationDuration).minimum = 0.0;
  kind.look = LookOf(DressPusher);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GivePusherSounds);
  kind.stateless = true;
  kind.report = ReportOf(ReportPusher);
}

}  // namespace game::kinds
