// Filters for the recipes: a one-pole smoother and the usual second-order sections (low-pass,
// high-pass, band-pass), whose cut-off may move from sample to sample for sweeps.
#pragma once

namespace game::presentation::sounds {

class OnePole {
 public:
  OnePole() = default;
  OnePole(float cutoff, int sampleRate) { SetCutoff(cutoff, sampleRate); }

  void SetCutoff(float cutoff, int sampleRate);
  float LowPass(float x);
  // What the low-pass takes away.
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float _coefficient = 1.0f;
  float _state = 0.0f;
};

class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad() = default;
  Biquad(Kind kind, float frequency, float q, int sampleRate) { Set(kind, frequency, q, sampleRate); }

  // New settings keep the filter's memory, so a sweep runs on smoothly.
  void Set(Kind kind, float frequency, float q, int sampleRate);
  float Process(float x);

 private:
  float _b0 = 1.0f, _b1 = 0.0f, _b2 = 0.0f, _a1 = 0.0f, _a2 = 0.0f;
  float _z1 = 0.0f, _z2 = 0.0f;
};

}  // namespace game::presentation::sounds
