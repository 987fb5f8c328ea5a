// Numbers that say how a sound sounds, for ears that cannot listen: level (peak, RMS), a DC offset,
// the brightness (spectral centroid), and the largest jump between neighbouring samples, which is
// what a click looks like — including the jump across a loop's end back to its start.
#pragma once

#include <span>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

struct AudioStats {
  float durationSeconds = 0.0f;
  float peak = 0.0f;  // largest absolute sample
  float rms = 0.0f;   // over the whole clip
  // RMS over the parts that are not near-silent (within 40 dB of the loudest 10 ms): how loud it feels.
  float activeRms = 0.0f;
  float dcOffset = 0.0f;          // mean sample value
  float spectralCentroid = 0.0f;  // Hz, power-weighted mean frequency
  float largestStep = 0.0f;       // largest sample-to-sample change inside the clip
  float loopSeamStep = 0.0f;      // the change from the last frame to the first
};

// Interleaved samples of any channel count.
float GetPeak(std::span<const float> samples);
float GetRms(std::span<const float> samples);
float GetMean(std::span<const float> samples);
// The largest change between neighbouring frames, per channel.
float GetLargestStep(std::span<const float> samples, int channels);
// RMS over the 10 ms blocks within 40 dB of the loudest one: how loud a sound feels while it sounds.
float GetActiveRms(std::span<const float> samples, int channels, int sampleRate);
// The same from the RMS of each 10 ms block, for sounds read a block at a time.
float GetActiveRmsOfBlocks(std::span<const float> blockRms);
// Power-weighted mean frequency over windows of the first channel.
float GetSpectralCentroid(std::span<const float> samples, int channels, int sampleRate);

AudioStats Analyse(const AudioClip& clip);

}  // namespace engine::audio
