// The recipes' instruments, each written into a buffer at a time with a gain (and a pan in stereo):
// - a struck body (wood, a button cap): a few decaying resonances with a short noise tap;
// - an FM bell: glassy, inharmonic partials whose brightness fades faster than the tone;
// - a plucked string (Karplus-Strong): a noise burst circulating in a tuned, softly damped delay;
// - a pad voice: detuned soft saws under a slow filter, for chords that breathe.
#pragma once

#include <cstdint>
#include <vector>

#include "game/presentation/sounds/sliced_work.h"
#include "game/presentation/sounds/sound_buffer.h"

namespace game::presentation::sounds {

struct Mode {
  float frequency;  // Hz
  float amplitude;
  float decay;  // seconds to fall by 60 dB
};

struct StrikeParameters {
  std::vector<Mode> modes;
  float tapLevel = 0.3f;          // the noise of the contact itself
  float tapBrightness = 3000.0f;  // Hz, low-pass of that noise
  float tapSeconds = 0.004f;
  std::uint32_t seed = 1;
};
void AddStrike(SoundBuffer& buffer, float start, const StrikeParameters& strike, float gain,
               float pan = 0.0f);
// A small block of wood: the resonances of a free bar over `fundamental`, the upper ones quieter and
// shorter; `brightness` (0..1) lifts them and the tap, `decay` is the fundamental's ring.
StrikeParameters WoodBlock(float fundamental, float brightness, float decay, std::uint32_t seed = 1);

struct BellParameters {
  float ratio = 3.5f;        // modulator to carrier frequency; non-integers sound glassy
  float index = 2.0f;        // modulation depth at the strike
  float indexDecay = 0.25f;  // seconds for the brightness to fall by 60 dB
  float decay = 1.2f;        // seconds for the tone to fall by 60 dB
  float attack = 0.002f;
  float vibratoDepth = 0.0f;  // fraction of the frequency
  float vibratoRate = 5.0f;   // Hz
};
void AddBell(SoundBuffer& buffer, float start, float frequency, const BellParameters& bell, float gain,
             float pan = 0.0f);

struct PluckParameters {
  float decay = 1.5f;       // seconds to fall by 60 dB
  float brightness = 0.5f;  // 0 dull .. 1 bright
  float length = 2.0f;      // seconds written
  std::uint32_t seed = 7;
};
void AddPluck(SoundBuffer& buffer, float start, float frequency, const PluckParameters& pluck, float gain,
              float pan = 0.0f);

struct PadParameters {
  float attack = 1.2f;
  float release = 1.5f;
  float detune = 0.006f;      // fraction between the voice's saws
  float brightness = 900.0f;  // Hz, filter cut-off at full level
  float breath = 0.25f;       // how far the cut-off follows a slow swell
  float breathRate = 0.13f;   // Hz
};
// A held note of `held` seconds (it then releases).
void AddPadNote(SoundBuffer& buffer, float start, float held, float frequency, const PadParameters& pad,
                float gain, float pan = 0.0f);
// The same note, written a slice at a time (`buffer` must outlive the work).
SlicedWork AddPadNoteInSlices(SoundBuffer& buffer, float start, float held, float frequency,
                              PadParameters pad, float gain, float pan = 0.0f);

// Frequency of a MIDI note number (69 = A 440 Hz).
float NoteFrequency(float note);

}  // namespace game::presentation::sounds
