/*
 * Builds a sound up in an interleaved array of floats, finishes it in place and hands it over as a
 * clip. Mix places a whole part by sending each of its frames through Add, which turns the longer
 * sound's frame number into the buffer's own. The loop steps read the samples past the loop
 * length, so they have to run before that tail is trimmed. TakePcm16Clip comes last, since it
 * moves the samples out.
 */
#include "game/presentation/sounds/sound_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_analysis.h"

namespace game::presentation::sounds {

// The length is rounded to the nearest frame, and a negative one gives an empty buffer. _samples
// is sized with the already clamped _channels, so that member must stay declared before it.
SoundBuffer::SoundBuffer(int sampleRate, int channels, float seconds)
    : _sampleRate(sampleRate),
      _channels(std::clamp(channels, 1, 2)),
      _samples(static_cast<std::size_t>(std::max(0, static_cast<int>(std::lround(seconds * sampleRate)))) *
               _channels) {}

// Starts from an empty buffer so the constructor clamps the channels, then sizes it by an exact
// frame count rather than by rounded seconds.
SoundBuffer SoundBuffer::Window(int sampleRate, int channels, int firstFrame, int frames) {
  SoundBuffer window(sampleRate, channels, 0.0f);
  window._firstFrame = firstFrame;
  window._samples.assign(static_cast<std::size_t>(std::max(frames, 0)) * window._channels, 0.0f);
  return window;
}

int SoundBuffer::ToFrames(float seconds) const {
  return static_cast<int>(std::lround(seconds * _sampleRate));
}

void SoundBuffer::Add(int frame, float value) {
  frame -= _firstFrame;
  if (frame < 0 || frame >= GetFrames()) return;
  for (int c = 0; c < _channels; ++c) At(frame, c) += value;
}

void SoundBuffer::Add(int frame, float left, float right) {
  frame -= _firstFrame;
  if (frame < 0 || frame >= GetFrames()) return;
  if (_channels == 1) {
    At(frame, 0) += 0.5f * (left + right);
    return;
  }
  At(frame, 0) += left;
  At(frame, 1) += right;
}

void SoundBuffer::Mix(const SoundBuffer& part, float startSeconds, float gain, float pan) {
  const int start = ToFrames(startSeconds);
  // Pan -1 to 1 becomes an angle from 0 to a quarter turn. The factor √2 keeps a centred part at
  // its own level: cos 45° is 0.707, times 1.414 is 1. Hard left gives 1.414 and 0.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  const float leftGain = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
  const float rightGain = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
  for (int i = 0; i < part.GetFrames(); ++i) {
    const int frame = start + i;
    if (frame < _firstFrame) continue;
    // Frames only rise from here, so nothing later in the part can land in the buffer.
    if (frame >= GetEndFrame()) break;
    if (part._channels == 2) {
      Add(frame, part.At(i, 0) * gain, part.At(i, 1) * gain);
    } else if (_channels == 2) {
      Add(frame, part.At(i, 0) * leftGain, part.At(i, 0) * rightGain);
    } else {
      Add(frame, part.At(i, 0) * gain);
    }
  }
}

SoundBuffer SoundBuffer::ToStereo() const {
  if (_channels == 2) return *this;
  SoundBuffer stereo(_sampleRate, 2, 0.0f);
  stereo._samples.resize(_samples.size() * 2);
  for (std::size_t i = 0; i < _samples.size(); ++i) {
    stereo._samples[2 * i] = _samples[i];
    stereo._samples[2 * i + 1] = _samples[i];
  }
  return stereo;
}

void SoundBuffer::Scale(float gain) {
  for (float& sample : _samples) sample *= gain;
}

void SoundBuffer::FadeIn(float seconds) {
  const int frames = std::min(GetFrames(), ToFrames(seconds));
  for (int i = 0; i < frames; ++i) {
    // Starts at exactly 0 and would reach 1 at i = frames, the first sample left untouched, so the
    // fade joins it smoothly.
    const float gain = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / frames);
    for (int c = 0; c < _channels; ++c) At(i, c) *= gain;
  }
}

void SoundBuffer::FadeOut(float seconds) {
  const int total = GetFrames();
  const int frames = std::min(total, ToFrames(seconds));
  // Here i counts back from the end. A fade of one frame divides by 1 instead of 0 and silences
  // that frame.
  for (int i = 0; i < frames; ++i) {
    // Reaches exactly zero on the last frame, so a clip never ends on a step.
    const float gain =
        0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / std::max(frames - 1, 1));
    for (int c = 0; c < _channels; ++c) At(total - 1 - i, c) *= gain;
  }
}

void SoundBuffer::Trim(float seconds) {
  const int frames = std::clamp(ToFrames(seconds), 0, GetFrames());
  _samples.resize(static_cast<std::size_t>(frames) * _channels);
}

void SoundBuffer::RemoveDc() {
  const int frames = GetFrames();
  if (frames == 0) return;
  for (int c = 0; c < _channels; ++c) {
    // Summed in double, as a float total would lose small samples over a long loop.
    double sum = 0.0;
    for (int i = 0; i < frames; ++i) sum += At(i, c);
    const auto mean = static_cast<float>(sum / frames);
    for (int i = 0; i < frames; ++i) At(i, c) -= mean;
  }
}

void SoundBuffer::BlockDc() {
  // Puts the corner at about 5 Hz: at a rate of 48000 the pole is roughly 0.99935.
  const float pole = std::exp(-2.0f * std::numbers::pi_v<float> * 5.0f / _sampleRate);
  for (int c = 0; c < _channels; ++c) {
    float previousIn = 0.0f;
    float previousOut = 0.0f;
    for (int i = 0; i < GetFrames(); ++i) {
      const float in = At(i, c);
      previousOut = in - previousIn + pole * previousOut;
      previousIn = in;
      At(i, c) = previousOut;
    }
  }
}

void SoundBuffer::NormaliseLoudness(float activeRms, float maxPeak) {
  const float peak = engine::audio::GetPeak(_samples);
  const float loud = engine::audio::GetActiveRms(_samples, _channels, _sampleRate);
  // A silent buffer stays as it is, which also avoids dividing by zero below.
  if (peak <= 0.0f || loud <= 0.0f) return;
  // The smaller gain wins: with loudness 0.1 aimed at 0.2 and peak 0.8 limited to 0.9, the choice
  // is between 2 and 1.125, so the sound is scaled by 1.125.
  Scale(std::min(activeRms / loud, maxPeak / peak));
}

void SoundBuffer::WrapTail(float loopSeconds) {
  const int loop = std::min(ToFrames(loopSeconds), GetFrames());
  if (loop <= 0) return;
  for (int i = loop; i < GetFrames(); ++i) {
    // The remainder lets a tail longer than the loop go round more than once: with a loop of 100
    // frames, frame 250 is added to frame 50.
    for (int c = 0; c < _channels; ++c) At(i % loop, c) += At(i, c);
  }
  Trim(static_cast<float>(loop) / _sampleRate);
}

void SoundBuffer::CrossfadeTail(float loopSeconds, float fadeSeconds) {
  const int loop = std::min(ToFrames(loopSeconds), GetFrames());
  // The fade can be no longer than the tail that exists or the loop itself. Without a tail it is 0
  // and only the cut remains.
  const int fade = std::min({ToFrames(fadeSeconds), GetFrames() - loop, loop});
  // Over the fade the start gives way to what followed the loop's end: at the first frame of the loop
  // it is entirely the continuation of the last frame.
  for (int i = 0; i < fade; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / fade;
    // The squares of head and tail add up to 1, which holds the power level when the two stretches
    // are unrelated, as with noise.
    const float head = std::sin(0.5f * std::numbers::pi_v<float> * t);
    const float tail = std::cos(0.5f * std::numbers::pi_v<float> * t);
    for (int c = 0; c < _channels; ++c) At(i, c) = At(i, c) * head + At(loop + i, c) * tail;
  }
  Trim(static_cast<float>(loop) / _sampleRate);
}

std::shared_ptr<const engine::audio::AudioClip> SoundBuffer::TakePcm16Clip(const std::string& name) {
  auto clip = std::make_shared<engine::audio::AudioClip>();
  clip->name = name;
  clip->sampleRate = _sampleRate;
  clip->channels = _channels;
  clip->samples = std::move(_samples);
  // A moved-from vector has no promised contents, so clearing it is what makes the buffer surely
  // empty.
  _samples.clear();
  clip->ConvertToPcm16();
  return clip;
}

}  // namespace game::presentation::sounds
