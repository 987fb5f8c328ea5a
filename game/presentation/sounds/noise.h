// Seeded noise for the recipes: the same seed gives the same sound on every run and every machine.
#pragma once

#include <cstdint>

namespace game::presentation::sounds {

class Noise {
 public:
  explicit Noise(std::uint32_t seed = 1) : _state(seed ? seed : 1) {}

  // Uniform in [-1, 1].
  float White();
  // Uniform in [0, 1).
  float Uniform();
  // Soft, even-sounding noise with equal power per octave (about the level of White).
  float Pink();

 private:
  std::uint32_t _state;
  float _b0 = 0.0f, _b1 = 0.0f, _b2 = 0.0f, _b3 = 0.0f, _b4 = 0.0f, _b5 = 0.0f, _b6 = 0.0f;
};

}  // namespace game::presentation::sounds
