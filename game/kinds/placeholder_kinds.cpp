// The kinds levels may name before they have a class. Their objects get a plain Tile (drawn as a
// floor, silent, with no state of their own); their fields are checked in level files but reach no
// object. The change that writes a kind's class deletes its row here and adds the kind's own file in
// this folder, with Add<Kind>() and its fields bound to members.
#include "game/flow/field_table.h"
#include "game/flow/tile_kind_registry.h"
#include "game/kinds/kind_list.h"

namespace game::kinds {
namespace {

using flow::FieldTable;
using FT = flow::FieldType;

struct PlaceholderKind {
  const char* name;
  void (*declareFields)(FieldTable& fields);
};

void Durations(FieldTable& f) {
  f.Declare("activationDuration", FT::Float);
  f.Declare("deactivationDuration", FT::Float);
}

const PlaceholderKind PLACEHOLDER_KINDS[] = {
    {"ConstructorTile",
     [](FieldTable& f) {
       f.Declare("constructionDuration", FT::Float);
       f.Declare("constructorOutputTileLevel", FT::Int);
       f.Declare("toolTemplate", FT::String);
       f.Declare("maxActiveTools", FT::Int);
       Durations(f);
     }},
};

}  // namespace

void RegisterPlaceholderKinds(flow::TileKindRegistry& registry) {
  for (const PlaceholderKind& placeholder : PLACEHOLDER_KINDS) {
    // A kind that has a class by now wins over its old row.
    if (registry.Find(placeholder.name)) continue;
    placeholder.declareFields(registry.AddPlaceholder(placeholder.name).fields);
  }
}

}  // namespace game::kinds
