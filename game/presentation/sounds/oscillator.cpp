/*
 * Turns a phase counted in cycles into waveform samples. The free functions keep no phase of their
 * own and wrap whatever they are given; Oscillator holds a running phase, picks one of them by
 * waveform and then steps on. Saw and Square share a correction at their jumps, which is why they
 * also need the phase step.
 */
#include "game/presentation/sounds/oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

namespace game::presentation::sounds {

namespace {

constexpr int TABLE_SIZE = 4096;

// Built on the first call. The extra last entry lets Sine read index + 1 at index 4095 without
// wrapping.
const std::array<float, TABLE_SIZE + 1>& SineTable() {
  static const std::array<float, TABLE_SIZE + 1> table = [] {
    std::array<float, TABLE_SIZE + 1> values{};
    for (int i = 0; i <= TABLE_SIZE; ++i)
      values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / TABLE_SIZE));
    return values;
  }();
  return table;
}

// The polyBLEP correction that rounds off a jump at phase 0.
double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  // The correction reaches one step either side of the jump: with dt 0.01, t 0.005 gives -0.25 and
  // t 0.995 gives 0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Wrap(double phase) {
  return phase - std::floor(phase);
}

}  // namespace

float Sine(double cycles) {
  const double position = Wrap(cycles) * TABLE_SIZE;
  const int index = static_cast<int>(position);
  const auto t = static_cast<float>(position - index);
  const auto& table = SineTable();
  return table[index] + (table[index + 1] - table[index]) * t;
}

float Saw(double phase, double increment) {
  const double t = Wrap(phase);
  return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, increment));
}

float Square(double phase, double increment) {
  const double t = Wrap(phase);
  double value = t < 0.5 ? 1.0 : -1.0;
  value += PolyBlep(t, increment);
  // The fall at half a cycle is moved to phase 0 by the added 0.5, and subtracted because it goes
  // down.
  value -= PolyBlep(Wrap(t + 0.5), increment);
  return static_cast<float>(value);
}

float Triangle(double phase) {
  const double t = Wrap(phase);
  return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

float Oscillator::Next(double frequency) {
  const double increment = frequency / _sampleRate;
  float value = 0.0f;
  switch (_waveform) {
    case Waveform::Sine:
      value = Sine(_phase);
      break;
    case Waveform::Triangle:
      value = Triangle(_phase);
      break;
    case Waveform::Saw:
      value = Saw(_phase, increment);
      break;
    case Waveform::Square:
      value = Square(_phase, increment);
      break;
  }
  // Stepping after the read makes the first sample use the starting phase. Carrying the phase over
  // lets the frequency change between calls without a jump.
  _phase = Wrap(_phase + increment);
  return value;
}

}  // namespace game::presentation::sounds
