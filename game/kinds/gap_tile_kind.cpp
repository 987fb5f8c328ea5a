// The gap: a hole a tool can fill. A thin rim round a dark pit one cell deep; it sounds when a tool
// fills it, and the solver and the board report know whether it is filled.
#include "game/kinds/kind_parts.h"
#include "game/mechanisms/gap_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using mechanisms::GapTile;
using namespace presentation::looks;

// A hole at floor level: a thin rim round a dark pit one cell deep, so a tool fits into it, above the
// rest of the column.
Mesh GapModel(int tileHeight) {
  const float top = TopOf(tileHeight);
  const float pitBottom = top - 1.0f;
  Mesh mesh;
  if (tileHeight > 1) mesh = FloorColumn(tileHeight - 1, false);
  constexpr float OPENING = 0.9f;
  constexpr float WALL = (COLUMN_WIDTH - OPENING) * 0.5f;
  constexpr float ALONG = COLUMN_WIDTH;
  constexpr float OFFSET = (OPENING + WALL) * 0.5f;
  Mesh walls;
  const float centreY = top - 0.5f;
  for (const float sign : {-1.0f, 1.0f}) {
    walls.Append(MakeRoundedBox(glm::vec3(ALONG, 1.0f, WALL), WALL * 0.45f, 1),
                 At(glm::vec3(0.0f, centreY, sign * OFFSET)));
    walls.Append(MakeRoundedBox(glm::vec3(WALL, 1.0f, OPENING), WALL * 0.45f, 1),
                 At(glm::vec3(sign * OFFSET, centreY, 0.0f)));
  }
  Paint(walls, [&](const glm::vec3& position, const glm::vec3& normal) {
    const float depth = glm::clamp((top - position.y), 0.0f, 1.0f);
    if (normal.y > 0.5f) return palette::GAP_RIM;
    // Inner faces look into the pit: darker the deeper they go.
    const glm::vec2 inwards = -glm::vec2(position.x, position.z);
    if (glm::dot(glm::vec2(normal.x, normal.z), inwards) > 0.0f) {
      glm::vec4 pit = glm::mix(palette::GAP_PIT, palette::GAP_FLOOR, depth);
      pit.a = 1.0f;
      return pit;
    }
    glm::vec4 side = palette::FLOOR_SIDE * glm::mix(1.0f, palette::SIDE_FOOT_SHADE, depth);
    side.a = 1.0f;
    return side;
  });
  mesh.Append(walls);
  Mesh floor = MakeRoundedBox(glm::vec3(OPENING, 0.02f, OPENING), 0.009f, 1);
  mesh.Append(floor, At(glm::vec3(0.0f, pitBottom + 0.01f, 0.0f)), palette::GAP_FLOOR);
  return mesh;
}

void DressGap(GapTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const auto mesh = looks.GetMesh(HeightKey("gap", height), [height] { return GapModel(height); });
  Wear(tile.GetObject(), mesh, GetBoardMaterial(looks));
}

void GiveGapSounds(GapTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::GapFilled);
}

void ReportGap(const GapTile& gap, nlohmann::ordered_json& state) {
  state["filled"] = gap.IsFilled();
}

}  // namespace

void RegisterGapTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<GapTile>("GapTile");
  kind.fields.Add("fillDuration", &GapTile::fillDuration).minimum = 0.0;
  kind.look = LookOf(DressGap);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GiveGapSounds);
  kind.report = ReportOf(ReportGap);
}

}  // namespace game::kinds
