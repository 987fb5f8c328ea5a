/*
 * Keeps each source's playback state and the process-wide list of sources that have been asked to
 * sound. Play and PlayOneShot add a source on first use, and only destruction removes it, so a
 * stopped source stays listed.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <utility>

namespace engine::audio {

namespace {

std::vector<AudioSource*>& Sounding() {
  static std::vector<AudioSource*> sources;
  return sources;
}

}  // namespace

AudioSource::~AudioSource() {
  // The list holds raw pointers, so a source must leave it before its memory goes.
  if (_registered) std::erase(Sounding(), this);
}

const std::vector<AudioSource*>& AudioSource::GetAllSounding() {
  return Sounding();
}

void AudioSource::Register() {
  if (_registered) return;
  _registered = true;
  Sounding().push_back(this);
}

void AudioSource::Play() {
  Register();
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
  // Pausing a stopped source does nothing.
  if (_playing) _paused = true;
}

void AudioSource::UnPause() {
  _paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
  if (!oneShotClip) return;
  Register();
  _pendingOneShots.push_back({std::move(oneShotClip), volumeScale});
}

std::vector<AudioSource::OneShot> AudioSource::TakePendingOneShots() {
  return std::exchange(_pendingOneShots, {});
}

}  // namespace engine::audio
