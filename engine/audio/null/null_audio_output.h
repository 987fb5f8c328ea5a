// The output without a device, for tests, tools and the headless game. It still mixes: every frame it
// asks the mixer for the frame's worth of sound and keeps it, so a test can listen to what the game
// played (loudness, peaks, silence) and a tool can write it to a file.
#pragma once

#include <span>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"

namespace engine::audio::null {

class NullAudioOutput : public AudioOutput {
 public:
  explicit NullAudioOutput(Mixer& mixer) : AudioOutput(mixer) {}

  // Keep at most this many recent frames (0: keep nothing, just mix).
  int maxRecordedFrames = Mixer::SAMPLE_RATE * 60;

  // Mixes `seconds` of sound (fractions of a frame carry over to the next call).
  void Pump(Mixer& mixer, float seconds) override;
  // Mixes this many frames now.
  void Render(int frames);

  // What was mixed, interleaved stereo, oldest first.
  const std::vector<float>& GetSamples() const { return _samples; }
  int GetRecordedFrames() const { return static_cast<int>(_samples.size() / Mixer::CHANNELS); }
  // The last `frames` frames recorded (fewer when there are not as many).
  std::span<const float> GetLastFrames(int frames) const;
  // Every frame mixed since the output was made, recorded or not.
  long long GetMixedFrames() const { return _mixedFrames; }
  void ClearRecording() { _samples.clear(); }

 private:
  void MixFrames(Mixer& mixer, int frames);

  std::vector<float> _samples;
  std::vector<float> _block;
  double _owedFrames = 0.0;
  long long _mixedFrames = 0;
};

}  // namespace engine::audio::null
