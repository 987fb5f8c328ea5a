/*
 * Turns a cut-off frequency into coefficients and runs samples through them one at a time. Setting
 * leaves the state alone and processing advances it, so samples must arrive in order and each
 * signal needs its own filter.
 */
#include "game/presentation/sounds/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::presentation::sounds {

void OnePole::SetCutoff(float cutoff, int sampleRate) {
  const float limited = std::clamp(cutoff, 1.0f, 0.49f * sampleRate);
  // At 1000 Hz and 44100 samples a second this gives 1 - exp(-0.1425), about 0.133: each sample
  // closes that share of the gap to the input.
  _coefficient = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * limited / sampleRate);
}

float OnePole::LowPass(float x) {
  _state += _coefficient * (x - _state);
  return _state;
}

void Biquad::Set(Kind kind, float frequency, float q, int sampleRate) {
  // Staying under half the sample rate keeps sin(w) and alpha positive, so a0 stays above 1.
  const float f = std::clamp(frequency, 5.0f, 0.45f * sampleRate);
  const float w = 2.0f * std::numbers::pi_v<float> * f / sampleRate;
  const float cosw = std::cos(w);
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
  switch (kind) {
    case Kind::LowPass:
      b0 = (1.0f - cosw) * 0.5f;
      b1 = 1.0f - cosw;
      b2 = b0;
      break;
    case Kind::HighPass:
      b0 = (1.0f + cosw) * 0.5f;
      b1 = -(1.0f + cosw);
      b2 = b0;
      break;
    case Kind::BandPass:
      // Peak gain 1 at the centre.
      b0 = alpha;
      b1 = 0.0f;
      b2 = -alpha;
      break;
  }
  const float a0 = 1.0f + alpha;
  _b0 = b0 / a0;
  _b1 = b1 / a0;
  _b2 = b2 / a0;
  _a1 = -2.0f * cosw / a0;
  _a2 = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
  // Transposed direct form II.
  const float y = _b0 * x + _z1;
  // Uses the old _z2, so it has to run before the next line replaces it.
  _z1 = _b1 * x - _a1 * y + _z2;
  _z2 = _b2 * x - _a2 * y;
  return y;
}

}  // namespace game::presentation::sounds
