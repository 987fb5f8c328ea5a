/*
 * Synthesises swept noise, sliding tones and steady hums, adding them sample by sample to what the
 * buffer already holds, so calls can be layered in one sound. Times in seconds become frames at
 * the buffer's own rate, and the samples pass through one panning helper that serves mono and
 * stereo alike.
 */
#include "game/presentation/sounds/textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/presentation/sounds/envelope.h"
#include "game/presentation/sounds/filters.h"
#include "game/presentation/sounds/noise.h"
#include "game/presentation/sounds/oscillator.h"

namespace game::presentation::sounds {

namespace {

// Mono ignores the pan. Stereo uses an equal-power law scaled by the square root of two: pan 0
// gives both channels the full value, pan -1 gives the first about 1.41 times it and the second
// nothing. The clamp keeps the angle in the quarter turn where neither gain is negative.
void Put(SoundBuffer& buffer, int frame, float value, float pan) {
  if (buffer.GetChannels() == 1) {
    buffer.Add(frame, value);
    return;
  }
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  buffer.Add(frame, value * std::cos(angle) * std::numbers::sqrt2_v<float>,
             value * std::sin(angle) * std::numbers::sqrt2_v<float>);
}

}  // namespace

void AddNoiseSweep(SoundBuffer& buffer, float start, const NoiseSweep& sweep, float gain, float pan) {
  const int rate = buffer.GetSampleRate();
  const int first = buffer.ToFrames(start);
  const int length = buffer.ToFrames(sweep.seconds);
  // A single frame would make the division by `length - 1` below a division by zero.
  if (length <= 1) return;
  Noise noise(sweep.seed);
  Biquad band;
  const float ratio = sweep.toFrequency / sweep.fromFrequency;
  // Kept off both ends because the swell divides by `peak` and by `1 - peak`.
  const float peak = std::clamp(sweep.peakAt, 0.01f, 0.99f);
  for (int i = 0; i < length; ++i) {
    const float x = static_cast<float>(i) / (length - 1);
    // The band moves every 32 frames, sparing a power and new coefficients per sample; frame 0
    // sets it before the first use. From 500 to 2000 Hz the ratio is 4, so halfway it sits at 1000
    // Hz.
    if (i % 32 == 0)
      band.Set(Biquad::Kind::BandPass, sweep.fromFrequency * std::pow(ratio, x), sweep.q, rate);
    // A smooth swell up to the peak and down to silence at the end.
    const float shape = x < peak
                            ? 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x / peak)
                            : 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * (x - peak) / (1.0f - peak));
    const float source = sweep.pink ? noise.Pink() : noise.White();
    Put(buffer, first + i, band.Process(source) * shape * gain, pan);
  }
}

void AddGlide(SoundBuffer& buffer, float start, const Glide& glide, float gain, float pan) {
  const int rate = buffer.GetSampleRate();
  const int first = buffer.ToFrames(start);
  const int length = buffer.ToFrames(glide.seconds);
  // A 5 ms closing ramp, 240 frames at 48 kHz, for tones still sounding when their length runs
  // out. At least 1, as it is a divisor.
  const int fade = std::max(1, rate / 200);
  double phase = 0.0;
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / rate;
    // After `glideSeconds` this reaches 1 - e^-3, about 0.95: a glide from 400 to 800 Hz is then
    // near 773 Hz.
    const float approach = 1.0f - std::exp(-3.0f * t / std::max(glide.glideSeconds, 1e-3f));
    const float frequency = glide.fromFrequency * std::pow(glide.toFrequency / glide.fromFrequency, approach);
    const float tone = Sine(phase) + glide.secondHarmonic * Sine(2.0 * phase);
    const float end = std::min(1.0f, static_cast<float>(length - i) / fade);
    Put(buffer, first + i, tone * Strike(t, glide.attack, glide.decay) * end * gain, pan);
    // Phase, in cycles, is summed step by step because the frequency changes; multiplying the
    // current frequency by the time would bend the pitch wrongly.
    phase += frequency / rate;
  }
}

// Adds no fade of its own, so a hum that is not a whole number of cycles long needs one from the
// caller, as MakeWire does.
void AddHum(SoundBuffer& buffer, float start, const Hum& hum, float gain, float pan) {
  const int rate = buffer.GetSampleRate();
  const int first = buffer.ToFrames(start);
  const int length = buffer.ToFrames(hum.seconds);
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / rate;
    float value = 0.0f;
    for (std::size_t h = 0; h < hum.harmonics.size(); ++h)
      value += hum.harmonics[h] * Sine(hum.fundamental * static_cast<double>(h + 1) * t);
    // Swings between 1 and 1 - depth, so tremolo only lowers the level. At rate 0 it is a constant
    // 1 - depth / 2.
    const float tremolo = 1.0f - hum.tremoloDepth * (0.5f + 0.5f * Sine(hum.tremoloRate * t));
    Put(buffer, first + i, value * tremolo * gain, pan);
  }
}

}  // namespace game::presentation::sounds
