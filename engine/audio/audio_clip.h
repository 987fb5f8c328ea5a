// A sound: interleaved float samples with their rate and channel count. Clips are generated or loaded
// once and shared by every source that plays them.
#pragma once

#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved

  // Sample frames (one value per channel each).
  int GetFrameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float GetLength() const { return sampleRate > 0 ? static_cast<float>(GetFrameCount()) / sampleRate : 0.0f; }
};

}  // namespace engine::audio
