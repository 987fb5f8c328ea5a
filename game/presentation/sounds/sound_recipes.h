// Every sound effect of the game as a recipe: small, soft, toy-like sounds — wooden knocks for Zimbor
// and the tiles he rolls on, soft clicks for buttons and the interface, glassy chimes for power — and
// the four machine hums, which loop without a seam. A recipe makes the raw sound a slice at a time (a
// few notes, a stretch of the room), so no frame waits for a whole effect; the library finishes it
// (DC, loudness, the last fade) and keeps the clip.
#pragma once

#include <span>

#include "game/presentation/sounds/sliced_work.h"
#include "game/presentation/sounds/sound_buffer.h"

namespace game::presentation::sounds {

// Effects are made at the mixer's rate, so they play without resampling.
inline constexpr int SFX_SAMPLE_RATE = 48000;

enum class SoundEffect {
  // Zimbor
  Roll,
  Bump,
  ToolTaken,
  ToolLost,
  // Tiles
  ButtonOn,
  ButtonOff,
  Wire,
  Transmitter,
  Receiver,
  GapFilled,
  VolatileFall,
  Arrow,
  EndTile,
  Push,
  Teleport,
  Constructor,
  Converter,
  Shelf,
  PuzzlePartFall,
  PuzzleTransmitter,
  Wardrobe,
  // The level appearing and falling away
  LevelDropIn,
  LevelFallAway,
  // Interface
  Click,
  Popup,
  // Machine loops
  ConveyorLoop,
  ElevatorLoop,
  PlatformLoop,
  ShredderLoop,
};

struct SoundRecipe {
  SoundEffect effect;
  const char* name;                      // the clip's name, and the file name the sounds command writes
  SlicedWork (*make)(SoundBuffer& out);  // makes the raw sound into `out`, a slice at a time
  float seconds;                         // the finished length
  float loudness;  // RMS of the loud part after finishing; the balance between the sounds
  bool loops;
};

// Every recipe, in the order of SoundEffect.
std::span<const SoundRecipe> GetSoundRecipes();
const SoundRecipe& GetSoundRecipe(SoundEffect effect);

// The recipes themselves, by the thing that makes the sound.
SlicedWork MakeRoll(SoundBuffer& out);
SlicedWork MakeBump(SoundBuffer& out);
SlicedWork MakeToolTaken(SoundBuffer& out);
SlicedWork MakeToolLost(SoundBuffer& out);

SlicedWork MakeButtonOn(SoundBuffer& out);
SlicedWork MakeButtonOff(SoundBuffer& out);
SlicedWork MakeWire(SoundBuffer& out);
SlicedWork MakeTransmitter(SoundBuffer& out);
SlicedWork MakeReceiver(SoundBuffer& out);
SlicedWork MakeGapFilled(SoundBuffer& out);
SlicedWork MakeVolatileFall(SoundBuffer& out);
SlicedWork MakeArrow(SoundBuffer& out);
SlicedWork MakeEndTile(SoundBuffer& out);
SlicedWork MakePush(SoundBuffer& out);
SlicedWork MakeTeleport(SoundBuffer& out);
SlicedWork MakeConstructor(SoundBuffer& out);
SlicedWork MakeConverter(SoundBuffer& out);
SlicedWork MakeShelf(SoundBuffer& out);
SlicedWork MakePuzzlePartFall(SoundBuffer& out);
SlicedWork MakePuzzleTransmitter(SoundBuffer& out);
SlicedWork MakeWardrobe(SoundBuffer& out);

SlicedWork MakeLevelDropIn(SoundBuffer& out);
SlicedWork MakeLevelFallAway(SoundBuffer& out);

SlicedWork MakeClick(SoundBuffer& out);
SlicedWork MakePopup(SoundBuffer& out);

SlicedWork MakeConveyorLoop(SoundBuffer& out);
SlicedWork MakeElevatorLoop(SoundBuffer& out);
SlicedWork MakePlatformLoop(SoundBuffer& out);
SlicedWork MakeShredderLoop(SoundBuffer& out);

}  // namespace game::presentation::sounds
