#include "engine/audio/audio_source.h"

#include <utility>

namespace engine::audio {

void AudioSource::Play() {
  _playing = true;
  _paused = false;
  timeSamples = 0;
}

void AudioSource::Stop() {
  _playing = false;
  _paused = false;
  timeSamples = 0;
}

void AudioSource::Pause() {
  if (_playing) _paused = true;
}

void AudioSource::UnPause() {
  _paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
  if (!oneShotClip) return;
  _pendingOneShots.push_back({std::move(oneShotClip), volumeScale});
}

std::vector<AudioSource::OneShot> AudioSource::TakePendingOneShots() {
  return std::exchange(_pendingOneShots, {});
}

}  // namespace engine::audio
