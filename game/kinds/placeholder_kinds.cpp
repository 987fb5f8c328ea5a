// The kinds levels may name before they have a class. Their objects get a plain Tile (drawn as a
// floor, silent, with no state of their own); their fields are checked in level files but reach no
// object. The change that writes a kind's class deletes its row here and adds the kind's own file in
// this folder, with Add<Kind>() and its fields bound to members. Every kind the levels name has its
// class today, so the table is empty.
#include <vector>

#include "game/flow/field_table.h"
#include "game/flow/tile_kind_registry.h"
#include "game/kinds/kind_list.h"

namespace game::kinds {
namespace {

struct PlaceholderKind {
  const char* name;
  void (*declareFields)(flow::FieldTable& fields);
};

const std::vector<PlaceholderKind> PLACEHOLDER_KINDS = {};

}  // namespace

void RegisterPlaceholderKinds(flow::TileKindRegistry& registry) {
  for (const PlaceholderKind& placeholder : PLACEHOLDER_KINDS) {
    // A kind that has a class by now wins over its old row.
    if (registry.Find(placeholder.name)) continue;
    placeholder.declareFields(registry.AddPlaceholder(placeholder.name).fields);
  }
}

}  // namespace game::kinds
