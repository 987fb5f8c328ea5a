#include "engine/random/random.h"

namespace engine::random {

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  // 24 random bits give every float step in [0, 1] the same chance, on every standard library.
  const auto bits = static_cast<std::uint32_t>(_engine() >> 40);
  const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return min + (max - min) * unit;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps the draw unbiased and identical across standard libraries.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = _engine();
  while (draw >= limit) draw = _engine();
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine::random
