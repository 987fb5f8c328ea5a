// The start tile: where Zimbor appears. A floor column with a pad on top; silent, with no state of its
// own.
#include "game/kinds/kind_parts.h"
#include "game/mechanisms/start_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using mechanisms::StartTile;
using namespace presentation::looks;

void DressStart(StartTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const auto mesh = looks.GetMesh(HeightKey("start", height), [height] {
    Mesh mesh = FloorColumn(height, false);
    const float top = TopOf(height);
    mesh.Append(Plate(glm::vec2(0.66f), 0.05f, 0.014f, top, palette::START_PAD));
    mesh.Append(Plate(glm::vec2(0.42f), 0.05f, 0.02f, top, glm::mix(palette::START_PAD, WHITE, 0.45f)));
    return mesh;
  });
  Wear(tile.GetObject(), mesh, GetBoardMaterial(looks));
}

}  // namespace

void RegisterStartTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<StartTile>("StartTile");
  kind.look = LookOf(DressStart);
  kind.joinsConductors = false;
  kind.isMechanism = false;
  kind.silent = true;
  kind.stateless = true;
}

}  // namespace game::kinds
