// Every sound effect of the game as a recipe: small, soft, toy-like sounds — wooden knocks for Zimbor
// and the tiles he rolls on, soft clicks for buttons and the interface, glassy chimes for power — and
// the four machine hums, which loop without a seam. A recipe makes the raw sound; the library finishes
// it (DC, loudness, the last fade) and keeps the clip.
#pragma once

#include <span>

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
  const char* name;  // the clip's name, and the file name the sounds command writes
  SoundBuffer (*make)();
  float seconds;   // the finished length
  float loudness;  // RMS of the loud part after finishing; the balance between the sounds
  bool loops;
};

// Every recipe, in the order of SoundEffect.
std::span<const SoundRecipe> GetSoundRecipes();
const SoundRecipe& GetSoundRecipe(SoundEffect effect);

// The recipes themselves, by the thing that makes the sound.
SoundBuffer MakeRoll();
SoundBuffer MakeBump();
SoundBuffer MakeToolTaken();
SoundBuffer MakeToolLost();

SoundBuffer MakeButtonOn();
SoundBuffer MakeButtonOff();
SoundBuffer MakeWire();
SoundBuffer MakeTransmitter();
SoundBuffer MakeReceiver();
SoundBuffer MakeGapFilled();
SoundBuffer MakeVolatileFall();
SoundBuffer MakeArrow();
SoundBuffer MakeEndTile();
SoundBuffer MakePush();
SoundBuffer MakeTeleport();
SoundBuffer MakeConstructor();
SoundBuffer MakeConverter();
SoundBuffer MakeShelf();
SoundBuffer MakePuzzlePartFall();
SoundBuffer MakePuzzleTransmitter();
SoundBuffer MakeWardrobe();

SoundBuffer MakeLevelDropIn();
SoundBuffer MakeLevelFallAway();

SoundBuffer MakeClick();
SoundBuffer MakePopup();

SoundBuffer MakeConveyorLoop();
SoundBuffer MakeElevatorLoop();
SoundBuffer MakePlatformLoop();
SoundBuffer MakeShredderLoop();

}  // namespace game::presentation::sounds
