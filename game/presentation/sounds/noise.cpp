#include "game/presentation/sounds/noise.h"

namespace game::presentation::sounds {

float Noise::Uniform() {
  // xorshift32
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  return static_cast<float>(_state >> 8) / 16777216.0f;
}

float Noise::White() {
  return Uniform() * 2.0f - 1.0f;
}

float Noise::Pink() {
  // A sum of one-pole filters spread over the octaves, the usual way to tilt white noise by 3 dB per
  // octave.
  const float white = White();
  _b0 = 0.99886f * _b0 + white * 0.0555179f;
  _b1 = 0.99332f * _b1 + white * 0.0750759f;
  _b2 = 0.96900f * _b2 + white * 0.1538520f;
  _b3 = 0.86650f * _b3 + white * 0.3104856f;
  _b4 = 0.55000f * _b4 + white * 0.5329522f;
  _b5 = -0.7616f * _b5 - white * 0.0168980f;
  const float pink = _b0 + _b1 + _b2 + _b3 + _b4 + _b5 + _b6 + white * 0.5362f;
  _b6 = white * 0.115926f;
  return pink * 0.2f;
}

}  // namespace game::presentation::sounds
