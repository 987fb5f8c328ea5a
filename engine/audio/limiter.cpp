#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

Limiter::Limiter(int sampleRate, float ceiling, float lookaheadSeconds, float releaseSeconds)
    : _ceiling(ceiling),
      _lookahead(std::max(1, static_cast<int>(std::lround(lookaheadSeconds * sampleRate)))),
      _window(_lookahead + 1),
      _release(1.0 - std::exp(-1.0 / (std::max(releaseSeconds, 1e-4f) * sampleRate))),
      _delay(static_cast<std::size_t>(_window) * 2, 0.0f),
      _minFrames(static_cast<std::size_t>(_window), 0),
      _minGains(static_cast<std::size_t>(_window), 1.0f),
      _released(static_cast<std::size_t>(_window), 1.0f),
      _releasedSum(static_cast<double>(_window)) {}

// Why the output never passes the ceiling: the frame leaving now entered `lookahead` frames ago, and
// every released gain in the averaging window is at most the minimum wanted gain over a window that
// contains that frame. So their average is at most the gain that frame needs.
void Limiter::Process(float* samples, int frames) {
  const int window = _window;
  for (int i = 0; i < frames; ++i) {
    float& left = samples[2 * i];
    float& right = samples[2 * i + 1];
    const float inLeft = std::isfinite(left) ? left : 0.0f;
    const float inRight = std::isfinite(right) ? right : 0.0f;
    const float peak = std::max(std::fabs(inLeft), std::fabs(inRight));
    const float wanted = peak > _ceiling ? _ceiling / peak : 1.0f;

    // Running minimum over the last `window` frames: drop what left the window, then every entry the
    // new gain undercuts, then queue the new one.
    while (_minCount > 0 && _frame - _minFrames[_minHead] >= window) {
      _minHead = (_minHead + 1) % window;
      --_minCount;
    }
    while (_minCount > 0) {
      const int back = (_minHead + _minCount - 1) % window;
      if (_minGains[back] < wanted) break;
      --_minCount;
    }
    const int slot = (_minHead + _minCount) % window;
    _minFrames[slot] = _frame;
    _minGains[slot] = wanted;
    ++_minCount;
    const float held = _minGains[_minHead];

    // Slow release, never above what the window needs.
    const float released =
        std::min(held, static_cast<float>(_lastReleased + (1.0 - _lastReleased) * _release));
    _lastReleased = released;
    const int ring = static_cast<int>(_frame % window);
    _releasedSum += released - _released[ring];
    _released[ring] = released;
    // Recomputed now and then so rounding never piles up.
    if (ring == 0) {
      _releasedSum = 0.0;
      for (const float value : _released) _releasedSum += value;
    }
    const float gain = std::min(1.0f, static_cast<float>(_releasedSum / window));
    _lastGain = gain;

    // The delay line: out goes the frame that came in `lookahead` frames ago.
    const int delayed = static_cast<int>((_frame + 1) % window);
    const float outLeft = _delay[2 * delayed];
    const float outRight = _delay[2 * delayed + 1];
    _delay[2 * ring] = inLeft;
    _delay[2 * ring + 1] = inRight;
    left = std::clamp(outLeft * gain, -_ceiling, _ceiling);
    right = std::clamp(outRight * gain, -_ceiling, _ceiling);
    ++_frame;
  }
}

}  // namespace engine::audio
