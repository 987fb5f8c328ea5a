/*
 * Holds the fixed table that gives an effect its maker, finished length, loudness and looping
 * flag, and hands it out whole or by row. Lookup uses the enum value as the position, so rows must
 * stand in the order of SoundEffect. A new effect needs its row at the matching place and a larger
 * array size: too many rows do not compile, but too few leave zeroed rows with a null maker.
 */
#include "game/presentation/sounds/sound_recipes.h"

#include <array>

namespace game::presentation::sounds {

namespace {

// The balance: Zimbor and the things he does are in front; chimes sit a little behind, the interface
// and the machine hums further back, so they never cover the board.
constexpr std::array<SoundRecipe, 29> RECIPES = {{
    {SoundEffect::Roll, "roll", &MakeRoll, 0.5f, 0.1f, false},
    {SoundEffect::Bump, "bump", &MakeBump, 0.45f, 0.09f, false},
    {SoundEffect::ToolTaken, "tool_taken", &MakeToolTaken, 0.6f, 0.07f, false},
    {SoundEffect::ToolLost, "tool_lost", &MakeToolLost, 0.6f, 0.07f, false},
    {SoundEffect::ButtonOn, "button_on", &MakeButtonOn, 0.55f, 0.08f, false},
    {SoundEffect::ButtonOff, "button_off", &MakeButtonOff, 0.45f, 0.07f, false},
    {SoundEffect::Wire, "wire", &MakeWire, 0.65f, 0.06f, false},
    {SoundEffect::Transmitter, "transmitter", &MakeTransmitter, 0.85f, 0.065f, false},
    {SoundEffect::Receiver, "receiver", &MakeReceiver, 0.7f, 0.065f, false},
    {SoundEffect::GapFilled, "gap_filled", &MakeGapFilled, 0.75f, 0.09f, false},
    {SoundEffect::VolatileFall, "volatile_fall", &MakeVolatileFall, 1.1f, 0.07f, false},
    {SoundEffect::Arrow, "arrow", &MakeArrow, 0.5f, 0.06f, false},
    {SoundEffect::EndTile, "end_tile", &MakeEndTile, 2.4f, 0.09f, false},
    {SoundEffect::Push, "push", &MakePush, 0.5f, 0.09f, false},
    {SoundEffect::Teleport, "teleport", &MakeTeleport, 1.1f, 0.07f, false},
    {SoundEffect::Constructor, "constructor", &MakeConstructor, 0.95f, 0.08f, false},
    {SoundEffect::Converter, "converter", &MakeConverter, 0.85f, 0.07f, false},
    {SoundEffect::Shelf, "shelf", &MakeShelf, 0.35f, 0.08f, false},
    {SoundEffect::PuzzlePartFall, "puzzle_part_fall", &MakePuzzlePartFall, 0.9f, 0.07f, false},
    {SoundEffect::PuzzleTransmitter, "puzzle_transmitter", &MakePuzzleTransmitter, 0.7f, 0.065f, false},
    {SoundEffect::Wardrobe, "wardrobe", &MakeWardrobe, 1.2f, 0.07f, false},
    {SoundEffect::LevelDropIn, "level_drop_in", &MakeLevelDropIn, 1.6f, 0.07f, false},
    {SoundEffect::LevelFallAway, "level_fall_away", &MakeLevelFallAway, 1.5f, 0.07f, false},
    {SoundEffect::Click, "click", &MakeClick, 0.08f, 0.05f, false},
    {SoundEffect::Popup, "popup", &MakePopup, 0.18f, 0.06f, false},
    {SoundEffect::ConveyorLoop, "conveyor_loop", &MakeConveyorLoop, 1.0f, 0.045f, true},
    {SoundEffect::ElevatorLoop, "elevator_loop", &MakeElevatorLoop, 2.0f, 0.045f, true},
    {SoundEffect::PlatformLoop, "platform_loop", &MakePlatformLoop, 2.0f, 0.045f, true},
    {SoundEffect::ShredderLoop, "shredder_loop", &MakeShredderLoop, 1.0f, 0.05f, true},
}};

}  // namespace

std::span<const SoundRecipe> GetSoundRecipes() {
  // The table has static storage, so the span and the references into it stay valid for the whole
  // run.
  return RECIPES;
}

// Takes the row by position and does not compare its `effect` field, so a misplaced row would
// quietly give another effect's sound. The argument must be a real enumerator.
const SoundRecipe& GetSoundRecipe(SoundEffect effect) {
  // For example, Wire is the seventh enumerator, value 6, and RECIPES[6] is the "wire" row.
  return RECIPES[static_cast<std::size_t>(effect)];
}

}  // namespace game::presentation::sounds
