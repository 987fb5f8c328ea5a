// The puzzle transmitter: lights up and powers its outputs for good once its group of puzzle tiles has
// crumbled. A floor column with a lilac socket round a four-pointed star that glows when lit; it sounds
// as it lights, and the solver and the board report know whether it is lit.
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/puzzle_transmitter_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::PuzzleTransmitterTile;
using namespace presentation::looks;

const glm::vec4 SOCKET_LILAC = Rgb(0xA08BD8);

// A four-pointed star lying on y = 0, made of the four triangles from its centre.
Mesh StarModel() {
  Mesh star;
  constexpr int POINTS = 4;
  for (int i = 0; i < POINTS; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / POINTS;
    const float side = glm::pi<float>() / POINTS;
    const glm::vec2 tip(0.3f * std::cos(angle), 0.3f * std::sin(angle));
    const glm::vec2 left(0.11f * std::cos(angle - side), 0.11f * std::sin(angle - side));
    const glm::vec2 right(0.11f * std::cos(angle + side), 0.11f * std::sin(angle + side));
    star.Append(MakeExtrusion({glm::vec2(0.0f), left, tip, right}, 0.0f, 0.05f));
  }
  return star;
}

void DressTransmitter(PuzzleTransmitterTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const auto base = looks.GetMesh(HeightKey("puzzle-transmitter", height), [height] {
    Mesh mesh = FloorColumn(height, false);
    mesh.Append(MakeRing(0.3f, 0.42f, 0.03f, ROUND_SEGMENTS), At(glm::vec3(0.0f, TopOf(height), 0.0f)),
                SOCKET_LILAC);
    return mesh;
  });
  Wear(tile.GetObject(), base, GetBoardMaterial(looks));
  Object& conductor = EnsurePart(tile.conductor, tile.GetObject(), "Conductor",
                                 glm::vec3(0.0f, TopOf(height) + ON_TOP, 0.0f));
  Wear(conductor, looks.GetMesh("puzzle-star", StarModel), looks.GetMaterial("puzzle-star", [] {
    return MakeMaterial(palette::POWER_OFF, palette::POWER_ON, 0.9f);
  }));
}

void GiveTransmitterSounds(PuzzleTransmitterTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::PuzzleTransmitter);
}

void ReportTransmitter(const PuzzleTransmitterTile& tile, nlohmann::ordered_json& state) {
  state["lit"] = tile.IsLit();
  state["puzzlesLeft"] = tile.GetActivePuzzlesCount();
}

}  // namespace

void RegisterPuzzleTransmitterTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<PuzzleTransmitterTile>("PuzzleTransmitterTile");
  kind.fields.Add("activationDuration", &PuzzleTransmitterTile::activationDuration).minimum = 0.0;
  kind.fields.Add("deactivationDuration", &PuzzleTransmitterTile::deactivationDuration).minimum = 0.0;
  kind.look = LookOf(DressTransmitter);
  kind.sounds = SoundsOf(GiveTransmitterSounds);
  kind.report = ReportOf(ReportTransmitter);
}

}  // namespace game::kinds
