// Where the mixer's sound goes: a device (sdl/, web/) or a recording (null/). What a port implements:
// Pump, called once a frame on the main loop after the game's hooks, mixes as much as the device will
// need before the next frame. The output attaches itself to the scene's mixer and detaches when it dies.
#pragma once

#include "engine/core/lifetime.h"

namespace engine::audio {

class Mixer;

class AudioOutput {
 public:
  explicit AudioOutput(Mixer& mixer);
  virtual ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Mixes the sound of the next stretch of time; `seconds` is the real time of the frame that ended.
  virtual void Pump(Mixer& mixer, float seconds) = 0;

  // The mixer while it exists.
  Mixer* GetMixer() const { return _mixer.Get(); }

 private:
  WeakRef<Mixer> _mixer;
};

}  // namespace engine::audio
