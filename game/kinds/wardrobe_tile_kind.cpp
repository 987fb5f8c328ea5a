// The wardrobe tile: a rose pad with a little shirt on it, where Zimbor changes his face. It chimes on
// the interface's channel when it opens the wardrobe; the solver sees plain floor in it, since it changes
// nothing on the board.
#include <algorithm>
#include <vector>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/wardrobe_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using mechanisms::WardrobeTile;
using namespace presentation::looks;

constexpr glm::vec4 WARDROBE_TOP = Rgb(0xF8E1EC);
constexpr glm::vec4 WARDROBE_SIDE = Rgb(0xD9B3C8);
constexpr glm::vec4 WARDROBE_PAD = Rgb(0xE86FA6);
constexpr glm::vec4 WARDROBE_SHIRT = Rgb(0xFFFFFF);

// A shirt seen from above, in convex pieces: the body and two sleeves, its collar towards −z.
std::vector<std::vector<glm::vec2>> ShirtPieces() {
  return {
      {{-0.11f, 0.16f}, {0.11f, 0.16f}, {0.11f, -0.12f}, {0.05f, -0.15f}, {-0.05f, -0.15f}, {-0.11f, -0.12f}},
      {{0.1f, -0.12f}, {0.1f, -0.02f}, {0.2f, 0.0f}, {0.24f, -0.08f}},
      {{-0.24f, -0.08f}, {-0.2f, 0.0f}, {-0.1f, -0.02f}, {-0.1f, -0.12f}},
  };
}

void DressWardrobe(WardrobeTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const float top = TopOf(height);
  const auto mesh = looks.GetMesh(HeightKey("wardrobe", height), [height, top] {
    Mesh mesh = Column(height, WARDROBE_TOP, WARDROBE_SIDE);
    mesh.Append(MakeRoundedDisc(0.38f, 0.05f, 0.02f, ROUND_SEGMENTS), At(glm::vec3(0.0f, top - 0.03f, 0.0f)),
                WARDROBE_PAD);
    for (std::vector<glm::vec2> piece : ShirtPieces()) {
      // The extrusion wants its outline counter-clockwise seen from above.
      std::reverse(piece.begin(), piece.end());
      mesh.Append(MakeExtrusion(piece, 0.0f, 0.024f), At(glm::vec3(0.0f, top + 0.018f, 0.0f)),
                  WARDROBE_SHIRT);
    }
    return mesh;
  });
  Wear(tile.GetObject(), mesh, GetBoardMaterial(looks));
}

void GiveWardrobeSounds(WardrobeTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::Wardrobe);
}

}  // namespace

void RegisterWardrobeTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<WardrobeTile>("WardrobeTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("unlockedZimborSkins", &WardrobeTile::unlockedZimborSkins);
  fields.Add("unlockedZimborSkinColors", &WardrobeTile::unlockedZimborSkinColors);
  fields.Add("unlockedZimborMouths", &WardrobeTile::unlockedZimborMouths);
  fields.Add("unlockedZimborEyes", &WardrobeTile::unlockedZimborEyes);
  fields.Add("unlockedZimborEyebrows", &WardrobeTile::unlockedZimborEyebrows);
  fields.Add("unlockedZimborEyebrowsColors", &WardrobeTile::unlockedZimborEyebrowsColors);
  fields.Add("unlockedZimborGlasses", &WardrobeTile::unlockedZimborGlasses);
  fields.Add("unlockedZimborEars", &WardrobeTile::unlockedZimborEars);
  fields.Add("unlockedZimborEarsColors", &WardrobeTile::unlockedZimborEarsColors);
  fields.Add("unlockedZimborFacialHairs", &WardrobeTile::unlockedZimborFacialHairs);
  fields.Add("unlockedZimborFacialHairColors", &WardrobeTile::unlockedZimborFacialHairColors);
  fields.Add("unlockedZimborHairs", &WardrobeTile::unlockedZimborHairs);
  fields.Add("unlockedZimborHairColors", &WardrobeTile::unlockedZimborHairColors);
  kind.look = LookOf(DressWardrobe);
  kind.joinsConductors = false;
  kind.isMechanism = false;
  kind.sounds = SoundsOf(GiveWardrobeSounds);
  kind.stateless = true;
}

}  // namespace game::kinds
