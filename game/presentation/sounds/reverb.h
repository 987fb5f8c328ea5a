// A small room around the sounds: parallel damped combs into a chain of all-passes, with slightly
// different delays left and right so the tail spreads in stereo. Written from scratch to the classic
// design; the buffer needs room after the sound for the tail to ring out.
#pragma once

#include "game/presentation/sounds/sliced_work.h"
#include "game/presentation/sounds/sound_buffer.h"

namespace game::presentation::sounds {

struct ReverbParameters {
  float decay = 1.6f;       // seconds for the tail to fall by 60 dB
  float damping = 3500.0f;  // Hz: the tail loses its highs above this
  float wet = 0.25f;        // level of the tail
  float dry = 1.0f;         // level of the sound itself
  float predelay = 0.012f;  // seconds before the tail starts
};

void ApplyReverb(SoundBuffer& buffer, const ReverbParameters& reverb);
// For a seamless loop: the room as it sounds once the loop has been going round, so the tail of the
// end rings on over the start. `warmupSeconds` (several decay times) of the loop's end are run first.
void ApplyLoopedReverb(SoundBuffer& loop, const ReverbParameters& reverb, float warmupSeconds);
// The same, a slice at a time (`loop` must outlive the work).
SlicedWork ApplyLoopedReverbInSlices(SoundBuffer& loop, ReverbParameters reverb, float warmupSeconds);

}  // namespace game::presentation::sounds
