// A small room around the sounds: parallel damped combs into a chain of all-passes, with slightly
// different delays left and right so the tail spreads in stereo. Written from scratch to the classic
// design; the buffer needs room after the sound for the tail to ring out.
#pragma once

#include <memory>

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
// The same, a stretch of the sound at a time (`buffer` must outlive the work).
SlicedWork ApplyReverbInSlices(SoundBuffer& buffer, ReverbParameters reverb);
// For a seamless loop: the room as it sounds once the loop has been going round, so the tail of the
// end rings on over the start. `warmupSeconds` (several decay times) of the loop's end are run first.
void ApplyLoopedReverb(SoundBuffer& loop, const ReverbParameters& reverb, float warmupSeconds);
// The same, a slice at a time (`loop` must outlive the work).
SlicedWork ApplyLoopedReverbInSlices(SoundBuffer& loop, ReverbParameters reverb, float warmupSeconds);

// The room run along a sound a stretch at a time, for a track made in windows: it hears the stretches
// in order and keeps ringing from one into the next.
class RoomRun {
 public:
  RoomRun(const ReverbParameters& reverb, int sampleRate);
  ~RoomRun();
  RoomRun(RoomRun&&) noexcept;
  RoomRun& operator=(RoomRun&&) noexcept;

  // Hears frames [first, end) of the buffer (its own numbering) and leaves them as they are: filling
  // the room with a loop's end before the loop starts.
  void Listen(const SoundBuffer& buffer, int first, int end);
  // Adds the room to frames [first, end) of the buffer, in place.
  void Apply(SoundBuffer& buffer, int first, int end);

 private:
  class State;
  std::unique_ptr<State> _room;
  ReverbParameters _reverb;
};

}  // namespace game::presentation::sounds
