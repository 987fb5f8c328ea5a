// The game's catalogue of what a level file may contain: the fields of every tile, of the tool and of
// the level info, and every tile kind with its own fields. A kind with a class registers here with
// Add<Kind>() and binds its fields to its members; a kind still without a class sits in the
// placeholder table at the bottom, so levels can already name it.
#include <string>
#include <vector>

#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/flow/level_info.h"
#include "game/flow/level_parser.h"
#include "game/flow/tile_kind_registry.h"
#include "game/mechanisms/arrow_tile.h"
#include "game/mechanisms/button_tile.h"
#include "game/mechanisms/end_tile.h"
#include "game/mechanisms/gap_tile.h"
#include "game/mechanisms/power_receiver_tile.h"
#include "game/mechanisms/power_transmitter_tile.h"
#include "game/mechanisms/start_tile.h"
#include "game/mechanisms/volatile_tile.h"
#include "game/mechanisms/wire_tile.h"

namespace game::flow {
namespace {

using board::Tile;
using board::Tool;
using board::ToolColor;
using FT = FieldType;

// Shared by the tool's `toolColor` and the button's `toolColor`, so a colour is spelled the same
// on both sides. The quoted names are the level file's spelling and the enumerators are the
// code's: renaming an enumerator leaves level files as they are, while changing a string changes
// what they must say.
const EnumNames<ToolColor> TOOL_COLOR_NAMES{
    "ToolColor", {{"Any", ToolColor::Any}, {"Red", ToolColor::Red}, {"Blue", ToolColor::Blue}}};

// A new enumerator needs a row here before a level can name it through `levelSpecificUI`. "None"
// is listed too, so a level can write out that it wants nothing special.
const EnumNames<LevelSpecificUI> LEVEL_SPECIFIC_UI_NAMES{
    "LevelSpecificUI",
    {{"None", LevelSpecificUI::None},
     {"SwipeToMove", LevelSpecificUI::SwipeToMove},
     {"LevelRestart", LevelSpecificUI::LevelRestart},
     {"LevelsMenu", LevelSpecificUI::LevelsMenu},
     {"Encyclopedia", LevelSpecificUI::Encyclopedia},
     {"ToBeContinued", LevelSpecificUI::ToBeContinued},
     {"ThankYou", LevelSpecificUI::ThankYou},
     {"CameraRotation", LevelSpecificUI::CameraRotation}}};

using persistence::Achievement;
// Used by `unlockedAchievement` alone. Unlike the speakers below, "None" has a row, because a
// level that unlocks nothing may say so by name.
const EnumNames<Achievement> ACHIEVEMENT_NAMES{"Achievement",
                                               {{"None", Achievement::None},
                                                {"ANewZimbor", Achievement::ANewZimbor},
                                                {"TheOutcast", Achievement::TheOutcast},
                                                {"SurprisingResults", Achievement::SurprisingResults},
                                                {"TheExplorer", Achievement::TheExplorer},
                                                {"MemoryCorruption", Achievement::MemoryCorruption},
                                                {"Curiosity", Achievement::Curiosity},
                                                {"TheReturn", Achievement::TheReturn},
                                                {"AlmostHuman", Achievement::AlmostHuman},
                                                {"TheFinalTests", Achievement::TheFinalTests},
                                                {"TheEmergency", Achievement::TheEmergency},
                                                {"TheConsciousMind", Achievement::TheConsciousMind},
                                                {"NewPuzzles", Achievement::NewPuzzles},
                                                {"IsItOver", Achievement::IsItOver},
                                                {"ThePuzzleMaster", Achievement::ThePuzzleMaster}}};

// A speaker of the dialog list is one of the three; None is no speaker to list.
using texts::DialogZimborType;
// With no row for "None", a level cannot write it as an entry of `dialogZimbors`.
const EnumNames<DialogZimborType> DIALOG_ZIMBOR_NAMES{"DialogZimborType",
                                                      {{"DialogZimbor1", DialogZimborType::DialogZimbor1},
                                                       {"DialogZimbor2", DialogZimborType::DialogZimbor2},
                                                       {"DialogZimbor3", DialogZimborType::DialogZimbor3}}};

// Binds each name to a member of Tile, so one set of entries serves every kind whose class derives
// from it. The kind's own fields are searched first, so a kind that took one of these names for
// itself would hide the one bound here; none of the kinds below does.
void RegisterTileFields(FieldTable& fields) {
  // Add hands back the new field's spec, and the limits are set through it. The range runs from 1
  // to MAX_TILE_HEIGHT, so a height of 0 lies outside it and 1 is the lowest inside.
  FieldSpec& height = fields.Add("tileHeight", &Tile::tileHeight);
  height.minimum = 1;
  height.maximum = MAX_TILE_HEIGHT;
  fields.Add("walkable", &Tile::walkable);
  fields.Add("fenceDirections", &Tile::fenceDirections);
  fields.Add("findActivableOutputs", &Tile::findActivableOutputs);
  fields.Add("activityInputDirections", &Tile::activityInputDirections);
  fields.Add("activityOutputDirections", &Tile::activityOutputDirections);
  fields.Add("additionalActivableOutputs", &Tile::additionalActivableOutputs);
}

// These go to a table of their own, apart from the tiles', so the tool can use names such as
// `activationDuration` that wires and power tiles also use, each bound to a different member.
void RegisterToolFields(FieldTable& fields) {
  fields.Add("toolColor", &Tool::toolColor, TOOL_COLOR_NAMES);
  // The lower limit of zero keeps a change that takes no time within range and puts a negative
  // length outside it; no upper limit is set here.
  fields.Add("activationDuration", &Tool::activationDuration).minimum = 0.0;
  fields.Add("deactivationDuration", &Tool::deactivationDuration).minimum = 0.0;
}

// Enum members are bound together with their table of names; the other members are bound by name
// and member pointer alone.
void RegisterLevelInfoFields(FieldTable& fields) {
  fields.Add("colorsPreset", &LevelInfo::colorsPreset);
  fields.Add("allowZimborMovement", &LevelInfo::allowZimborMovement);
  fields.Add("unlockedEncyclopediaEntriesCount", &LevelInfo::unlockedEncyclopediaEntriesCount);
  fields.Add("unlockedAchievement", &LevelInfo::unlockedAchievement, ACHIEVEMENT_NAMES);
  fields.Add("showOptionsButton", &LevelInfo::showOptionsButton);
  fields.Add("showEncyclopediaButton", &LevelInfo::showEncyclopediaButton);
  fields.Add("showLevelsButton", &LevelInfo::showLevelsButton);
  // More than a button hangs on this flag: `UndoController::CanUndo` answers false while it is
  // off, so a level that hides the restart button also gives up taking moves back.
  fields.Add("showLevelRestartButton", &LevelInfo::showLevelRestartButton);
  fields.Add("showCameraRotationButtons", &LevelInfo::showCameraRotationButtons);
  fields.Add("levelSpecificUI", &LevelInfo::levelSpecificUI, LEVEL_SPECIFIC_UI_NAMES);
  fields.Add("dialogZimbors", &LevelInfo::dialogZimbors, DIALOG_ZIMBOR_NAMES);
}

// ---- Kinds with a class of their own ----
void RegisterKindsWithClasses(TileKindRegistry& registry) {
  // A plain floor tile.
  registry.Add<Tile>("Tile");

  // Start, end, gap, volatile and arrow tiles.
  using mechanisms::ArrowTile, mechanisms::EndTile, mechanisms::GapTile, mechanisms::StartTile,
      mechanisms::VolatileTile;
  // No fields are added to the kind, so a start tile in a level file has just those of Tile.
  registry.Add<StartTile>("StartTile");
  // The reference leads into a TileKind that the registry holds by unique_ptr, so registering
  // further kinds may move the pointers in its vector but not the kind itself. The references kept
  // below rely on the same thing.
  FieldTable& end = registry.Add<EndTile>("EndTile").fields;
  end.Add("endScale", &EndTile::endScale);
  end.Add("silentEnding", &EndTile::silentEnding);
  end.Add("chapterEnding", &EndTile::chapterEnding);
  FieldTable& gap = registry.Add<GapTile>("GapTile").fields;
  gap.Add("fillDuration", &GapTile::fillDuration).minimum = 0.0;
  // The variable is named for what the tile does; the kind that levels name is "VolatileTile".
  FieldTable& fall = registry.Add<VolatileTile>("VolatileTile").fields;
  fall.Add("fallDuration", &VolatileTile::fallDuration).minimum = 0.0;
  FieldTable& arrow = registry.Add<ArrowTile>("ArrowTile").fields;
  arrow.Add("arrowMinIndex", &ArrowTile::arrowMinIndex);
  arrow.Add("arrowMaxIndex", &ArrowTile::arrowMaxIndex);
  arrow.Add("arrowAnimationDuration", &ArrowTile::arrowAnimationDuration).minimum = 0.0;

  // Buttons, wires and wireless power.
  using mechanisms::ButtonTile, mechanisms::PowerReceiverTile, mechanisms::PowerTransmitterTile,
      mechanisms::WireTile;
  // Kept local since a single field uses it. The enum is nested in ButtonTile, and "Tool" here is
  // a type of button, not a tool colour.
  const EnumNames<ButtonTile::ButtonType> buttonTypes{"ButtonType",
                                                      {{"Regular", ButtonTile::ButtonType::Regular},
                                                       {"Sticky", ButtonTile::ButtonType::Sticky},
                                                       {"Toggle", ButtonTile::ButtonType::Toggle},
                                                       {"Tool", ButtonTile::ButtonType::Tool}}};
  FieldTable& button = registry.Add<ButtonTile>("ButtonTile").fields;
  button.Add("buttonType", &ButtonTile::buttonType, buttonTypes);
  button.Add("requiresSpecificTool", &ButtonTile::requiresSpecificTool);
  button.Add("activateWiresOnly", &ButtonTile::activateWiresOnly);
  button.Add("toggleActiveOnStart", &ButtonTile::toggleActiveOnStart);
  // No limit is set on this depth, nor on `pressablePartPressDepth` below, whereas the button's
  // durations may not go under zero.
  button.Add("absorptionDepth", &ButtonTile::absorptionDepth);
  button.Add("absorptionDuration", &ButtonTile::absorptionDuration).minimum = 0.0;
  // Takes the tool's own table of names, so "Any", "Red" and "Blue" are what a button can ask for.
  button.Add("toolColor", &ButtonTile::toolColor, TOOL_COLOR_NAMES);
  button.Add("pressablePartPressDuration", &ButtonTile::pressablePartPressDuration).minimum = 0.0;
  button.Add("pressablePartPressDepth", &ButtonTile::pressablePartPressDepth);
  button.Add("pressablePartActiveColor", &ButtonTile::pressablePartActiveColor);
  button.Add("pressablePartInactiveColor", &ButtonTile::pressablePartInactiveColor);
  button.Add("propagateColorToWires", &ButtonTile::propagateColorToWires);
  FieldTable& wire = registry.Add<WireTile>("WireTile").fields;
  wire.Add("requiredActiveInputs", &WireTile::requiredActiveInputs);
  // Same name as the tool's field but bound to WireTile's member and kept in the wire kind's
  // table, so limits changed here leave the tool, the transmitter and the receiver alone.
  wire.Add("activationDuration", &WireTile::activationDuration).minimum = 0.0;
  wire.Add("deactivationDuration", &WireTile::deactivationDuration).minimum = 0.0;
  wire.Add("activeColor", &WireTile::activeColor);
  wire.Add("inactiveColor", &WireTile::inactiveColor);
  wire.Add("acceptPropagatedColor", &WireTile::acceptPropagatedColor);
  // One table for both ends of the wireless power: the enum belongs to PowerReceiverTile, and the
  // transmitter's `powerColor` is bound with it too. It is separate from ToolColor and has no
  // "Any", so each end names blue or red.
  const EnumNames<PowerReceiverTile::PowerColor> powerColors{
      "PowerColor", {{"Blue", PowerReceiverTile::PowerColor::Blue}, {"Red", PowerReceiverTile::PowerColor::Red}}};
  FieldTable& transmitter = registry.Add<PowerTransmitterTile>("PowerTransmitterTile").fields;
  transmitter.Add("powerColor", &PowerTransmitterTile::powerColor, powerColors);
  transmitter.Add("activationDuration", &PowerTransmitterTile::activationDuration).minimum = 0.0;
  transmitter.Add("deactivationDuration", &PowerTransmitterTile::deactivationDuration).minimum = 0.0;
  transmitter.Add("conductorActiveColor", &PowerTransmitterTile::conductorActiveColor);
  transmitter.Add("conductorInactiveColor", &PowerTransmitterTile::conductorInactiveColor);
  // Repeats the transmitter's five names, bound to the receiver's own members. A field meant for
  // both ends has to be added in both blocks.
  FieldTable& receiver = registry.Add<PowerReceiverTile>("PowerReceiverTile").fields;
  receiver.Add("powerColor", &PowerReceiverTile::powerColor, powerColors);
  receiver.Add("activationDuration", &PowerReceiverTile::activationDuration).minimum = 0.0;
  receiver.Add("deactivationDuration", &PowerReceiverTile::deactivationDuration).minimum = 0.0;
  receiver.Add("conductorActiveColor", &PowerReceiverTile::conductorActiveColor);
  receiver.Add("conductorInactiveColor", &PowerReceiverTile::conductorInactiveColor);
}

// ---- Placeholder kinds: no class yet ----
// Levels may name these already. Their objects get a plain Tile; their fields are checked in level
// files but reach no object. The change that writes a kind's class deletes its row here and registers
// the kind in RegisterKindsWithClasses with Add<Kind>() and its fields bound to members.
struct PlaceholderKind {
  // The key that levels use and that `RegisterPlaceholderKinds` looks up, so it must match the
  // name given to Add<Kind>() exactly for the class to take over from the row.
  const char* name;
  // A plain function pointer, so a row may hold a lambda without captures or a named function such
  // as `Durations`. It is handed the new kind's own table to fill.
  void (*declareFields)(FieldTable& fields);
};

// Serves two ways: rows with more fields call it from their lambda, and "PuzzleTransmitterTile"
// uses it as its whole declaration. Declare takes a name and a type where Add takes a member, and
// no lower limit is set here.
void Durations(FieldTable& f) {
  f.Declare("activationDuration", FT::Float);
  f.Declare("deactivationDuration", FT::Float);
}

// Rows are registered from top to bottom, and a name that is already registered is passed over, so
// of two rows with the same name the first would count. A kind with no fields of its own still
// needs a function, hence the empty lambdas.
const PlaceholderKind PLACEHOLDER_KINDS[] = {
    {"ConveyorTile",
     [](FieldTable& f) {
       f.Declare("conveyDuration", FT::Float);
       f.Declare("rollersRps", FT::Float);
       f.Declare("canBeActivated", FT::Bool);
       Durations(f);
     }},
    {"PusherTile",
     [](FieldTable& f) {
       f.Declare("pusherArmDistance", FT::Float);
       f.Declare("pushDuration", FT::Float);
       f.Declare("pushOnStart", FT::Bool);
       Durations(f);
     }},
    {"ElevatorTile",
     [](FieldTable& f) {
       // With no C++ enum to bind to, the allowed names are listed here as text, together with the
       // name of the enum type.
       f.DeclareEnum("elevatorDirection", FT::Enum, "ElevatorDirection", {"Up", "Down", "UpDown"});
       f.Declare("minElevation", FT::Int);
       f.Declare("maxElevation", FT::Int);
       f.Declare("elevationDuration", FT::Float);
       f.Declare("canElevateWithZimbor", FT::Bool);
       f.Declare("returnAfterUse", FT::Bool);
       f.Declare("canBeActivated", FT::Bool);
       f.Declare("elevateOnActivation", FT::Bool);
       // Fields are found by their exact name, so this spelling is the one a level file has to
       // use.
       f.Declare("downStatIsInactive", FT::Bool);
       // The type's name differs from the field's here: a level writes `materialsGroup`, while
       // "ElevatorMaterialsGroup" names the enum.
       f.DeclareEnum("materialsGroup", FT::Enum, "ElevatorMaterialsGroup",
                     {"Elevator", "AutoElevator", "Blockade"});
     }},
    {"MovingPlatformPathTile", [](FieldTable&) {}},
    {"MovingPlatformTile",
     [](FieldTable& f) {
       f.Declare("bidirectional", FT::Bool);
       f.Declare("moveDuration", FT::Float);
       f.Declare("returnAfterUse", FT::Bool);
       f.Declare("canBeActivated", FT::Bool);
       f.Declare("moveOnActivation", FT::Bool);
       Durations(f);
     }},
    {"TeleportTile",
     [](FieldTable& f) {
       // The one field among the placeholders that refers to another tile instead of holding a
       // number, a flag, a name or text.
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
       // Declared as plain text: nothing in this row ties it to a tool template that exists. The
       // two template fields of "ToolColorConverterTile" are declared the same way.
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
       // The conveyor declares this name as well; each kind has its own table, so the two do not
       // clash and must be changed separately.
       f.Declare("rollersRps", FT::Float);
       Durations(f);
     }},
    {"ToolShelfTile", [](FieldTable&) {}},
    {"PuzzleTile",
     [](FieldTable& f) {
       // "VolatileTile" has a field of the same name, but that one is bound to a member and has a
       // lower limit of zero, while this one states just its type.
       f.Declare("fallDuration", FT::Float);
       Durations(f);
     }},
    {"PuzzleTransmitterTile", Durations},
    {"WardrobeTile",
     [](FieldTable& f) {
       // Thirteen whole-number fields that differ only in name, so a loop declares them. The
       // plurals are not uniform ("EarsColors" but "HairColors"), so the names are written out in
       // full and not built from parts.
       for (const char* name :
            {"unlockedZimborSkins", "unlockedZimborSkinColors", "unlockedZimborMouths", "unlockedZimborEyes",
             "unlockedZimborEyebrows", "unlockedZimborEyebrowsColors", "unlockedZimborGlasses",
             "unlockedZimborEars", "unlockedZimborEarsColors", "unlockedZimborFacialHairs",
             "unlockedZimborFacialHairColors", "unlockedZimborHairs", "unlockedZimborHairColors"}) {
         f.Declare(name, FT::Int);
       }
     }},
};

// Has to run after the kinds with classes: the Find below can notice a class only once it is
// registered.
void RegisterPlaceholderKinds(TileKindRegistry& registry) {
  for (const PlaceholderKind& placeholder : PLACEHOLDER_KINDS) {
    // A kind that has a class by now wins over its old row.
    if (registry.Find(placeholder.name)) continue;
    // Reached just for names still free. For a skipped row the function is not called, so its
    // unbound declarations never mix with the fields a class has bound to its members.
    placeholder.declareFields(registry.AddPlaceholder(placeholder.name).fields);
  }
}

}  // namespace

// The three shared tables do not depend on each other, so their order is free; the order of the
// two kind steps is not.
void RegisterGameTileKinds(TileKindRegistry& registry) {
  RegisterTileFields(registry.TileFields());
  RegisterToolFields(registry.ToolFields());
  RegisterLevelInfoFields(registry.LevelInfoFields());
  // Goes before the placeholders so that a kind found in both places, say while its class is being
  // written, keeps its class, its bound fields and its limits.
  RegisterKindsWithClasses(registry);
  RegisterPlaceholderKinds(registry);
}

}  // namespace game::flow
