// The tiles' sounds: buttons with a soft click and a chime of power, wires and wireless power in glass,
// the gap taking a tool, a tile crumbling away, the arrow's ping, the end of a level, and the workshop
// machines' one-off noises.
#include "game/presentation/sounds/instruments.h"
#include "game/presentation/sounds/reverb.h"
#include "game/presentation/sounds/sound_recipes.h"
#include "game/presentation/sounds/textures.h"

namespace game::presentation::sounds {

namespace {

// The glass of power: a clear, slightly inharmonic chime.
constexpr BellParameters POWER_GLASS{3.5f, 1.8f, 0.2f, 0.6f, 0.002f, 0.0f, 5.0f};
// The wireless kind shimmers.
constexpr BellParameters WIRELESS_GLASS{3.5f, 1.4f, 0.25f, 0.55f, 0.004f, 0.004f, 6.0f};

void AddButtonClick(SoundBuffer& out, float pitch, float gain) {
  StrikeParameters click{
      {{2100.0f * pitch, 0.3f, 0.012f}, {3400.0f * pitch, 0.15f, 0.009f}}, 0.5f, 5000.0f, 0.003f, 51};
  AddStrike(out, 0.0f, click, gain);
}

}  // namespace

SlicedWork MakeButtonOn(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.55f);
  AddButtonClick(out, 1.0f, 0.45f);
  co_yield Slice{};
  // The cap goes down with a soft low pop, and the power lights with a chime.
  AddGlide(out, 0.008f, {0.12f, 150.0f, 95.0f, 0.04f, 0.002f, 0.09f, 0.2f}, 0.5f);
  co_yield Slice{};
  AddBell(out, 0.04f, NoteFrequency(84.0f), POWER_GLASS, 0.28f);  // C6
  co_return;
}

SlicedWork MakeButtonOff(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.45f);
  AddButtonClick(out, 0.85f, 0.4f);
  co_yield Slice{};
  AddGlide(out, 0.008f, {0.1f, 95.0f, 135.0f, 0.04f, 0.002f, 0.07f, 0.2f}, 0.35f);
  co_yield Slice{};
  BellParameters soft = POWER_GLASS;
  soft.index = 0.8f;
  co_yield Slice{};
  soft.decay = 0.35f;
  co_yield Slice{};
  AddBell(out, 0.03f, NoteFrequency(79.0f), soft, 0.2f);  // G5
  co_return;
}

SlicedWork MakeWire(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.65f);
  // A warm hum of current swelling up and dying away under a chime.
  SoundBuffer hum(SFX_SAMPLE_RATE, 1, 0.5f);
  AddHum(hum, 0.0f, {0.5f, 110.0f, {1.0f, 0.5f, 0.3f, 0.15f}, 0.0f, 0.0f}, 0.12f);
  co_yield Slice{};
  hum.FadeIn(0.03f);
  co_yield Slice{};
  hum.FadeOut(0.42f);
  co_yield Slice{};
  out.Mix(hum, 0.0f);
  co_yield Slice{};
  AddBell(out, 0.0f, NoteFrequency(88.0f), POWER_GLASS, 0.3f);  // E6
  co_yield Slice{};
  AddBell(out, 0.05f, NoteFrequency(95.0f), POWER_GLASS, 0.12f);  // B6
  co_return;
}

SlicedWork MakeTransmitter(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.85f);
  // Power leaves through the air: a rising arpeggio that shimmers, over a breath of air.
  const float notes[] = {84.0f, 88.0f, 91.0f, 96.0f};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i)
    AddBell(out, 0.06f * i, NoteFrequency(notes[i]), WIRELESS_GLASS, 0.27f - 0.02f * i);
  co_yield Slice{};
  AddNoiseSweep(out, 0.0f, {0.6f, 2500.0f, 6000.0f, 1.5f, 0.4f, true, 61}, 0.05f);
  co_return;
}

SlicedWork MakeReceiver(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.7f);
  // And arrives: two notes answering, falling into place.
  AddBell(out, 0.0f, NoteFrequency(96.0f), WIRELESS_GLASS, 0.26f);  // C7
  co_yield Slice{};
  AddBell(out, 0.07f, NoteFrequency(91.0f), WIRELESS_GLASS, 0.3f);  // G6
  co_yield Slice{};
  AddNoiseSweep(out, 0.0f, {0.35f, 6000.0f, 3000.0f, 1.5f, 0.3f, true, 62}, 0.04f);
  co_return;
}

SlicedWork MakeGapFilled(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.75f);
  // The block slides down into the gap and settles with a deep, soft thunk.
  AddNoiseSweep(out, 0.0f, {0.45f, 1200.0f, 400.0f, 1.2f, 0.7f, true, 71}, 0.12f);
  co_yield Slice{};
  AddStrike(out, 0.44f, WoodBlock(150.0f, 0.35f, 0.12f, 72), 0.9f);
  co_return;
}

SlicedWork MakeVolatileFall(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 1.1f);
  // A small crack as the tile lets go, then it whistles away downwards.
  AddStrike(out, 0.0f, WoodBlock(520.0f, 0.6f, 0.03f, 81), 0.5f);
  co_yield Slice{};
  AddGlide(out, 0.02f, {1.05f, 700.0f, 180.0f, 0.6f, 0.04f, 1.1f, 0.15f}, 0.18f);
  co_yield Slice{};
  AddNoiseSweep(out, 0.02f, {1.0f, 2000.0f, 300.0f, 0.9f, 0.25f, true, 82}, 0.1f);
  co_return;
}

SlicedWork MakeArrow(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.5f);
  const BellParameters ping{1.4f, 1.2f, 0.15f, 0.45f, 0.002f, 0.0f, 5.0f};
  AddBell(out, 0.0f, NoteFrequency(93.0f), ping, 0.38f);  // A6
  co_yield Slice{};
  AddBell(out, 0.04f, NoteFrequency(100.0f), ping, 0.1f);  // E7
  co_return;
}

SlicedWork MakeEndTile(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 2, 2.4f);
  // A little fanfare of plucks up the pentatonic scale, resting on a soft chord, in a small room.
  const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f};  // C5 E5 G5 C6 E6
  for (int i = 0; i < 5; ++i) {
    const PluckParameters pluck{1.2f, 0.55f, 1.3f, static_cast<std::uint32_t>(91 + i)};
    AddPluck(out, 0.085f * i, NoteFrequency(notes[i]), pluck, 0.32f, -0.5f + 0.25f * i);
    AddBell(out, 0.085f * i, NoteFrequency(notes[i] + 12.0f), {3.0f, 0.6f, 0.2f, 0.5f, 0.002f, 0.0f, 5.0f},
            0.06f, 0.5f - 0.25f * i);
    co_yield Slice{};
  }
  const PadParameters pad{0.15f, 0.9f, 0.005f, 1800.0f, 0.0f, 0.1f};
  for (const float note : {60.0f, 67.0f, 74.0f, 76.0f}) {
    AddPadNote(out, 0.34f, 0.6f, NoteFrequency(note), pad, 0.1f);
    co_yield Slice{};
  }
  for (SlicedWork room = ApplyReverbInSlices(out, {1.4f, 4000.0f, 0.22f, 1.0f, 0.015f}); room.Step();)
    co_yield Slice{};
  co_return;
}

SlicedWork MakePush(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.5f);
  AddNoiseSweep(out, 0.0f, {0.25f, 400.0f, 1400.0f, 0.9f, 0.6f, true, 101}, 0.1f);
  co_yield Slice{};
  AddStrike(out, 0.05f, WoodBlock(200.0f, 0.4f, 0.08f, 102), 0.8f);
  co_return;
}

SlicedWork MakeTeleport(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 2, 1.1f);
  // A rising, wavering tone with glass sparkling around it.
  AddGlide(out, 0.0f, {0.7f, 400.0f, 1600.0f, 0.35f, 0.05f, 0.9f, 0.2f}, 0.12f);
  co_yield Slice{};
  const float notes[] = {84.0f, 91.0f, 86.0f, 93.0f, 88.0f, 96.0f, 91.0f, 98.0f};
  for (int i = 0; i < 8; ++i) {
    AddBell(out, 0.07f * i, NoteFrequency(notes[i]), WIRELESS_GLASS, 0.14f,
            (i % 2 ? 0.6f : -0.6f) * (i / 8.0f + 0.3f));
    co_yield Slice{};
  }
  for (SlicedWork room = ApplyReverbInSlices(out, {1.0f, 5000.0f, 0.2f, 1.0f, 0.01f}); room.Step();)
    co_yield Slice{};
  co_return;
}

SlicedWork MakeConstructor(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.95f);
  // The block is put together piece by piece, then shines.
  for (int i = 0; i < 4; ++i)
    AddStrike(out, 0.12f * i, WoodBlock(330.0f * (1.0f + 0.12f * i), 0.5f, 0.05f, 111 + i), 0.55f);
  co_yield Slice{};
  AddBell(out, 0.5f, NoteFrequency(91.0f), POWER_GLASS, 0.25f);  // G6
  co_return;
}

SlicedWork MakeConverter(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.85f);
  // A bubbly wobble rising as the colour turns over, and a chime when it has.
  Glide wobble{0.55f, 300.0f, 600.0f, 0.4f, 0.03f, 0.9f, 0.3f};
  AddGlide(out, 0.0f, wobble, 0.15f);
  co_yield Slice{};
  for (int i = 0; i < 5; ++i)
    AddGlide(out, 0.09f * i, {0.08f, 500.0f + 80.0f * i, 900.0f + 90.0f * i, 0.03f, 0.003f, 0.07f, 0.0f},
             0.12f);
  co_yield Slice{};
  AddBell(out, 0.5f, NoteFrequency(88.0f), POWER_GLASS, 0.22f);
  co_return;
}

SlicedWork MakeShelf(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.35f);
  AddStrike(out, 0.0f, WoodBlock(300.0f, 0.45f, 0.07f, 121), 0.8f);
  co_yield Slice{};
  AddStrike(out, 0.045f, WoodBlock(310.0f, 0.2f, 0.04f, 122), 0.25f);
  co_return;
}

SlicedWork MakePuzzlePartFall(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.9f);
  // A crumble of small bits, then the part drops away.
  const float times[] = {0.0f, 0.035f, 0.06f, 0.11f, 0.16f, 0.24f};
  const float pitches[] = {1300.0f, 950.0f, 1600.0f, 1100.0f, 820.0f, 1250.0f};
  for (int i = 0; i < 6; ++i)
    AddStrike(out, times[i], WoodBlock(pitches[i], 0.5f, 0.025f, 131 + i), 0.35f - 0.03f * i);
  co_yield Slice{};
  AddGlide(out, 0.05f, {0.8f, 600.0f, 200.0f, 0.5f, 0.03f, 0.8f, 0.1f}, 0.1f);
  co_return;
}

SlicedWork MakePuzzleTransmitter(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 1, 0.7f);
  AddBell(out, 0.0f, NoteFrequency(88.0f), WIRELESS_GLASS, 0.28f);  // E6
  co_yield Slice{};
  AddBell(out, 0.08f, NoteFrequency(95.0f), WIRELESS_GLASS, 0.24f);  // B6
  co_return;
}

SlicedWork MakeWardrobe(SoundBuffer& out) {
  out = SoundBuffer(SFX_SAMPLE_RATE, 2, 1.2f);
  // Something new to wear: a quick sparkle up the scale.
  const float notes[] = {91.0f, 93.0f, 96.0f, 98.0f, 100.0f};  // G6 A6 C7 D7 E7
  for (int i = 0; i < 5; ++i)
    AddBell(out, 0.05f * i, NoteFrequency(notes[i]), {3.5f, 1.2f, 0.2f, 0.5f, 0.002f, 0.0f, 5.0f},
            0.24f - 0.025f * i, -0.6f + 0.3f * i);
  co_yield Slice{};
  for (SlicedWork room = ApplyReverbInSlices(out, {1.2f, 5000.0f, 0.25f, 1.0f, 0.012f}); room.Step();)
    co_yield Slice{};
  co_return;
}

}  // namespace game::presentation::sounds
