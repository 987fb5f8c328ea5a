// The volatile tile: it falls once Zimbor or a tool has left it. Four loose blocks instead of one; it
// sounds when it falls, and the solver and the board report know whether it has.
#include "game/kinds/kind_parts.h"
#include "game/mechanisms/volatile_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using mechanisms::VolatileTile;
using namespace presentation::looks;

// Four loose blocks instead of one: a tile that looks as if it could crumble.
void DressVolatile(VolatileTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const auto mesh = looks.GetMesh(HeightKey("volatile", height), [height] {
    Mesh mesh;
    constexpr float PIECE = 0.462f;
    constexpr float OFFSET = (COLUMN_WIDTH - PIECE) * 0.5f;
    for (const float x : {-OFFSET, OFFSET}) {
      for (const float z : {-OFFSET, OFFSET}) {
        mesh.Append(Column(height, palette::VOLATILE_TOP, palette::VOLATILE_SIDE, glm::vec2(PIECE),
                           glm::vec2(x, z), 0.06f));
      }
    }
    return mesh;
  });
  Wear(tile.GetObject(), mesh, GetBoardMaterial(looks));
}

void GiveVolatileSounds(VolatileTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::VolatileFall);
}

void ReportVolatile(const VolatileTile& tile, nlohmann::ordered_json& state) {
  state["fallen"] = tile.HasFallen();
}

}  // namespace

void RegisterVolatileTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<VolatileTile>("VolatileTile");
  kind.fields.Add("fallDuration", &VolatileTile::fallDuration).minimum = 0.0;
  kind.look = LookOf(DressVolatile);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GiveVolatileSounds);
  kind.report = ReportOf(ReportVolatile);
}

}  // namespace game::kinds
