// The tool shelf: takes the tool Zimbor lays onto it and keeps it. A floor column carrying a wooden
// cradle with a dotted outline of the block it waits for; it sounds as it takes a tool.
#include "game/kinds/kind_parts.h"
#include "game/mechanisms/tool_shelf_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tool_model.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using mechanisms::ToolShelfTile;
using namespace presentation::looks;

const glm::vec4 WOOD = Rgb(0xC98B55);
const glm::vec4 WOOD_DARK = Rgb(0x8A5A34);

Mesh ShelfModel(int tileHeight) {
  Mesh mesh = FloorColumn(tileHeight, true);
  const float top = TopOf(tileHeight);
  // Two rails the block rests across, and the corners of its footprint between them.
  for (const float side : {-1.0f, 1.0f}) {
    mesh.Append(MakeRoundedBox(glm::vec3(0.9f, 0.05f, 0.12f), 0.02f, 1),
                At(glm::vec3(0.0f, top + 0.025f, side * 0.36f)), WOOD);
  }
  constexpr float HALF = TOOL_SIZE * 0.5f;
  for (const float x : {-HALF, HALF}) {
    for (const float z : {-HALF, HALF}) {
      mesh.Append(MakeRoundedBox(glm::vec3(0.12f, 0.012f, 0.12f), 0.005f, 1),
                  At(glm::vec3(x * 0.9f, top + 0.006f, z * 0.9f)), WOOD_DARK);
    }
  }
  return mesh;
}

void DressShelf(ToolShelfTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  Wear(tile.GetObject(), looks.GetMesh(HeightKey("shelf", height), [height] { return ShelfModel(height); }),
       GetBoardMaterial(looks));
}

void GiveShelfSounds(ToolShelfTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::Shelf);
}

}  // namespace

void RegisterToolShelfTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<ToolShelfTile>("ToolShelfTile");
  kind.look = LookOf(DressShelf);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GiveShelfSounds);
  // What it holds is a tool on the board, which the solver and the report see anyway.
  kind.stateless = true;
}

}  // namespace game::kinds
