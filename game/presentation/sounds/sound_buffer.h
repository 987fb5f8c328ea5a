// A sound being made: float samples at a rate, mono or stereo, with the finishing steps every recipe
// shares — mixing parts in at a time, fades, removing a DC offset, bringing it to the common loudness,
// and closing it into a seamless loop — before it becomes a clip the game plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game::presentation::sounds {

class SoundBuffer {
 public:
  SoundBuffer() = default;
  SoundBuffer(int sampleRate, int channels, float seconds);
  // A window of a longer sound: its frames [firstFrame, firstFrame + frames). Add, Mix and the
  // instruments number frames as the longer sound does and leave out what falls outside the window;
  // At and everything else count the window's own frames from 0. A long track is made a window at a
  // time, so it is never held whole as floats.
  static SoundBuffer Window(int sampleRate, int channels, int firstFrame, int frames);

  int GetSampleRate() const { return _sampleRate; }
  int GetChannels() const { return _channels; }
  int GetFrames() const { return _channels > 0 ? static_cast<int>(_samples.size()) / _channels : 0; }
  float GetSeconds() const { return _sampleRate > 0 ? static_cast<float>(GetFrames()) / _sampleRate : 0.0f; }
  int ToFrames(float seconds) const;
  // In the longer sound's numbering: the window's first frame and the first frame past it.
  int GetFirstFrame() const { return _firstFrame; }
  int GetEndFrame() const { return _firstFrame + GetFrames(); }
  // Whether any of `count` frames from `frame` (the longer sound's numbering) falls in the buffer.
  bool Overlaps(int frame, int count) const { return frame < GetEndFrame() && frame + count > _firstFrame; }
  std::vector<float>& GetSamples() { return _samples; }
  const std::vector<float>& GetSamples() const { return _samples; }

  float& At(int frame, int channel) {
    return _samples[static_cast<std::size_t>(frame) * _channels + channel];
  }
  float At(int frame, int channel) const {
    return _samples[static_cast<std::size_t>(frame) * _channels + channel];
  }
  // Adds to every channel of a frame (the longer sound's numbering); frames outside the buffer are
  // ignored.
  void Add(int frame, float value);
  // Adds a stereo pair (a mono buffer gets their mean).
  void Add(int frame, float left, float right);
  // Mixes another buffer of the same rate in from `startSeconds`, scaled by `gain` and, for a mono part
  // in a stereo buffer, placed by `pan` (-1 left, 0 centre, 1 right, equal power).
  void Mix(const SoundBuffer& part, float startSeconds, float gain = 1.0f, float pan = 0.0f);
  // The same buffer as stereo (mono copied to both sides).
  SoundBuffer ToStereo() const;

  void Scale(float gain);
  void FadeIn(float seconds);
  void FadeOut(float seconds);
  // Keeps the first `seconds`.
  void Trim(float seconds);
  // Subtracts the mean: for loops, where a constant offset moves the seam nowhere.
  void RemoveDc();
  // A gentle high-pass far below hearing: takes out drift without a step at either end (one-shots).
  void BlockDc();
  // Scales so that the loud part (see engine::audio::AudioStats::activeRms) reaches `activeRms`, then
  // lowers it further where needed so no peak passes `maxPeak`.
  void NormaliseLoudness(float activeRms, float maxPeak);

  // Loops: the buffer holds the loop plus a tail beyond `loopSeconds`.
  // For sound made of events (notes, knocks): adds the tail onto the start, which is exactly what the
  // loop sounds like once it has been playing for a while, then cuts at the loop length.
  void WrapTail(float loopSeconds);
  // For continuous sound (noise, hums): blends the tail over the start with an equal-power fade, so the
  // end runs on into the start without a seam, then cuts at the loop length.
  void CrossfadeTail(float loopSeconds, float fadeSeconds);

  // The clip of the sound, kept as 16-bit samples (half the memory of floats); the buffer is left empty.
  std::shared_ptr<const engine::audio::AudioClip> TakePcm16Clip(const std::string& name);

 private:
  int _sampleRate = 48000;
  int _channels = 1;
  int _firstFrame = 0;
  std::vector<float> _samples;
};

}  // namespace game::presentation::sounds
