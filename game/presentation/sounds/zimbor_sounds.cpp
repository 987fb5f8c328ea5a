// Zimbor's sounds: a wooden cube rolling over and landing, bumping into what stops it, and the little
// magnetic snap and chime of a tool joining or leaving it.
#include "game/presentation/sounds/instruments.h"
#include "game/presentation/sounds/sound_recipes.h"
#include "game/presentation/sounds/textures.h"

namespace game::presentation::sounds {

SlicedWork MakeRoll(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.5f);
  // The edge lifts with a soft knock, the cube brushes over and lands on its next face a roll later.
  AddStrike(out, 0.0f, WoodBlock(185.0f, 0.15f, 0.05f, 11), 0.3f);
  co_yield Slice{};
  AddNoiseSweep(out, 0.02f, {0.24f, 500.0f, 900.0f, 0.8f, 0.6f, true, 12}, 0.05f);
  co_yield Slice{};
  AddStrike(out, 0.265f, WoodBlock(236.0f, 0.55f, 0.09f, 13), 0.9f);
  co_return;
}

SlicedWork MakeBump(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.45f);
  // It tips against the obstacle and drops back: two dull knocks, the second softer.
  AddStrike(out, 0.0f, WoodBlock(168.0f, 0.25f, 0.07f, 21), 0.75f);
  co_yield Slice{};
  AddStrike(out, 0.15f, WoodBlock(160.0f, 0.1f, 0.06f, 22), 0.45f);
  co_return;
}

SlicedWork MakeToolTaken(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.6f);
  AddStrike(out, 0.0f, WoodBlock(720.0f, 0.6f, 0.03f, 31), 0.45f);
  co_yield Slice{};
  const BellParameters glass{3.5f, 1.5f, 0.15f, 0.5f, 0.002f, 0.0f, 5.0f};
  AddBell(out, 0.02f, NoteFrequency(88.0f), glass, 0.3f);  // E6
  co_yield Slice{};
  AddBell(out, 0.09f, NoteFrequency(93.0f), glass, 0.34f);  // A6
  co_return;
}

SlicedWork MakeToolLost(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.6f);
  AddStrike(out, 0.0f, WoodBlock(262.0f, 0.3f, 0.06f, 41), 0.6f);
  co_yield Slice{};
  const BellParameters glass{3.5f, 1.0f, 0.12f, 0.45f, 0.002f, 0.0f, 5.0f};
  AddBell(out, 0.03f, NoteFrequency(81.0f), glass, 0.26f);  // A5
  co_yield Slice{};
  AddBell(out, 0.1f, NoteFrequency(76.0f), glass, 0.26f);  // E5
  co_return;
}

}  // namespace game::presentation::sounds
