// The end tile: the level's goal. A gold column with a star and a glow that stretches upwards when the
// level ends; it sounds when Zimbor arrives. What the solver needs of it is Zimbor's own state.
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/end_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::EndTile;
using namespace presentation::looks;

// A five-pointed star lying on y = 0, pointing along +z.
std::vector<glm::vec2> StarOutline(float outer, float inner) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 10; ++i) {
    const float radius = i % 2 == 0 ? outer : inner;
    const float angle = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
    outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  return outline;
}

void DressEnd(EndTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const float top = TopOf(height);
  const auto mesh = looks.GetMesh(HeightKey("goal", height), [height, top] {
    Mesh mesh = Column(height, palette::GOAL_TOP, palette::GOAL_SIDE);
    Mesh pad = MakeRoundedDisc(0.36f, 0.05f, 0.02f, ROUND_SEGMENTS);
    mesh.Append(pad, At(glm::vec3(0.0f, top - 0.03f, 0.0f)), palette::GOAL_PAD);
    mesh.Append(MakeExtrusion(StarOutline(0.22f, 0.1f), 0.0f, 0.022f),
                At(glm::vec3(0.0f, top + 0.018f, 0.0f)), glm::mix(palette::GOAL_PAD, WHITE, 0.7f));
    return mesh;
  });
  Wear(tile.GetObject(), mesh, GetBoardMaterial(looks));

  // The glow rises from the top, so stretching it upwards at the level's end keeps its foot in place.
  Object& glow = EnsurePart(tile.highlightObject, tile.GetObject(), "Highlight", glm::vec3(0.0f, top, 0.0f));
  const auto glowMesh = looks.GetMesh("goal-glow", [] {
    Mesh mesh = MakeGlowTube(0.34f, 1.1f, 0.5f, ROUND_SEGMENTS);
    mesh.Append(MakeGlowDisc(0.5f, 0.6f, ROUND_SEGMENTS), At(glm::vec3(0.0f, 0.03f, 0.0f)));
    return mesh;
  });
  Wear(glow, glowMesh, GlowMaterial(looks, "glow/goal", palette::GOAL_GLOW));
}

void GiveEndSounds(EndTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::EndTile);
}

}  // namespace

void RegisterEndTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<EndTile>("EndTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("endScale", &EndTile::endScale);
  fields.Add("silentEnding", &EndTile::silentEnding);
  fields.Add("chapterEnding", &EndTile::chapterEnding);
  kind.look = LookOf(DressEnd);
  kind.joinsConductors = false;
  kind.isMechanism = false;
  kind.sounds = SoundsOf(GiveEndSounds);
  kind.stateless = true;
}

}  // namespace game::kinds
