#include "game/presentation/sounds/reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/presentation/sounds/filters.h"

namespace game::presentation::sounds {

namespace {

// Delays in milliseconds, mutually far from simple ratios so the echoes do not line up.
constexpr std::array<float, 6> COMB_MS = {29.7f, 37.1f, 41.1f, 43.7f, 31.3f, 35.9f};
constexpr std::array<float, 3> ALLPASS_MS = {5.0f, 1.7f, 0.73f};
constexpr float STEREO_SPREAD_MS = 0.53f;

class Comb {
 public:
  Comb(int length, float feedback, float damping, int rate)
      : _line(static_cast<std::size_t>(length), 0.0f), _feedback(feedback), _damping(damping, rate) {}
  float Process(float x) {
    const float out = _line[_index];
    _line[_index] = x + _damping.LowPass(out) * _feedback;
    if (++_index == _line.size()) _index = 0;
    return out;
  }

 private:
  std::vector<float> _line;
  std::size_t _index = 0;
  float _feedback;
  OnePole _damping;
};

class Allpass {
 public:
  explicit Allpass(int length) : _line(static_cast<std::size_t>(length), 0.0f) {}
  float Process(float x) {
    const float delayed = _line[_index];
    const float y = delayed - GAIN * x;
    _line[_index] = x + GAIN * y;
    if (++_index == _line.size()) _index = 0;
    return y;
  }

 private:
  static constexpr float GAIN = 0.6f;
  std::vector<float> _line;
  std::size_t _index = 0;
};

struct Tank {
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;

  Tank(const ReverbParameters& reverb, int rate, float spreadMs) {
    for (const float ms : COMB_MS) {
      const int length = std::max(1, static_cast<int>((ms + spreadMs) * 0.001f * rate));
      const float feedback = std::pow(10.0f, -3.0f * (static_cast<float>(length) / rate) / reverb.decay);
      combs.emplace_back(length, feedback, reverb.damping, rate);
    }
    for (const float ms : ALLPASS_MS)
      allpasses.emplace_back(std::max(1, static_cast<int>((ms + spreadMs * 0.3f) * 0.001f * rate)));
  }

  float Process(float x) {
    float sum = 0.0f;
    for (Comb& comb : combs) sum += comb.Process(x);
    sum /= static_cast<float>(combs.size());
    for (Allpass& allpass : allpasses) sum = allpass.Process(sum);
    return sum;
  }
};

}  // namespace

void ApplyReverb(SoundBuffer& buffer, const ReverbParameters& reverb) {
  const int rate = buffer.GetSampleRate();
  const int channels = buffer.GetChannels();
  const int frames = buffer.GetFrames();
  const int predelay = std::max(0, buffer.ToFrames(reverb.predelay));
  Tank left(reverb, rate, 0.0f);
  Tank right(reverb, rate, STEREO_SPREAD_MS);
  std::vector<float> delayLine(static_cast<std::size_t>(predelay) + 1, 0.0f);
  std::size_t delayIndex = 0;
  // The combs' average is quiet; this brings the tail up to about the level of the sound.
  constexpr float TAIL_GAIN = 3.0f;
  for (int i = 0; i < frames; ++i) {
    float input = 0.0f;
    for (int c = 0; c < channels; ++c) input += buffer.At(i, c);
    input /= static_cast<float>(channels);
    const float delayed = delayLine[delayIndex];
    delayLine[delayIndex] = input;
    if (++delayIndex == delayLine.size()) delayIndex = 0;
    const float wetLeft = left.Process(delayed) * TAIL_GAIN * reverb.wet;
    if (channels == 1) {
      buffer.At(i, 0) = buffer.At(i, 0) * reverb.dry + wetLeft;
      continue;
    }
    const float wetRight = right.Process(delayed) * TAIL_GAIN * reverb.wet;
    buffer.At(i, 0) = buffer.At(i, 0) * reverb.dry + wetLeft;
    buffer.At(i, 1) = buffer.At(i, 1) * reverb.dry + wetRight;
  }
}

void ApplyLoopedReverb(SoundBuffer& loop, const ReverbParameters& reverb, float warmupSeconds) {
  const int frames = loop.GetFrames();
  const int channels = loop.GetChannels();
  const int warmup = std::min(frames, loop.ToFrames(warmupSeconds));
  if (frames == 0) return;
  SoundBuffer run(loop.GetSampleRate(), channels, 0.0f);
  run.GetSamples().resize(static_cast<std::size_t>(warmup + frames) * channels);
  for (int i = 0; i < warmup; ++i) {
    for (int c = 0; c < channels; ++c) run.At(i, c) = loop.At(frames - warmup + i, c);
  }
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) run.At(warmup + i, c) = loop.At(i, c);
  }
  ApplyReverb(run, reverb);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) loop.At(i, c) = run.At(warmup + i, c);
  }
}

}  // namespace game::presentation::sounds
