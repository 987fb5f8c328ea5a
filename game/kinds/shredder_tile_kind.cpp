// The shredder: grinds a tool to nothing and powers its neighbours meanwhile. A dark column with a
// striped rim round two toothed rollers, and a lamp strip that lights while it grinds; the rollers
// always turn. Its hum is the shared shredder loop; the solver and the report know when it grinds.
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/shredder_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::ShredderTile;
using namespace presentation::looks;

const glm::vec4 BODY_TOP = Rgb(0x4A4E72);
const glm::vec4 BODY_SIDE = Rgb(0x5D6391);
const glm::vec4 STRIPE = Rgb(0xFFC23D);
const glm::vec4 ROLLER = Rgb(0x9BA3CF);
const glm::vec4 TOOTH = Rgb(0x6C7299);

Mesh BodyModel(int tileHeight) {
  Mesh mesh = Column(tileHeight, BODY_TOP, BODY_SIDE);
  const float top = TopOf(tileHeight);
  // Warning stripes on the rim: yellow blocks along the two edges across the rollers' ends.
  for (const float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 4; ++i) {
      const float x = -0.33f + 0.22f * static_cast<float>(i);
      mesh.Append(MakeRoundedBox(glm::vec3(0.11f, 0.02f, 0.07f), 0.008f, 1),
                  At(glm::vec3(x, top + 0.01f, side * 0.43f)), STRIPE);
    }
  }
  return mesh;
}

// A roller along the z axis (the axis it turns about) with teeth all round, so its turning shows.
Mesh RollerModel() {
  Mesh roller;
  const glm::mat4 alongZ = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  roller.Append(MakeRoundedDisc(0.11f, 0.8f, 0.02f, 20), alongZ * At(glm::vec3(0.0f, -0.4f, 0.0f)), ROLLER);
  constexpr int TEETH = 6;
  for (int i = 0; i < TEETH; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / TEETH;
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0.0f, 0.0f, 1.0f));
    roller.Append(MakeRoundedBox(glm::vec3(0.05f, 0.06f, 0.76f), 0.01f, 1),
                  turn * At(glm::vec3(0.0f, 0.12f, 0.0f)), TOOTH);
  }
  return roller;
}

void DressShredder(ShredderTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const float top = TopOf(height);
  Wear(tile.GetObject(), looks.GetMesh(HeightKey("shredder", height), [height] { return BodyModel(height); }),
       GetBoardMaterial(looks));
  if (tile.rollers.empty()) {
    const auto mesh = looks.GetMesh("shredder-roller", RollerModel);
    for (int i = 0; i < 2; ++i) {
      Object* roller = nullptr;
      const float x = i == 0 ? -0.13f : 0.13f;
      Wear(EnsurePart(roller, tile.GetObject(), "Roller" + std::to_string(i + 1), glm::vec3(x, top, 0.0f)),
           mesh, GetBoardMaterial(looks));
      tile.rollers.push_back(roller);
    }
  }
  Object& lamp = EnsurePart(tile.lamp, tile.GetObject(), "Lamp", glm::vec3(0.0f, top + ON_TOP, 0.0f));
  const auto strip = looks.GetMesh("shredder-lamp", [] {
    Mesh mesh;
    for (const float x : {-0.4f, 0.4f})
      mesh.Append(MakeRoundedBox(glm::vec3(0.08f, 0.03f, 0.7f), 0.01f, 1), At(glm::vec3(x, 0.015f, 0.0f)));
    return mesh;
  });
  Wear(lamp, strip, looks.GetMaterial("shredder-lamp", [] {
    return MakeMaterial(palette::SOCKET, palette::POWER_ON, 0.9f);
  }));
}

void GiveShredderSounds(ShredderTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::ShredderLoop);
}

void ReportShredder(const ShredderTile& tile, nlohmann::ordered_json& state) {
  state["grinding"] = tile.IsWorking();
}

}  // namespace

void RegisterShredderTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<ShredderTile>("ShredderTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("shreddingDuration", &ShredderTile::shreddingDuration).minimum = 0.0;
  fields.Add("shreddingRotationRange", &ShredderTile::shreddingRotationRange).minimum = 0.0;
  fields.Add("shreddingRotationFrequency", &ShredderTile::shreddingRotationFrequency).minimum = 0.0;
  fields.Add("shreddingScale", &ShredderTile::shreddingScale).minimum = 0.0;
  fields.Add("rollersRps", &ShredderTile::rollersRps);
  fields.Add("activationDuration", &ShredderTile::activationDuration).minimum = 0.0;
  fields.Add("deactivationDuration", &ShredderTile::deactivationDuration).minimum = 0.0;
  kind.look = LookOf(DressShredder);
  kind.sounds = SoundsOf(GiveShredderSounds);
  kind.report = ReportOf(ReportShredder);
}

}  // namespace game::kinds
