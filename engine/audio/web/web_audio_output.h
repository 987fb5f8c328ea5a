// The output to the page's Web Audio. The main loop mixes once a frame, as on every platform, and hands
// the sound to an AudioWorklet (a ScriptProcessorNode where the browser has no worklets) that plays it
// from a queue, keeping a little more than a frame ahead. Browsers only let a page make sound after the
// player has touched it, so the audio starts on the first touch, click or key; until then, and while
// the page is hidden, the mixer still runs for the frame's time and the sound is dropped, so music and
// loops stay where they would be.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine::audio::web {

class WebAudioOutput : public AudioOutput {
 public:
  // Sound queued ahead of the speakers: at least this, and never more than the maximum.
  static constexpr float MIN_AHEAD_SECONDS = 0.05f;
  static constexpr float MAX_AHEAD_SECONDS = 0.25f;

  // Attaches to the mixer and waits for the player's first gesture; nullptr where the browser has no
  // Web Audio at all.
  static std::unique_ptr<WebAudioOutput> Open(Mixer& mixer);
  ~WebAudioOutput() override;

  void Pump(Mixer& mixer, float seconds) override;

  // The page's audio plays (the player has touched it and it is not hidden).
  static bool IsPlaying();
  // Times the speakers found the queue empty.
  static int GetUnderrunCount();
  // Frames of sound handed to the page's player so far.
  long long GetFramesPlayed() const { return _framesPlayed; }

 private:
  explicit WebAudioOutput(Mixer& mixer) : AudioOutput(mixer) {}

  std::vector<float> _block;
  double _owedFrames = 0.0;
  long long _framesPlayed = 0;
};

}  // namespace engine::audio::web
