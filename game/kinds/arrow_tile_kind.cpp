// The arrow tile: an arrow on a floor column that lights up for a range of Zimbor's moves and sounds
// when it does. The solver may leave it out: it only lights the way. The board report says whether it
// is lit and enabled and the moves it has counted.
#include "game/kinds/kind_parts.h"
#include "game/mechanisms/arrow_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::ArrowTile;
using namespace presentation::looks;

Mesh ArrowShape() {
  // Pointing along the tile's own Top (+z), lying flat.
  Mesh arrow;
  arrow.Append(
      MakeExtrusion({{-0.085f, -0.3f}, {0.085f, -0.3f}, {0.085f, 0.02f}, {-0.085f, 0.02f}}, ON_TOP, 0.03f));
  arrow.Append(MakeExtrusion({{-0.23f, 0.0f}, {0.23f, 0.0f}, {0.0f, 0.32f}}, ON_TOP, 0.03f));
  return arrow;
}

void DressArrow(ArrowTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  DressFloor(tile);
  Object& part = EnsurePart(tile.arrowPart, tile.GetObject(), "ArrowPart",
                            glm::vec3(0.0f, TopOf(tile.tileHeight), 0.0f));
  const auto mesh = looks.GetMesh("arrow", ArrowShape);
  const auto material =
      looks.GetMaterial("arrow", [] { return MakeMaterial(palette::ARROW_OFF, palette::ARROW_ON, 1.0f); });
  Wear(part, mesh, material);
}

void GiveArrowSounds(ArrowTile& tile) {
  presentation::sounds::GiveSound(tile.activatedSfx, presentation::sounds::SoundEffect::Arrow);
}

void ReportArrow(const ArrowTile& arrow, nlohmann::ordered_json& state) {
  state["lit"] = arrow.IsLit();
  state["enabled"] = arrow.IsEnabled();
  state["moves"] = arrow.movesCount;
}

}  // namespace

void RegisterArrowTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<ArrowTile>("ArrowTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("arrowMinIndex", &ArrowTile::arrowMinIndex);
  fields.Add("arrowMaxIndex", &ArrowTile::arrowMaxIndex);
  fields.Add("arrowAnimationDuration", &ArrowTile::arrowAnimationDuration).minimum = 0.0;
  kind.look = LookOf(DressArrow);
  kind.joinsConductors = false;
  kind.isMechanism = false;
  kind.sounds = SoundsOf(GiveArrowSounds);
  kind.report = ReportOf(ReportArrow);
}

}  // namespace game::kinds
