/*
 * Works in two passes over the level description: the first turns the chosen tiles into floor and
 * gathers their labels, the second uses the complete label set to prune references from every
 * tile, whatever its place in the list.
 */
#include "game/flow/floor_swap.h"

#include <algorithm>
#include <set>
#include <string>

namespace game::flow {

void PutFloorInPlaceOf(LevelDescription& level, const std::vector<int>& tiles,
                       const TileKindRegistry& registry) {
  const TileKind* floor = registry.Find("Tile");
  std::set<std::string> floorLabels;
  for (const int index : tiles) {
    if (index < 0 || index >= static_cast<int>(level.tiles.size())) continue;
    TileDescription& tile = level.tiles[index];
    tile.kind = "Tile";
    std::erase_if(tile.fields, [&registry](const FieldAssignment& field) {
      return registry.TileFields().Find(field.name) == nullptr;
    });
    if (!tile.label.empty()) floorLabels.insert(tile.label);
  }
  if (floorLabels.empty() || !floor) return;
  // A teleport whose partner became floor, say: the field asked for a kind the floor is not.
  for (TileDescription& tile : level.tiles) {
    const TileKind* kind = registry.Find(tile.kind);
    if (!kind) continue;
    for (FieldAssignment& field : tile.fields) {
      const FieldSpec* spec = registry.FindTileField(*kind, field.name);
      // A field without refClass accepts any tile, so its labels stay valid; otherwise the class
      // must equal the floor's exactly.
      if (!spec || !spec->refClass || *spec->refClass == floor->type) continue;
      std::erase_if(field.value.words, [&](const std::string& label) { return floorLabels.contains(label); });
    }
    // A list may shrink, B1,B2 to B2, or stay empty, but a single reference without its word is
    // removed whole.
    std::erase_if(tile.fields, [](const FieldAssignment& field) {
      return field.value.type == FieldType::TileRef && field.value.words.empty();
    });
  }
}

}  // namespace game::flow
