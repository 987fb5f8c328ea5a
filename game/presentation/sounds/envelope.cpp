#include "game/presentation/sounds/envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::presentation::sounds {

namespace {

// ln(1000): an exponential that has fallen by 60 dB after one "decay time".
constexpr float LN_1000 = 6.907755f;

float Rise(float t, float attack) {
  if (attack <= 0.0f || t >= attack) return 1.0f;
  return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / attack);
}

}  // namespace

float Adsr::At(float t, float held) const {
  if (t < 0.0f) return 0.0f;
  auto levelWhileHeld = [this](float time) {
    if (time < attack) return Rise(time, attack);
    const float sinceAttack = time - attack;
    if (decay <= 0.0f) return sustain;
    return sustain + (1.0f - sustain) * std::exp(-sinceAttack * LN_1000 / (decay * 2.0f));
  };
  if (t < held) return levelWhileHeld(t);
  const float releaseStart = levelWhileHeld(held);
  const float sinceRelease = t - held;
  if (release <= 0.0f || sinceRelease >= release) return 0.0f;
  // Exponential fall, bent down to exactly zero at the end.
  const float x = sinceRelease / release;
  return releaseStart * std::exp(-x * 5.0f) * (1.0f - x);
}

float Strike(float t, float attackSeconds, float decaySeconds) {
  if (t < 0.0f) return 0.0f;
  return Rise(t, attackSeconds) * std::exp(-std::max(t - attackSeconds, 0.0f) * LN_1000 / decaySeconds);
}

}  // namespace game::presentation::sounds
