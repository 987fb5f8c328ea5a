// The moving platform and the markers of its path. The platform is a light raft with a lamp on top
// that lights while it can be ridden (with power, or before a one-way platform's trip); the markers are
// a floating track of dots joined by rails towards the next marker or the platform, so the way the
// platform will go shows on the board. It hums the shared platform loop while it travels; the board
// report says where along its path it rests and whether it is lit.
#include <cmath>
#include <string>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/moving_platform_path_tile.h"
#include "game/mechanisms/moving_platform_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::MovingPlatformPathTile;
using mechanisms::MovingPlatformTile;
using namespace presentation::looks;

bool IsTrack(const board::Tile* tile) {
  return dynamic_cast<const MovingPlatformPathTile*>(tile) || dynamic_cast<const MovingPlatformTile*>(tile);
}

// A dot in the middle of the cell and a rail towards each side (bit 1 << n: -x, +z, +x, -z).
Mesh Track(int sides, float topY) {
  Mesh mesh;
  mesh.Append(MakeRoundedDisc(0.12f, 0.04f, 0.015f, 16), At(glm::vec3(0.0f, topY - 0.04f, 0.0f)),
              palette::TRACK);
  const glm::vec2 offsets[] = {{-0.25f, 0.0f}, {0.0f, 0.25f}, {0.25f, 0.0f}, {0.0f, -0.25f}};
  for (int side = 0; side < 4; ++side) {
    if (!(sides & (1 << side))) continue;
    const glm::vec2 offset = offsets[side];
    const glm::vec3 size = offset.x != 0.0f ? glm::vec3(0.5f, 0.025f, 0.06f) : glm::vec3(0.06f, 0.025f, 0.5f);
    mesh.Append(MakeRoundedBox(size, 0.01f, 1), At(glm::vec3(offset.x, topY - 0.04f, offset.y)),
                palette::TRACK);
  }
  return mesh;
}

void DressPath(MovingPlatformPathTile& tile, const BoardCells& board) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const glm::vec3 position = tile.GetPosition();
  const int x = static_cast<int>(std::lround(position.x));
  const int z = static_cast<int>(std::lround(position.z));
  const int level = tile.GetTileLevel();
  int sides = 0;
  if (IsTrack(board.At(x - 1, z, level))) sides |= 1;
  if (IsTrack(board.At(x, z + 1, level))) sides |= 2;
  if (IsTrack(board.At(x + 1, z, level))) sides |= 4;
  if (IsTrack(board.At(x, z - 1, level))) sides |= 8;
  const int height = tile.tileHeight;
  const auto mesh = looks.GetMesh(HeightKey("platform-track/" + std::to_string(sides), height),
                                  [sides, height] { return Track(sides, TopOf(height)); });
  Wear(tile.GetObject(), mesh, GetBoardMaterial(looks));
}

void DressPlatform(MovingPlatformTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const auto column = looks.GetMesh(HeightKey("platform", height), [height] {
    Mesh mesh;
    const float top = TopOf(height);
    mesh.Append(MakeRoundedBox(glm::vec3(COLUMN_WIDTH, 0.28f, COLUMN_WIDTH), 0.06f, 2),
                At(glm::vec3(0.0f, top - 0.14f, 0.0f)), palette::TRACK);
    mesh.Append(MakeRoundedBox(glm::vec3(0.5f, 0.2f, 0.5f), 0.05f, 2), At(glm::vec3(0.0f, top - 0.38f, 0.0f)),
                palette::MACHINE_SIDE);
    return mesh;
  });
  Wear(tile.GetObject(), column, GetBoardMaterial(looks));
  Object& lamp = EnsurePart(tile.lamp, tile.GetObject(), "Lamp", glm::vec3(0.0f, TopOf(height), 0.0f));
  const auto material = looks.GetMaterial(
      "platform-lamp", [] { return MakeMaterial(palette::CHEVRON_OFF, palette::POWER_ON, 1.0f); });
  const bool lights = tile.canBeActivated || (!tile.bidirectional && !tile.returnAfterUse);
  const auto plain = looks.GetMaterial(
      "platform-lamp-plain", [] { return MakeMaterial(palette::MACHINE_TOP, palette::MACHINE_TOP, 1.0f); });
  Wear(lamp,
       looks.GetMesh("platform-lamp",
                     [] {
                       Mesh ring;
                       ring.Append(MakeRing(0.16f, 0.24f, 0.02f, 24), At(glm::vec3(0.0f, ON_TOP, 0.0f)));
                       return ring;
                     }),
       lights ? material : plain);
}

void GivePlatformSounds(MovingPlatformTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::PlatformLoop);
}

void ReportPlatform(const MovingPlatformTile& tile, nlohmann::ordered_json& state) {
  state["pathLevel"] = tile.GetCurrentLevel();
  state["travelling"] = tile.IsTravelling();
  state["lit"] = tile.IsLit();
}

}  // namespace

void RegisterMovingPlatformTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<MovingPlatformTile>("MovingPlatformTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("bidirectional", &MovingPlatformTile::bidirectional);
  fields.Add("moveDuration", &MovingPlatformTile::moveDuration).minimum = 0.0;
  fields.Add("returnAfterUse", &MovingPlatformTile::returnAfterUse);
  fields.Add("canBeActivated", &MovingPlatformTile::canBeActivated);
  fields.Add("moveOnActivation", &MovingPlatformTile::moveOnActivation);
  fields.Add("activationDuration", &MovingPlatformTile::activationDuration).minimum = 0.0;
  fields.Add("deactivationDuration", &MovingPlatformTile::deactivationDuration).minimum = 0.0;
  kind.look = LookOf(DressPlatform);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GivePlatformSounds);
  kind.report = ReportOf(ReportPlatform);

  flow::TileKind& path = registry.Add<MovingPlatformPathTile>("MovingPlatformPathTile");
  path.look = LookOf(DressPath);
  path.joinsConductors = false;
  path.silent = true;
  path.stateless = true;
}

}  // namespace game::kinds
