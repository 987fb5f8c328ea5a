#include "game/presentation/sounds/instruments.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "game/presentation/sounds/envelope.h"
#include "game/presentation/sounds/filters.h"
#include "game/presentation/sounds/noise.h"
#include "game/presentation/sounds/oscillator.h"

namespace game::presentation::sounds {

namespace {

constexpr float LN_1000 = 6.907755f;
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// A held pad note is the longest piece of a track; it is made this many frames at a time.
constexpr int PAD_FRAMES_PER_SLICE = 16384;

struct PanGains {
  float left;
  float right;
};

// Equal power, and unity for both sides in the centre, so a centred part sounds as loud in stereo as in
// mono.
PanGains Pan(float pan) {
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  return {std::cos(angle) * std::numbers::sqrt2_v<float>, std::sin(angle) * std::numbers::sqrt2_v<float>};
}

void Put(SoundBuffer& buffer, int frame, float value, const PanGains& pan) {
  if (buffer.GetChannels() == 1) {
    buffer.Add(frame, value);
  } else {
    buffer.Add(frame, value * pan.left, value * pan.right);
  }
}

}  // namespace

float NoteFrequency(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

void AddStrike(SoundBuffer& buffer, float start, const StrikeParameters& strike, float gain, float pan) {
  const int rate = buffer.GetSampleRate();
  const int first = buffer.ToFrames(start);
  const PanGains pans = Pan(pan);
  const int rise = std::max(1, rate / 2000);  // half a millisecond
  for (const Mode& mode : strike.modes) {
    if (mode.frequency <= 0.0f || mode.frequency >= 0.45f * rate) continue;
    const int length = std::max(1, static_cast<int>(mode.decay * rate));
    if (!buffer.Overlaps(first, length)) continue;
    const float perSample = std::exp(-LN_1000 / (mode.decay * rate));
    const std::complex<float> step = std::polar(perSample, TWO_PI * mode.frequency / rate);
    std::complex<float> z(0.0f, mode.amplitude * gain);
    for (int i = 0; i < length && first + i < buffer.GetEndFrame(); ++i) {
      const float shape = i < rise ? 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / rise) : 1.0f;
      // The imaginary part: a sine that starts at zero.
      Put(buffer, first + i, z.imag() * shape, pans);
      z *= step;
    }
  }
  if (strike.tapLevel <= 0.0f) return;
  Noise noise(strike.seed);
  OnePole tone(strike.tapBrightness, rate);
  const int tap = std::max(2, static_cast<int>(strike.tapSeconds * rate));
  if (!buffer.Overlaps(first, tap)) return;
  for (int i = 0; i < tap && first + i < buffer.GetEndFrame(); ++i) {
    const float window = 0.5f - 0.5f * std::cos(TWO_PI * i / (tap - 1));
    Put(buffer, first + i, tone.LowPass(noise.White()) * window * strike.tapLevel * gain, pans);
  }
}

StrikeParameters WoodBlock(float fundamental, float brightness, float decay, std::uint32_t seed) {
  const float b = std::clamp(brightness, 0.0f, 1.0f);
  StrikeParameters wood;
  wood.modes = {{fundamental, 1.0f, decay},
                {fundamental * 2.756f, 0.1f + 0.45f * b, decay * 0.55f},
                {fundamental * 5.404f, 0.3f * b, decay * 0.35f},
                {fundamental * 8.933f, 0.12f * b, decay * 0.22f}};
  wood.tapLevel = 0.15f + 0.3f * b;
  wood.tapBrightness = 1500.0f + 5000.0f * b;
  wood.tapSeconds = 0.003f;
  wood.seed = seed;
  return wood;
}

void AddBell(SoundBuffer& buffer, float start, float frequency, const BellParameters& bell, float gain,
             float pan) {
  const int rate = buffer.GetSampleRate();
  const int first = buffer.ToFrames(start);
  const PanGains pans = Pan(pan);
  const int length = static_cast<int>(bell.decay * rate);
  if (!buffer.Overlaps(first, length)) return;
  const int attack = std::max(1, static_cast<int>(bell.attack * rate));
  // Both decays run as a factor per sample rather than an exponential each time.
  const float toneFall = std::exp(-LN_1000 / (bell.decay * rate));
  const float brightnessFall = std::exp(-LN_1000 / (bell.indexDecay * rate));
  float level = 1.0f;
  float index = bell.index;
  double carrier = 0.0;
  double modulator = 0.0;
  for (int i = 0; i < length && first + i < buffer.GetEndFrame(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float vibrato =
        bell.vibratoDepth > 0.0f ? 1.0f + bell.vibratoDepth * Sine(bell.vibratoRate * t) : 1.0f;
    const double f = frequency * vibrato;
    const float value = Sine(carrier + index * Sine(modulator) / TWO_PI);
    const float rise = i < attack ? 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / attack) : 1.0f;
    // The last few milliseconds bend down to silence, so the note never ends on a step.
    const float end = std::min(1.0f, static_cast<float>(length - i) / (0.005f * rate));
    Put(buffer, first + i, value * rise * level * end * gain, pans);
    if (i >= attack) level *= toneFall;
    index *= brightnessFall;
    carrier += f / rate;
    modulator += f * bell.ratio / rate;
  }
}

void AddPluck(SoundBuffer& buffer, float start, float frequency, const PluckParameters& pluck, float gain,
              float pan) {
  const int rate = buffer.GetSampleRate();
  const int first = buffer.ToFrames(start);
  const int length = static_cast<int>(pluck.length * rate);
  if (!buffer.Overlaps(first, length)) return;
  const PanGains pans = Pan(pan);
  // The loop's filter averages a sample with the one before it, weighted by `blend`, which also delays
  // the loop by `blend` samples; the read position makes up for it.
  const float blend = 0.5f - 0.4f * std::clamp(pluck.brightness, 0.0f, 1.0f);
  const double period = static_cast<double>(rate) / frequency - blend;
  const int size = static_cast<int>(period) + 4;
  std::vector<float> line(static_cast<std::size_t>(size), 0.0f);
  Noise noise(pluck.seed);
  // Two poles: the pick is soft, its noise rounded well below the string's own brightness.
  OnePole excitation(300.0f + 3500.0f * pluck.brightness, rate);
  OnePole excitationAgain(300.0f + 3500.0f * pluck.brightness, rate);
  const int burst = static_cast<int>(period);
  for (int i = 0; i < burst; ++i) line[i] = excitationAgain.LowPass(excitation.LowPass(noise.White()));
  // Zero mean, so the string does not carry a DC offset round and round, and a peak of 1, so a dull
  // pluck is as loud as a bright one.
  float mean = 0.0f;
  for (int i = 0; i < burst; ++i) mean += line[i];
  mean /= std::max(burst, 1);
  float peak = 0.0f;
  for (int i = 0; i < burst; ++i) {
    line[i] -= mean;
    peak = std::max(peak, std::fabs(line[i]));
  }
  if (peak > 0.0f) {
    for (int i = 0; i < burst; ++i) line[i] /= peak;
  }

  const float loss = std::pow(0.001f, 1.0f / (frequency * pluck.decay));
  const int fade = std::max(1, rate / 50);
  int write = burst % size;
  float previous = 0.0f;
  for (int i = 0; i < length && first + i < buffer.GetEndFrame(); ++i) {
    const double readPosition = write - period;
    const double wrapped = readPosition < 0 ? readPosition + size : readPosition;
    const int a = static_cast<int>(wrapped);
    const auto t = static_cast<float>(wrapped - a);
    const float delayed = line[a % size] * (1.0f - t) + line[(a + 1) % size] * t;
    const float filtered = loss * ((1.0f - blend) * delayed + blend * previous);
    previous = delayed;
    // Before the loop has gone round once, the line still holds the burst itself.
    const float out = i < burst ? line[i] : filtered;
    if (i >= burst) {
      line[write] = filtered;
      write = (write + 1) % size;
    }
    const float end = std::min(1.0f, static_cast<float>(length - i) / fade);
    const float onset = std::min(1.0f, static_cast<float>(i) / (0.003f * rate));
    Put(buffer, first + i, out * end * onset * gain, pans);
  }
}

void AddPadNote(SoundBuffer& buffer, float start, float held, float frequency, const PadParameters& pad,
                float gain, float pan) {
  AddPadNoteInSlices(buffer, start, held, frequency, pad, gain, pan).Finish();
}

SlicedWork AddPadNoteInSlices(SoundBuffer& buffer, float start, float held, float frequency,
                              PadParameters pad, float gain, float pan) {
  const int rate = buffer.GetSampleRate();
  const int first = buffer.ToFrames(start);
  const Adsr envelope{pad.attack, 0.0f, 1.0f, pad.release};
  const int length = static_cast<int>(envelope.GetLength(held) * rate);
  if (!buffer.Overlaps(first, length)) co_return;
  constexpr int VOICES = 2;
  constexpr int CONTROL_STEP = 64;
  const float detunes[VOICES] = {1.0f - pad.detune, 1.0f + pad.detune};
  const PanGains pans[VOICES] = {Pan(pan - 0.35f), Pan(pan + 0.35f)};
  // Each voice starts at its own phase, so the pair does not begin with a spike.
  double phases[VOICES] = {0.13, 0.61};
  Biquad filters[VOICES];
  // The envelope and the filter move at a control rate, the level in straight lines between.
  float levelFrom = 0.0f;
  float levelTo = 0.0f;
  for (int i = 0; i < length && first + i < buffer.GetEndFrame(); ++i) {
    if (i % PAD_FRAMES_PER_SLICE == 0 && i > 0) co_yield Slice{};
    if (i % CONTROL_STEP == 0) {
      const float t = static_cast<float>(i) / rate;
      levelFrom = envelope.At(t, held);
      levelTo = envelope.At(t + static_cast<float>(CONTROL_STEP) / rate, held);
      const float swell = 1.0f + pad.breath * Sine(pad.breathRate * (start + t));
      const float cutoff = pad.brightness * (0.35f + 0.65f * levelFrom) * swell;
      for (Biquad& filter : filters) filter.Set(Biquad::Kind::LowPass, cutoff, 0.6f, rate);
    }
    const float level =
        levelFrom + (levelTo - levelFrom) * static_cast<float>(i % CONTROL_STEP) / CONTROL_STEP;
    for (int v = 0; v < VOICES; ++v) {
      const double increment = frequency * detunes[v] / rate;
      const float value = filters[v].Process(Saw(phases[v], increment)) * level * gain / VOICES;
      phases[v] += increment;
      if (phases[v] >= 1.0) phases[v] -= 1.0;
      Put(buffer, first + i, value, pans[v]);
    }
  }
}

}  // namespace game::presentation::sounds
