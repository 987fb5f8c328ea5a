// The machines' hums, each a loop that runs for as long as a machine works: the conveyor's rollers
// clacking over a rumble, the elevator's low drone, the moving platform's whirr, the shredder's grind.
// Every steady part has whole cycles in the loop; noise is blended across the seam; knocks that ring
// past the end are folded back onto the start.
#include <cstdint>

#include "game/presentation/sounds/filters.h"
#include "game/presentation/sounds/instruments.h"
#include "game/presentation/sounds/noise.h"
#include "game/presentation/sounds/sound_recipes.h"
#include "game/presentation/sounds/textures.h"

namespace game::presentation::sounds {

namespace {

constexpr float SEAM_FADE = 0.1f;

// Filtered noise `loop` seconds long that runs on into itself.
SoundBuffer LoopedNoise(float loop, Biquad::Kind kind, float frequency, float q, std::uint32_t seed,
                        float gain) {
  SoundBuffer noise(SFX_SAMPLE_RATE, 1, loop + SEAM_FADE);
  Noise source(seed);
  Biquad filter(kind, frequency, q, SFX_SAMPLE_RATE);
  // Let the filter settle before the part that is kept.
  for (int i = 0; i < SFX_SAMPLE_RATE / 10; ++i) filter.Process(source.Pink());
  for (int i = 0; i < noise.GetFrames(); ++i) noise.At(i, 0) = filter.Process(source.Pink()) * gain;
  noise.CrossfadeTail(loop, SEAM_FADE);
  return noise;
}

}  // namespace

SlicedWork MakeConveyorLoop(SoundBuffer& out) {
  constexpr float LOOP = 1.0f;
  out = LoopedNoise(LOOP, Biquad::Kind::LowPass, 250.0f, 0.7f, 191, 0.5f);
  AddHum(out, 0.0f, {LOOP, 100.0f, {1.0f, 0.3f}, 0.0f, 0.0f}, 0.04f);
  co_yield Slice{};
  // Eight roller clacks a loop, every other one a little lighter.
  SoundBuffer clacks(SFX_SAMPLE_RATE, 1, LOOP + 0.1f);
  for (int i = 0; i < 8; ++i) {
    StrikeParameters roller{{{900.0f + 40.0f * (i % 3), 0.3f, 0.02f}, {1900.0f, 0.12f, 0.012f}},
                            0.2f,
                            3000.0f,
                            0.002f,
                            static_cast<std::uint32_t>(200 + i)};
    AddStrike(clacks, 0.125f * i, roller, i % 2 ? 0.25f : 0.35f);
  }
  co_yield Slice{};
  clacks.WrapTail(LOOP);
  co_yield Slice{};
  out.Mix(clacks, 0.0f);
  co_return;
}

SlicedWork MakeElevatorLoop(SoundBuffer& out) {
  constexpr float LOOP = 2.0f;
  // 82.5 and 83 Hz beat slowly, once a loop; both have whole cycles in it.
  out = LoopedNoise(LOOP, Biquad::Kind::BandPass, 700.0f, 2.0f, 211, 0.25f);
  AddHum(out, 0.0f, {LOOP, 82.5f, {1.0f, 0.45f, 0.2f}, 0.0f, 0.0f}, 0.12f);
  co_yield Slice{};
  AddHum(out, 0.0f, {LOOP, 83.0f, {0.6f}, 0.0f, 0.0f}, 0.12f);
  co_return;
}

SlicedWork MakePlatformLoop(SoundBuffer& out) {
  constexpr float LOOP = 2.0f;
  out = LoopedNoise(LOOP, Biquad::Kind::BandPass, 1200.0f, 3.0f, 221, 0.25f);
  AddHum(out, 0.0f, {LOOP, 110.0f, {1.0f, 0.5f, 0.25f}, 2.0f, 0.3f}, 0.1f);
  co_yield Slice{};
  AddHum(out, 0.0f, {LOOP, 110.5f, {0.5f}, 2.0f, 0.3f}, 0.1f);
  co_return;
}

SlicedWork MakeShredderLoop(SoundBuffer& out) {
  constexpr float LOOP = 1.0f;
  // Grinding noise pulsing twelve times a second, crunches here and there, a low rumble under it.
  SoundBuffer grind = LoopedNoise(LOOP, Biquad::Kind::BandPass, 900.0f, 1.5f, 231, 0.6f);
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, LOOP);
  Hum pulse{LOOP, 12.0f, {1.0f}, 0.0f, 0.0f};
  SoundBuffer pulseShape(SFX_SAMPLE_RATE, 1, LOOP);
  AddHum(pulseShape, 0.0f, pulse, 1.0f);
  co_yield Slice{};
  for (int i = 0; i < out.GetFrames(); ++i)
    out.At(i, 0) = grind.At(i, 0) * (0.6f + 0.4f * pulseShape.At(i, 0));
  co_yield Slice{};
  AddHum(out, 0.0f, {LOOP, 60.0f, {1.0f, 0.4f}, 0.0f, 0.0f}, 0.05f);
  co_yield Slice{};
  SoundBuffer crunches(SFX_SAMPLE_RATE, 1, LOOP + 0.1f);
  Noise random(232);
  for (int i = 0; i < 7; ++i) {
    const float when = (i + 0.6f * random.Uniform()) / 7.0f * LOOP;
    AddStrike(crunches, when,
              WoodBlock(500.0f + 700.0f * random.Uniform(), 0.7f, 0.03f, static_cast<std::uint32_t>(240 + i)),
              0.2f);
  }
  co_yield Slice{};
  crunches.WrapTail(LOOP);
  co_yield Slice{};
  out.Mix(crunches, 0.0f);
  co_return;
}

}  // namespace game::presentation::sounds
