// The constructor: while powered it builds tools onto the tile on its output side, up to its limit. A
// slate machine with a hatch on top, the block it builds shown on its front in that tool's colour and
// mark, an arrow towards its output and a lamp that is lit while it may build more. The solver and the
// board report know its live tools.
#include <string>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/constructor_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tool_model.h"
#include "game/presentation/looks/tool_templates.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::ConstructorTile;
using namespace presentation::looks;

const glm::vec4 BODY_TOP = Rgb(0x5A5F8F);
const glm::vec4 BODY_SIDE = Rgb(0x7C82B8);
const glm::vec4 HATCH = Rgb(0x2E3156);
const glm::vec4 ARROW = Rgb(0xFFFFFF);

Mesh BodyModel(int tileHeight) {
  Mesh mesh = Column(tileHeight, BODY_TOP, BODY_SIDE);
  const float top = TopOf(tileHeight) + ON_TOP;
  mesh.Append(MakeRoundedBox(glm::vec3(0.62f, 0.02f, 0.62f), 0.01f, 1), At(glm::vec3(0.0f, top, 0.0f)),
              HATCH);
  // The way out: an arrow on the rim of the local Top side (+z).
  mesh.Append(MakeExtrusion({{-0.19f, 0.33f}, {0.19f, 0.33f}, {0.0f, 0.48f}}, 0.0f, 0.02f),
              At(glm::vec3(0.0f, top, 0.0f)), ARROW);
  return mesh;
}

void DressConstructor(ConstructorTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const float top = TopOf(height);
  Wear(tile.GetObject(),
       looks.GetMesh(HeightKey("constructor", height), [height] { return BodyModel(height); }),
       GetBoardMaterial(looks));
  // A small block of what it builds sits in the hatch.
  const board::ToolColor color = GetToolTemplateColor(tile.toolTemplate);
  Object* sample = nullptr;
  Object& shown = EnsurePart(sample, tile.GetObject(), "BuiltTool", glm::vec3(0.0f, top + 0.02f, 0.0f));
  shown.transform.SetLocalScale(glm::vec3(0.4f));
  Wear(shown, GetToolMesh(looks, color), GetToolMaterial(looks, color));
  Object& lamp = EnsurePart(tile.lamp, tile.GetObject(), "Lamp", glm::vec3(0.0f, top + ON_TOP, 0.0f));
  const auto strip = looks.GetMesh("constructor-lamp", [] {
    Mesh mesh;
    for (const float x : {-0.4f, 0.4f})
      mesh.Append(MakeRoundedBox(glm::vec3(0.07f, 0.03f, 0.6f), 0.01f, 1), At(glm::vec3(x, 0.015f, 0.0f)));
    return mesh;
  });
  Wear(lamp, strip, looks.GetMaterial("constructor-lamp", [] {
    return MakeMaterial(palette::SOCKET, palette::POWER_ON, 0.9f);
  }));
}

void GiveConstructorSounds(ConstructorTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::Constructor);
}

void ReportConstructor(const ConstructorTile& tile, nlohmann::ordered_json& state) {
  state["liveTools"] = tile.GetActiveToolsCount();
  state["building"] = tile.IsWorking();
}

}  // namespace

void RegisterConstructorTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<ConstructorTile>("ConstructorTile");
  flow::FieldTable& fields = kind.fields;
  fields.Add("constructionDuration", &ConstructorTile::constructionDuration).minimum = 0.0;
  fields.Add("constructorOutputTileLevel", &ConstructorTile::constructorOutputTileLevel);
  flow::FieldSpec& toolTemplate = fields.Add("toolTemplate", &ConstructorTile::toolTemplate);
  // Only a tool the game can make: an unknown name is a level file's mistake, not an invisible tool.
  toolTemplate.enumTypeName = "tool template";
  for (const auto& [name, color] : TOOL_TEMPLATES)
    toolTemplate.enumMembers.emplace_back(name, static_cast<int32_t>(color));
  fields.Add("maxActiveTools", &ConstructorTile::maxActiveTools).minimum = 0.0;
  fields.Add("activationDuration", &ConstructorTile::activationDuration).minimum = 0.0;
  fields.Add("deactivationDuration", &ConstructorTile::deactivationDuration).minimum = 0.0;
  kind.look = LookOf(DressConstructor);
  kind.sounds = SoundsOf(GiveConstructorSounds);
  kind.report = ReportOf(ReportConstructor);
}

}  // namespace game::kinds
