// The mixer's last stage: a look-ahead peak limiter on interleaved stereo. However many sounds pile up,
// no sample leaves it above the ceiling. It sees each peak a little before it plays (the look-ahead, a
// millisecond and a half of delay), lowers the gain smoothly just in time, and lets it come back slowly
// afterwards, so loud moments are turned down instead of clipped.
#pragma once

#include <vector>

namespace engine::audio {

class Limiter {
 public:
  explicit Limiter(int sampleRate, float ceiling = 0.95f, float lookaheadSeconds = 0.0015f,
                   float releaseSeconds = 0.15f);

  // Limits frames of interleaved stereo in place; the output is the input delayed by GetLatency().
  void Process(float* samples, int frames);
  // The look-ahead, in frames.
  int GetLatency() const { return _lookahead; }
  float GetCeiling() const { return _ceiling; }
  // The gain applied to the frame that came out last (1 = untouched).
  float GetCurrentGain() const { return _lastGain; }

 private:
  float _ceiling;
  int _lookahead;
  int _window;  // look-ahead + 1 frames
  double _release;

  // The delayed input, two values a frame, as a ring of _window frames.
  std::vector<float> _delay;
  // Running minimum of the wanted gains over the window: a queue of (frame, gain) ascending in gain.
  std::vector<long long> _minFrames;
  std::vector<float> _minGains;
  int _minHead = 0;
  int _minCount = 0;
  // Released gains over the window and their running sum, for the smoothing average.
  std::vector<float> _released;
  double _releasedSum = 0.0;
  float _lastReleased = 1.0f;
  float _lastGain = 1.0f;
  long long _frame = 0;
};

}  // namespace engine::audio
