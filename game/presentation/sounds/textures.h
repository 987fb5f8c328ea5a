// Sound that is not a note: air moving (noise through a band that sweeps), a tone sliding in pitch,
// and the steady hum of a machine. The recipes layer these under their knocks and chimes.
#pragma once

#include <cstdint>
#include <vector>

#include "game/presentation/sounds/sound_buffer.h"

namespace game::presentation::sounds {

struct NoiseSweep {
  float seconds = 0.5f;
  float fromFrequency = 500.0f;  // Hz, centre of the band at the start
  float toFrequency = 2000.0f;   // at the end (exponential in between)
  float q = 1.0f;
  float peakAt = 0.5f;  // where the swell is loudest, as a fraction of the length
  bool pink = true;
  std::uint32_t seed = 3;
};
void AddNoiseSweep(SoundBuffer& buffer, float start, const NoiseSweep& sweep, float gain, float pan = 0.0f);

struct Glide {
  float seconds = 0.3f;
  float fromFrequency = 400.0f;
  float toFrequency = 800.0f;
  float glideSeconds = 0.1f;  // time to get most of the way there (exponential)
  float attack = 0.003f;
  float decay = 0.25f;  // seconds to fall by 60 dB
  float secondHarmonic = 0.0f;
};
void AddGlide(SoundBuffer& buffer, float start, const Glide& glide, float gain, float pan = 0.0f);

// A steady sum of harmonics of `fundamental` (amplitudes from the first up) over `seconds`, with an
// optional tremolo. Whole cycles of every partial and of the tremolo in a loop's length keep it seamless.
struct Hum {
  float seconds = 1.0f;
  float fundamental = 110.0f;
  std::vector<float> harmonics = {1.0f};
  float tremoloRate = 0.0f;  // Hz
  float tremoloDepth = 0.0f;
};
void AddHum(SoundBuffer& buffer, float start, const Hum& hum, float gain, float pan = 0.0f);

}  // namespace game::presentation::sounds
