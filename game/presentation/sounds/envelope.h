// Loudness over time for the recipes' notes and knocks.
#pragma once

namespace game::presentation::sounds {

// Attack, decay to a sustain level, hold while the note is held, release. Times in seconds; the
// attack and release are shaped (sine and exponential) so notes start and end without clicks.
struct Adsr {
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.2f;

  // The level `t` seconds after the note starts, for a note held for `held` seconds.
  float At(float t, float held) const;
  // How long a note held for `held` seconds sounds in all.
  float GetLength(float held) const { return held + release; }
};

// A struck sound: a short rise and an exponential fall that loses 60 dB in `decaySeconds`.
float Strike(float t, float attackSeconds, float decaySeconds);

}  // namespace game::presentation::sounds
