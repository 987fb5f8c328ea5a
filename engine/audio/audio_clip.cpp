/*
 * Converts a clip's samples between floats and 16-bit integers, using 32767 as full scale both
 * ways.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

std::vector<float> AudioClip::ToFloats() const {
  if (pcm16.empty()) return samples;
  std::vector<float> floats(pcm16.size());
  std::transform(pcm16.begin(), pcm16.end(), floats.begin(),
                 [](std::int16_t value) { return static_cast<float>(value) * PCM16_SCALE; });
  return floats;
}

void AudioClip::ConvertToPcm16() {
  if (samples.empty()) return;
  pcm16.resize(samples.size());
  std::transform(samples.begin(), samples.end(), pcm16.begin(), [](float sample) {
    // NaN and infinities become silence, since clamping would let NaN through to the integer
    // conversion.
    const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
  });
  // Assigning a fresh vector gives up the old storage, which clear() would keep.
  samples = std::vector<float>();
}

}  // namespace engine::audio
