// The game's one source of randomness. Seeded, so a run with a seed and an input script repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine::random {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5EEDu) : _engine(seed) {}

  void Seed(std::uint64_t seed) { _engine.seed(seed); }
  // Uniform in [min, max] (both ends included).
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 _engine;
};

}  // namespace engine::random
