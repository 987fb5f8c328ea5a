// The teleport: sends its guest to the output side of its partner. A dark column with a glowing disc
// (dim once used up) and, raised on the disc, the pair's own sign: the partners of a pair share a shape
// and a colour that no other pair of the level has, so the pair reads without telling colours apart.
// A dot round the rim for every use left (none for unlimited uses), and an arrow at the output side.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/scene/unit.h"
#include "game/kinds/kind_parts.h"
#include "game/mechanisms/teleport_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::TeleportTile;
using namespace presentation::looks;

const glm::vec4 BODY_TOP = Rgb(0x3E4170);
const glm::vec4 BODY_SIDE = Rgb(0x6A6FA8);
const glm::vec4 DOT = Rgb(0xFFFFFF);
const glm::vec4 PLANE_OFF = Rgb(0x555A86);
// One colour and one shape per pair, in the order the level lists them.
const glm::vec4 PAIR_COLORS[] = {Rgb(0x5FE0FF), Rgb(0xFF8AD8), Rgb(0xB6F36B), Rgb(0xFFB347), Rgb(0xC9A7FF)};
constexpr int PAIR_SIGNS = 5;

// A regular outline of `corners` corners (a circle for 0) lying on y = 0.
std::vector<glm::vec2> RegularOutline(int corners, float radius, float turn) {
  const int count = corners > 0 ? corners : 24;
  std::vector<glm::vec2> outline;
  for (int i = 0; i < count; ++i) {
    const float angle = turn + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
    outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  return outline;
}

// Circle, triangle, square, diamond, hexagon.
Mesh SignModel(int sign) {
  switch (sign % PAIR_SIGNS) {
    case 1:
      return MakeExtrusion(RegularOutline(3, 0.2f, glm::half_pi<float>()), 0.0f, 0.04f);
    case 2:
      return MakeExtrusion(RegularOutline(4, 0.19f, glm::quarter_pi<float>()), 0.0f, 0.04f);
    case 3:
      return MakeExtrusion(RegularOutline(4, 0.2f, 0.0f), 0.0f, 0.04f);
    case 4:
      return MakeExtrusion(RegularOutline(6, 0.19f, 0.0f), 0.0f, 0.04f);
    default:
      return MakeExtrusion(RegularOutline(0, 0.16f, 0.0f), 0.0f, 0.04f);
  }
}

Mesh BodyModel(int tileHeight) {
  Mesh mesh = Column(tileHeight, BODY_TOP, BODY_SIDE);
  // The way out: a small arrow on the rim of the local Bottom side (-z).
  const float top = TopOf(tileHeight) + ON_TOP;
  mesh.Append(MakeExtrusion({{-0.1f, -0.36f}, {0.0f, -0.45f}, {0.1f, -0.36f}}, 0.0f, 0.02f),
              At(glm::vec3(0, top, 0)), DOT);
  return mesh;
}

// Pairs in the level's order: teleports linked by their partner fields share an index.
int PairIndexOf(const TeleportTile& tile) {
  std::vector<const TeleportTile*> firsts;
  for (const auto& object : tile.GetObject().GetUnit().GetObjects()) {
    const auto* teleport = object->GetBehaviour<TeleportTile>();
    if (!teleport) continue;
    const TeleportTile* partner = teleport->otherTeleport;
    const bool partnerSeen = partner && std::find(firsts.begin(), firsts.end(), partner) != firsts.end();
    const bool namedBySeen = std::any_of(firsts.begin(), firsts.end(), [teleport](const TeleportTile* first) {
      return first->otherTeleport == teleport;
    });
    if (!partnerSeen && !namedBySeen) firsts.push_back(teleport);
    if (teleport == &tile) {
      for (std::size_t i = 0; i < firsts.size(); ++i) {
        if (firsts[i] == teleport || firsts[i] == partner || firsts[i]->otherTeleport == teleport)
          return static_cast<int>(i);
      }
    }
  }
  return 0;
}

void DressTeleport(TeleportTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const float top = TopOf(height);
  Wear(tile.GetObject(), looks.GetMesh(HeightKey("teleport", height), [height] { return BodyModel(height); }),
       GetBoardMaterial(looks));
  const int pair = PairIndexOf(tile) % PAIR_SIGNS;
  const glm::vec4 color = PAIR_COLORS[pair];
  const std::string key = "teleport-" + std::to_string(pair);

  Object& plane =
      EnsurePart(tile.teleportPlane, tile.GetObject(), "TeleportPlane", glm::vec3(0.0f, top + ON_TOP, 0.0f));
  Wear(plane,
       looks.GetMesh("teleport-plane", [] { return MakeRoundedDisc(0.34f, 0.02f, 0.008f, ROUND_SEGMENTS); }),
       looks.GetMaterial(key + "-plane", [&color] {
         engine::render::Material material =
             MakeMaterial(PLANE_OFF, color * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f), 0.6f);
         material.SetFloat("_Activity", 1.0f);
         return material;
       }));
  Object* sign = nullptr;
  Wear(EnsurePart(sign, tile.GetObject(), "PairSign", glm::vec3(0.0f, top + 0.024f, 0.0f)),
       looks.GetMesh(key + "-sign", [pair] { return SignModel(pair); }),
       looks.GetMaterial(key + "-sign", [&color] { return MakeMaterial(color, color, 0.8f); }));

  if (!tile.useMarks.empty() || tile.teleportUseCount <= 0) return;
  const int uses = std::min(tile.teleportUseCount, 12);
  const auto dot = looks.GetMesh("teleport-use", [] { return MakeRoundedDisc(0.035f, 0.02f, 0.006f, 12); });
  const auto dotMaterial = looks.GetMaterial("teleport-use", [] { return MakeMaterial(DOT, DOT, 0.9f); });
  for (int i = 0; i < uses; ++i) {
    const float angle =
        glm::pi<float>() * (0.75f + 1.5f * (uses == 1 ? 0.5f : static_cast<float>(i) / (uses - 1)));
    Object* mark = nullptr;
    const glm::vec3 at(0.41f * std::cos(angle), top + ON_TOP, 0.41f * std::sin(angle));
    Wear(EnsurePart(mark, tile.GetObject(), "Use" + std::to_string(i + 1), at), dot, dotMaterial);
    tile.useMarks.push_back(mark);
  }
}

void GiveTeleportSounds(TeleportTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::Teleport);
}

void ReportTeleport(const TeleportTile& tile, nlohmann::ordered_json& state) {
  state["usesLeft"] = tile.teleportUseCount;
  state["working"] = tile.IsWorking();
}

}  // namespace

void RegisterTeleportTileKind(flow::TileKindRegistry& registry) {
  const flow::EnumNames<TeleportTile::TeleportType> types{
      "TeleportType",
      {{"ZimborAndTool", TeleportTile::TeleportType::ZimborAndTool},
       {"ZimborOnly", TeleportTile::TeleportType::ZimborOnly},
       {"ToolOnly", TeleportTile::TeleportType::ToolOnly}}};
  flow::TileKind& kind = registry.Add<TeleportTile>("TeleportTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("otherTeleport", &TeleportTile::otherTeleport);
  fields.Add("teleportDuration", &TeleportTile::teleportDuration).minimum = 0.0;
  fields.Add("teleportOutputTileLevel", &TeleportTile::teleportOutputTileLevel);
  fields.Add("teleportType", &TeleportTile::teleportType, types);
  fields.Add("teleportUseCount", &TeleportTile::teleportUseCount);
  fields.Add("depletionAnimationDuration", &TeleportTile::depletionAnimationDuration).minimum = 0.0;
  fields.Add("disableOtherTeleport", &TeleportTile::disableOtherTeleport);
  kind.look = LookOf(DressTeleport);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GiveTeleportSounds);
  kind.report = ReportOf(ReportTeleport);
}

}  // namespace game::kinds
