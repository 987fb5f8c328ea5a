// The level appearing (the tiles drop in from above and patter into place) and falling away (air
// rushing past as everything sinks out of sight).
#include <cstdint>

#include "game/presentation/sounds/instruments.h"
#include "game/presentation/sounds/noise.h"
#include "game/presentation/sounds/reverb.h"
#include "game/presentation/sounds/sound_recipes.h"
#include "game/presentation/sounds/textures.h"

namespace game::presentation::sounds {

SlicedWork MakeLevelDropIn(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 2, 1.6f);
  AddNoiseSweep(out, 0.0f, {0.6f, 300.0f, 1400.0f, 0.8f, 0.75f, true, 141}, 0.1f, -0.2f);
  co_yield Slice{};
  AddNoiseSweep(out, 0.05f, {0.6f, 350.0f, 1600.0f, 0.8f, 0.75f, true, 142}, 0.1f, 0.2f);
  co_yield Slice{};
  // Tiles land at their own times between about 0.4 and 0.8 of the way, each a small wooden tap.
  Noise random(143);
  for (int i = 0; i < 16; ++i) {
    const float when = 0.38f + 0.42f * random.Uniform();
    const float pitch = 280.0f + 420.0f * random.Uniform();
    const float pan = random.White() * 0.7f;
    AddStrike(out, when, WoodBlock(pitch, 0.35f, 0.05f, static_cast<std::uint32_t>(150 + i)), 0.22f, pan);
    if (i % 4 == 3) co_yield Slice{};
  }
  // The start tile with Zimbor comes down last.
  AddStrike(out, 1.0f, WoodBlock(210.0f, 0.4f, 0.09f, 149), 0.5f);
  co_yield Slice{};
  for (SlicedWork room = ApplyReverbInSlices(out, {0.9f, 3500.0f, 0.18f, 1.0f, 0.01f}); room.Step();)
    co_yield Slice{};
  co_return;
}

SlicedWork MakeLevelFallAway(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 2, 1.5f);
  // The board lets go with a few soft knocks, then sinks away.
  Noise random(161);
  for (int i = 0; i < 6; ++i) {
    const float when = 0.02f + 0.18f * random.Uniform();
    AddStrike(out, when, WoodBlock(240.0f - 20.0f * i, 0.2f, 0.05f, static_cast<std::uint32_t>(170 + i)),
              0.2f, random.White() * 0.6f);
  }
  co_yield Slice{};
  AddNoiseSweep(out, 0.0f, {1.3f, 1500.0f, 250.0f, 0.8f, 0.3f, true, 162}, 0.12f, -0.25f);
  co_yield Slice{};
  AddNoiseSweep(out, 0.04f, {1.3f, 1400.0f, 230.0f, 0.8f, 0.3f, true, 163}, 0.12f, 0.25f);
  co_yield Slice{};
  for (SlicedWork room = ApplyReverbInSlices(out, {1.0f, 3000.0f, 0.16f, 1.0f, 0.01f}); room.Step();)
    co_yield Slice{};
  co_return;
}

}  // namespace game::presentation::sounds
