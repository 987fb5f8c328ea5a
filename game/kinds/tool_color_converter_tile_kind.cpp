// The colour converter: turns a red tool blue and a blue tool red. A floor column whose top is split
// into a red half with the red mark and a blue half with the blue mark round a white turn arrow, so it
// tells what it does before it is used, in shape as well as colour. The solver and the report know
// while it converts.
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/tool_color_converter_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tool_model.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::ToolColorConverterTile;
using namespace presentation::looks;

// Half a disc on y = 0 towards +x (sign 1) or -x (sign -1).
Mesh HalfDisc(float radius, float height, float sign) {
  std::vector<glm::vec2> outline{glm::vec2(0.0f, 0.0f)};
  constexpr int STEPS = 16;
  for (int i = 0; i <= STEPS; ++i) {
    const float angle = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / STEPS;
    outline.emplace_back(sign * radius * std::cos(angle), -sign * radius * std::sin(angle));
  }
  return MakeExtrusion(outline, 0.0f, height);
}

Mesh ConverterModel(int tileHeight) {
  Mesh mesh = FloorColumn(tileHeight, false);
  const float top = TopOf(tileHeight) + ON_TOP;
  mesh.Append(HalfDisc(0.4f, 0.02f, -1.0f), At(glm::vec3(0.0f, top, 0.0f)), palette::TOOL_RED);
  mesh.Append(HalfDisc(0.4f, 0.02f, 1.0f), At(glm::vec3(0.0f, top, 0.0f)), palette::TOOL_BLUE);
  mesh.Append(MakeToolMark(board::ToolColor::Red, 0.22f, 0.012f), At(glm::vec3(-0.2f, top + 0.02f, 0.0f)),
              palette::FLOOR_TOP);
  mesh.Append(MakeToolMark(board::ToolColor::Blue, 0.22f, 0.012f), At(glm::vec3(0.2f, top + 0.02f, 0.0f)),
              palette::FLOOR_TOP);
  return mesh;
}

// A hidden copy of a tool of that colour: what a converted tool takes its mesh and material from.
Object& ToolLook(Object*& field, ToolColorConverterTile& tile, board::ToolColor color, const char* name) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  Object& look = EnsurePart(field, tile.GetObject(), name, glm::vec3(0.0f));
  Wear(look, GetToolMesh(looks, color), GetToolMaterial(looks, color));
  look.SetActive(false);
  return look;
}

void DressConverter(ToolColorConverterTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  Wear(tile.GetObject(),
       looks.GetMesh(HeightKey("converter", height), [height] { return ConverterModel(height); }),
       GetBoardMaterial(looks));
  ToolLook(tile.redToolLook, tile, board::ToolColor::Red, "RedToolLook");
  ToolLook(tile.blueToolLook, tile, board::ToolColor::Blue, "BlueToolLook");
}

void GiveConverterSounds(ToolColorConverterTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::Converter);
}

void ReportConverter(const ToolColorConverterTile& tile, nlohmann::ordered_json& state) {
  state["converting"] = tile.IsWorking();
}

}  // namespace

void RegisterToolColorConverterTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<ToolColorConverterTile>("ToolColorConverterTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("conversionDuration", &ToolColorConverterTile::conversionDuration).minimum = 0.0;
  fields.Add("conversionRotationRange", &ToolColorConverterTile::conversionRotationRange).minimum = 0.0;
  fields.Add("conversionRotationFrequency", &ToolColorConverterTile::conversionRotationFrequency).minimum =
      0.0;
  fields.Add("redToolTemplate", &ToolColorConverterTile::redToolTemplate);
  fields.Add("blueToolTemplate", &ToolColorConverterTile::blueToolTemplate);
  kind.look = LookOf(DressConverter);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GiveConverterSounds);
  kind.report = ReportOf(ReportConverter);
}

}  // namespace game::kinds
