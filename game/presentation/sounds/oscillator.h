// Oscillators for the sound recipes. Phases are in cycles (0..1). The sine comes from a table, fast
// enough for a minute of music with many voices; saw and square are band-limited (polyBLEP) so high
// notes do not alias into a hiss.
#pragma once

namespace game::presentation::sounds {

// sin(2π·cycles), for any value of cycles.
float Sine(double cycles);
// Rises from -1 to 1 once a cycle; `increment` is the phase step per sample (frequency / rate).
float Saw(double phase, double increment);
// +1 for the first half of a cycle, -1 for the second.
float Square(double phase, double increment);
float Triangle(double phase);

// A running oscillator: the phase moves on by frequency / rate each sample.
class Oscillator {
 public:
  enum class Waveform { Sine, Triangle, Saw, Square };

  Oscillator(Waveform waveform, int sampleRate, double phase = 0.0)
      : _waveform(waveform), _sampleRate(sampleRate), _phase(phase) {}

  // The next sample at this frequency.
  float Next(double frequency);
  double GetPhase() const { return _phase; }

 private:
  Waveform _waveform;
  int _sampleRate;
  double _phase;
};

}  // namespace game::presentation::sounds
