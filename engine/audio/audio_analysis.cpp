/*
 * Reduces a clip to a handful of figures in one pass per figure. Analyse brings either sample
 * format to one float span and hands it to the separate measures, which share no state. The
 * spectral measure runs windowed Fourier transforms over the first channel, while the active level
 * is built from the RMS of short blocks. Empty input, or input too short for a measure, gives
 * zero.
 */
#include "engine/audio/audio_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace engine::audio {

namespace {

constexpr int WINDOW = 2048;

// In-place radix-2 transform; size a power of two.
void Fft(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  // Puts the elements in bit-reversed order, which lets the passes below work in place. j counts
  // upwards with its bits mirrored: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i
  // < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Each pass joins neighbouring transforms of length / 2 into ones of `length`; w steps round the
  // unit circle by one `length`-th of a turn for each k.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> unit(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = data[start + k];
        const std::complex<double> odd = data[start + k + length / 2] * w;
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
        w *= unit;
      }
    }
  }
}

}  // namespace

float GetPeak(std::span<const float> samples) {
  float peak = 0.0f;
  for (const float value : samples) peak = std::max(peak, std::fabs(value));
  return peak;
}

float GetRms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (const float value : samples) sum += static_cast<double>(value) * value;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float GetMean(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (const float value : samples) sum += value;
  return static_cast<float>(sum / static_cast<double>(samples.size()));
}

float GetLargestStep(std::span<const float> samples, int channels) {
  if (channels <= 0) return 0.0f;
  float largest = 0.0f;
  // Starts at the second frame and looks back by `channels`, so left is compared with left and
  // never with right.
  for (std::size_t i = static_cast<std::size_t>(channels); i < samples.size(); ++i)
    largest = std::max(largest, std::fabs(samples[i] - samples[i - static_cast<std::size_t>(channels)]));
  return largest;
}

float GetSpectralCentroid(std::span<const float> samples, int channels, int sampleRate) {
  if (channels <= 0 || sampleRate <= 0) return 0.0f;
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  if (frames < WINDOW) return 0.0f;
  // Up to 32 windows spread over the sound.
  const std::size_t windows = std::min<std::size_t>(32, frames / WINDOW);
  // Spreads the window starts from the first frame to near the end. With 44100 frames there are 21
  // windows and the stride is 42052 / 20 = 2102, so the last covers frames 42040 to 44087. The max
  // avoids dividing by zero when only one window fits.
  const std::size_t stride = (frames - WINDOW) / std::max<std::size_t>(windows - 1, 1);
  double weighted = 0.0;
  double total = 0.0;
  std::vector<std::complex<double>> data(WINDOW);
  for (std::size_t w = 0; w < windows; ++w) {
    const std::size_t start = w * stride;
    for (int i = 0; i < WINDOW; ++i) {
      // The Hann taper brings both window ends to zero, so the cut edges don't smear false high
      // frequencies into the spectrum.
      const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (WINDOW - 1));
      data[i] = samples[(start + static_cast<std::size_t>(i)) * static_cast<std::size_t>(channels)] * hann;
    }
    Fft(data);
    // Bin 0 is skipped because a DC offset is not pitch; bin k stands for k * sampleRate / WINDOW
    // Hz, about 21.5 Hz a bin at 44100.
    for (int k = 1; k < WINDOW / 2; ++k) {
      const double power = std::norm(data[k]);
      weighted += power * k * sampleRate / WINDOW;
      total += power;
    }
  }
  return total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
}

float GetActiveRms(std::span<const float> samples, int channels, int sampleRate) {
  // Blocks hold whole frames: 44100 Hz stereo gives 441 * 2 = 882 samples. The last block may be
  // shorter.
  const std::size_t block = static_cast<std::size_t>(std::max(1, sampleRate / 100) * std::max(channels, 1));
  std::vector<float> blockRms;
  for (std::size_t start = 0; start < samples.size(); start += block)
    blockRms.push_back(GetRms(samples.subspan(start, std::min(block, samples.size() - start))));
  return GetActiveRmsOfBlocks(blockRms);
}

float GetActiveRmsOfBlocks(std::span<const float> blockRms) {
  const float loudest = blockRms.empty() ? 0.0f : *std::max_element(blockRms.begin(), blockRms.end());
  double sum = 0.0;
  int counted = 0;
  for (const float value : blockRms) {
    // An amplitude ratio of 0.01 is -40 dB. In total silence the threshold is 0 and the strict
    // comparison keeps every block, so the result is 0.
    if (value < loudest * 0.01f) continue;
    sum += static_cast<double>(value) * value;
    ++counted;
  }
  return counted > 0 ? static_cast<float>(std::sqrt(sum / counted)) : 0.0f;
}

AudioStats Analyse(const AudioClip& clip) {
  AudioStats stats;
  const std::vector<float> floats = clip.pcm16.empty() ? std::vector<float>() : clip.ToFloats();
  // The span only refers to its samples, so `floats` must stay alive until the last measure is
  // taken.
  const std::span<const float> samples(clip.pcm16.empty() ? clip.samples : floats);
  const int channels = std::max(clip.channels, 1);
  stats.durationSeconds = clip.GetLength();
  stats.peak = GetPeak(samples);
  stats.rms = GetRms(samples);
  stats.dcOffset = GetMean(samples);
  stats.spectralCentroid = GetSpectralCentroid(samples, channels, clip.sampleRate);
  stats.largestStep = GetLargestStep(samples, channels);
  const int frames = clip.GetFrameCount();
  if (frames >= 2) {
    for (int c = 0; c < channels; ++c) {
      const float last = samples[static_cast<std::size_t>(frames - 1) * channels + c];
      stats.loopSeamStep = std::max(stats.loopSeamStep, std::fabs(samples[c] - last));
    }
  }

  stats.activeRms = GetActiveRms(samples, channels, clip.sampleRate);
  return stats;
}

}  // namespace engine::audio
