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
    {"TeleportTile",
     [](FieldTable& f) {
       f.Declare("otherTeleport", FT::TileRef);
       f.Declare("teleportDuration", FT::Float);
       f.Declare("teleportOutputTileLevel", FT::Int);
       f.DeclareEnum("teleportType", FT::Enum, "TeleportType", {"ZimborAndTool", "ZimborOnly", "ToolOnly"});
       f.Declare("teleportUseCount", FT::Int);
       f.Declare("depletionAnimationDuration", FT::Float);
       f.Declare("disableOtherTeleport", FT::Bool);
     }},
    {"ConstructorTile",
     [](FieldTable& f) {
       f.Declare("constructionDuration", FT::Float);
       f.Declare("constructorOutputTileLevel", FT::Int);
       f.Declare("toolTemplate", FT::String);
       f.Declare("maxActiveTools", FT::Int);
       Durations(f);
     }},
    {"ToolColorConverterTile",
     [](FieldTable& f) {
       f.Declare("conversionDuration", FT::Float);
       f.Declare("conversionRotationRange", FT::Float);
       f.Declare("conversionRotationFrequency", FT::Float);
       f.Declare("redToolTemplate", FT::String);
       f.Declare("blueToolTemplate", FT::String);
     }},
    {"ShredderTile",
     [](FieldTable& f) {
       f.Declare("shreddingDuration", FT::Float);
       f.Declare("shreddingRotationRange", FT::Float);
       f.Declare("shreddingRotationFrequency", FT::Float);
       f.Declare("shreddingScale", FT::Float);
       f.Declare("rollersRps", FT::Float);
       Durations(f);
     }},
    {"ToolShelfTile", [](FieldTable&) {}},
    {"PuzzleTile",
     [](FieldTable& f) {
       f.Declare("fallDuration", FT::Float);
       Durations(f);
     }},
    {"PuzzleTransmitterTile", Durations},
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
