/*
 * Keeps a snapshot's volumes in a list searched by group address, and leaves blending to the
 * mixer.
 */
#include "engine/audio/mixer_snapshot.h"

#include "engine/audio/mixer.h"

namespace engine::audio {

void MixerSnapshot::SetVolume(MixerGroup& group, float volume) {
  for (auto& [named, value] : _volumes) {
    // Replacing in place keeps one entry per group, so a transition blends each group once.
    if (named != &group) continue;
    value = volume;
    return;
  }
  _volumes.emplace_back(&group, volume);
}

std::optional<float> MixerSnapshot::GetVolume(const MixerGroup& group) const {
  for (const auto& [named, value] : _volumes) {
    if (named == &group) return value;
  }
  return std::nullopt;
}

void MixerSnapshot::TransitionTo(float seconds) {
  _mixer.TransitionTo(*this, seconds);
}

}  // namespace engine::audio
