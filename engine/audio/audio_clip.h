// A sound: interleaved samples with their rate and channel count. Clips are generated or loaded once
// and shared by every source that plays them. A clip keeps its samples as floats, or, for long sounds
// such as music, as 16-bit integers at half the memory; one of the two is filled, never both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
  // The scale of the 16-bit samples: 32767 is full scale.
  static constexpr float PCM16_SCALE = 1.0f / 32767.0f;

  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;       // interleaved
  std::vector<std::int16_t> pcm16;  // interleaved, in place of `samples`

  std::size_t GetSampleCount() const { return pcm16.empty() ? samples.size() : pcm16.size(); }
  // Sample frames (one value per channel each).
  int GetFrameCount() const { return channels > 0 ? static_cast<int>(GetSampleCount()) / channels : 0; }
  float GetLength() const { return sampleRate > 0 ? static_cast<float>(GetFrameCount()) / sampleRate : 0.0f; }
  // One sample as a float, whichever way it is kept.
  float GetSample(std::size_t index) const {
    return pcm16.empty() ? samples[index] : static_cast<float>(pcm16[index]) * PCM16_SCALE;
  }
  // Every sample as floats (for analysis and tools; playing reads the clip as it is).
  std::vector<float> ToFloats() const;
  // Moves the float samples into 16-bit ones, rounded and clamped to full scale.
  void ConvertToPcm16();
};

}  // namespace engine::audio
