/*
 * Turns toggler progress, 0 in the first state and 1 in the second, into the volume of a sound
 * source. Playback starts silent ahead of a fade-in and stops only once a fade-out has finished.
 */
#include "game/animation/audio_source_toggler.h"

#include "game/animation/ease.h"

namespace game::animation {

using engine::audio::AudioSource;
using engine::scene::Object;

void AudioSourceToggler::OnStarted(Object& parent, bool isActivatingFirst) {
  if (AudioSource* source = audioSource.Get()) {
    if (isActivatingFirst) {
      source->volume = maxVolume;
    } else {
      source->volume = 0.0f;
      source->Play();
    }
  }
  GenericToggler::OnStarted(parent, isActivatingFirst);
}

void AudioSourceToggler::OnUpdate(Object& parent, float progress, bool isActivatingFirst) {
  // Progress runs from 1 down to 0 towards the first state, so one formula serves both directions.
  if (AudioSource* source = audioSource.Get()) source->volume = Ease::InOutSine(progress) * maxVolume;
  GenericToggler::OnUpdate(parent, progress, isActivatingFirst);
}

void AudioSourceToggler::OnFinished(Object& parent, bool isFirstActive) {
  if (AudioSource* source = audioSource.Get()) {
    if (isFirstActive) {
      source->volume = 0.0f;
      source->Stop();
    } else {
      source->volume = maxVolume;
    }
  }
  GenericToggler::OnFinished(parent, isFirstActive);
}

}  // namespace game::animation
