/*
 * Ties an output to its mixer for its lifetime; a replaced output leaves its successor attached
 * when destroyed.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/mixer.h"

namespace engine::audio {

AudioOutput::AudioOutput(Mixer& mixer) : _mixer(&mixer) {
  mixer.SetOutput(this);
}

AudioOutput::~AudioOutput() {
  Mixer* mixer = _mixer.Get();
  if (mixer && mixer->GetOutput() == this) mixer->SetOutput(nullptr);
}

}  // namespace engine::audio
