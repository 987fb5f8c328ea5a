// The fields of a level file that are no kind's own: those every tile has, the tool's and the level
// info's, with the names of their enums. The kinds and their fields plug in under game/kinds/.
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/flow/level_info.h"
#include "game/flow/level_parser.h"
#include "game/flow/tile_kind_registry.h"

namespace game::flow {
namespace {

using board::Tile;
using board::Tool;
using board::ToolColor;

// "Any" is in this table because ToolColor has it, so reading the field alone would accept it. The
// level parser refuses that word itself before it reads a tool's colour.
const EnumNames<ToolColor> TOOL_COLOR_NAMES{
    "ToolColor", {{"Any", ToolColor::Any}, {"Red", ToolColor::Red}, {"Blue", ToolColor::Blue}}};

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
// The strings are the spellings used in level files, so renaming one changes what existing files
// may say. "None" lets a level write out the default that LevelInfo already has.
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
const EnumNames<DialogZimborType> DIALOG_ZIMBOR_NAMES{"DialogZimborType",
                                                      {{"DialogZimbor1", DialogZimborType::DialogZimbor1},
                                                       {"DialogZimbor2", DialogZimborType::DialogZimbor2},
                                                       {"DialogZimbor3", DialogZimborType::DialogZimbor3}}};

// These specs go into the table shared by the tile kinds. The parser asks for a field by kind and
// name, so they can stand on a tile line next to the kind's own fields.
void RegisterTileFields(FieldTable& fields) {
  FieldSpec& height = fields.Add("tileHeight", &Tile::tileHeight);
  // The limits are set on the spec that Add returned, before the next Add, so the reference is not
  // used after the table has grown. A height of 0 falls below this range.
  height.minimum = 1;
  height.maximum = MAX_TILE_HEIGHT;
  fields.Add("walkable", &Tile::walkable);
  fields.Add("fenceDirections", &Tile::fenceDirections);
  fields.Add("findActivableOutputs", &Tile::findActivableOutputs);
  fields.Add("activityInputDirections", &Tile::activityInputDirections);
  fields.Add("activityOutputDirections", &Tile::activityOutputDirections);
  fields.Add("additionalActivableOutputs", &Tile::additionalActivableOutputs);
  // A mechanism there for looks on purpose: the level's analysis does not ask the level to need it.
  fields.Declare("scenery", FieldType::Bool);
}

void RegisterToolFields(FieldTable& fields) {
  // The level parser looks this spec up by the name "toolColor" to read the word after `tool`.
  // Rename it in both places: without a match the colour word would be stepped over and never
  // stored.
  fields.Add("toolColor", &Tool::toolColor, TOOL_COLOR_NAMES);
  // Zero is the lowest duration, and no upper limit is set here.
  fields.Add("activationDuration", &Tool::activationDuration).minimum = 0.0;
  fields.Add("deactivationDuration", &Tool::deactivationDuration).minimum = 0.0;
}

void RegisterLevelInfoFields(FieldTable& fields) {
  // No minimum is set, because a negative preset has a meaning of its own: it keeps the current
  // one.
  fields.Add("colorsPreset", &LevelInfo::colorsPreset);
  fields.Add("allowZimborMovement", &LevelInfo::allowZimborMovement);
  // This has no minimum either, since LevelInfo's own default is -1, which unlocks nothing.
  fields.Add("unlockedEncyclopediaEntriesCount", &LevelInfo::unlockedEncyclopediaEntriesCount);
  fields.Add("unlockedAchievement", &LevelInfo::unlockedAchievement, ACHIEVEMENT_NAMES);
  fields.Add("showOptionsButton", &LevelInfo::showOptionsButton);
  fields.Add("showEncyclopediaButton", &LevelInfo::showEncyclopediaButton);
  fields.Add("showLevelsButton", &LevelInfo::showLevelsButton);
  fields.Add("showLevelRestartButton", &LevelInfo::showLevelRestartButton);
  fields.Add("showCameraRotationButtons", &LevelInfo::showCameraRotationButtons);
  fields.Add("levelSpecificUI", &LevelInfo::levelSpecificUI, LEVEL_SPECIFIC_UI_NAMES);
  // The names table has no entry for None, so a list in a file can name just the three speakers.
  fields.Add("dialogZimbors", &LevelInfo::dialogZimbors, DIALOG_ZIMBOR_NAMES);
}

}  // namespace

// Hands out the same table that the toolColor field is read with, so other code spells the colours
// alike. The reference is to a file-level constant, so callers need not copy it.
const EnumNames<ToolColor>& ToolColorNames() {
  return TOOL_COLOR_NAMES;
}

// The three calls fill separate tables, so their order does not matter. They must have run before
// a level is parsed: until then the parser would report names such as walkable or colorsPreset as
// unknown fields.
void RegisterLevelFields(TileKindRegistry& registry) {
  RegisterTileFields(registry.TileFields());
  RegisterToolFields(registry.ToolFields());
  RegisterLevelInfoFields(registry.LevelInfoFields());
}

}  // namespace game::flow
