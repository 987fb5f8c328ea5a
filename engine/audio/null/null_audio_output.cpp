/*
 * Turns elapsed time into whole frames, has the mixer fill a block of that size, and keeps the
 * most recent sound for later reading.
 */
#include "engine/audio/null/null_audio_output.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"

namespace engine::audio::null {

void NullAudioOutput::Pump(Mixer& mixer, float seconds) {
  _owedFrames += std::max(seconds, 0.0f) * static_cast<double>(Mixer::SAMPLE_RATE);
  const auto frames = static_cast<int>(std::floor(_owedFrames));
  // 0.0167 seconds is 801.6 frames: 801 are mixed and 0.6 is owed to the next call, so rounding
  // does not add up.
  _owedFrames -= frames;
  MixFrames(mixer, frames);
}

void NullAudioOutput::Render(int frames) {
  if (Mixer* mixer = GetMixer()) MixFrames(*mixer, frames);
}

void NullAudioOutput::MixFrames(Mixer& mixer, int frames) {
  if (frames <= 0) return;
  _block.resize(static_cast<std::size_t>(frames) * Mixer::CHANNELS);
  mixer.Mix(_block);
  _mixedFrames += frames;
  if (maxRecordedFrames <= 0) return;
  _samples.insert(_samples.end(), _block.begin(), _block.end());
  const std::size_t limit = static_cast<std::size_t>(maxRecordedFrames) * Mixer::CHANNELS;
  // Drops the oldest samples, in whole frames since `limit` is a multiple of the channel count.
  if (_samples.size() > limit)
    _samples.erase(_samples.begin(), _samples.end() - static_cast<std::ptrdiff_t>(limit));
}

std::span<const float> NullAudioOutput::GetLastFrames(int frames) const {
  // A negative request counts as zero and gives an empty span.
  const std::size_t count =
      std::min(_samples.size(), static_cast<std::size_t>(std::max(frames, 0)) * Mixer::CHANNELS);
  return std::span<const float>(_samples).last(count);
}

}  // namespace engine::audio::null
