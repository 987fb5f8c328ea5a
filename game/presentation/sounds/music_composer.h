// Writes the notes of a calm music track from a plan: soft pads holding a chord progression, a plucked
// or struck melody wandering over a pentatonic scale in call-and-answer phrases, a warm bass, a few
// glassy sparkles. The room around them and the loop's seam are music_tracks' work.
#pragma once

#include <cstdint>
#include <vector>

#include "game/presentation/sounds/instruments.h"
#include "game/presentation/sounds/reverb.h"
#include "game/presentation/sounds/sliced_work.h"
#include "game/presentation/sounds/sound_buffer.h"

namespace game::presentation::sounds {

// Music is made at half the mixer's rate: calm music has little above 10 kHz, and it halves the memory.
inline constexpr int MUSIC_SAMPLE_RATE = 24000;

struct MusicPlan {
  enum class Lead { Pluck, MusicBox, Marimba };

  const char* name = "";
  float beatsPerMinute = 72.0f;
  int bars = 24;  // of four beats; a multiple of the progression's length
  int root = 48;  // MIDI note of the pads' root (48 = C3)
  // The melody's scale, in semitones above the root (a pentatonic one).
  std::vector<int> scale = {0, 2, 4, 7, 9};
  // One chord per `barsPerChord` bars, as semitones from the root; it repeats.
  std::vector<std::vector<int>> progression;
  int barsPerChord = 2;

  PadParameters pad;
  float padGain = 0.1f;

  Lead lead = Lead::Pluck;
  float leadGain = 0.3f;
  int leadLowest = 67;  // MIDI range of the melody
  int leadHighest = 84;
  float noteDensity = 0.45f;  // chance of a note on an off-beat eighth
  float brightness = 0.5f;

  float bassGain = 0.16f;
  float sparkleGain = 0.05f;  // glass notes high above, now and then

  ReverbParameters reverb;
  std::uint32_t seed = 1;
};

// The length of the plan's loop in seconds.
float GetMusicLength(const MusicPlan& plan);
// How long the last notes ring past the loop's end at most; that ring is folded back onto the start.
inline constexpr float MUSIC_TAIL_SECONDS = 6.0f;
// Writes the plan's notes, dry, into `out` (stereo at MUSIC_SAMPLE_RATE), a slice at a time: the loop
// and its tail, or any window of them (`plan` and `out` must outlive the work).
SlicedWork ComposeNotesInSlices(const MusicPlan& plan, SoundBuffer& out);

}  // namespace game::presentation::sounds
