// What stands in for listening: the measurements of a known tone, and the WAV files the sounds command
// writes for a person to listen to.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/audio/audio_analysis.h"
#include "engine/audio/wav.h"

namespace {

using engine::audio::AudioClip;

AudioClip Tone(float frequency, float amplitude, float offset, int sampleRate = 48000) {
  AudioClip clip;
  clip.sampleRate = sampleRate;
  for (int i = 0; i < sampleRate; ++i)
    clip.samples.push_back(
        offset + amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * i / sampleRate));
  return clip;
}

TEST(AudioAnalysisTest, MeasuresAToneAsItIs) {
  const engine::audio::AudioStats stats = engine::audio::Analyse(Tone(1000.0f, 0.5f, 0.1f));
  EXPECT_NEAR(stats.durationSeconds, 1.0f, 1e-6f);
  EXPECT_NEAR(stats.peak, 0.6f, 1e-3f);
  EXPECT_NEAR(stats.dcOffset, 0.1f, 1e-3f);
  EXPECT_NEAR(stats.rms, std::sqrt(0.01f + 0.125f), 1e-3f);
  EXPECT_NEAR(stats.spectralCentroid, 1000.0f, 30.0f);
  EXPECT_NEAR(stats.largestStep, 0.5f * 2.0f * std::numbers::pi_v<float> * 1000.0f / 48000.0f, 1e-3f);
  // A whole number of cycles: the loop closes with an ordinary step.
  EXPECT_LT(stats.loopSeamStep, stats.largestStep * 1.01f);
}

TEST(AudioAnalysisTest, LoudnessCountsOnlyWhereThereIsSound) {
  AudioClip clip = Tone(500.0f, 0.4f, 0.0f);
  clip.samples.resize(clip.samples.size() * 4, 0.0f);  // three seconds of silence after it
  const engine::audio::AudioStats stats = engine::audio::Analyse(clip);
  EXPECT_NEAR(stats.activeRms, 0.4f / std::numbers::sqrt2_v<float>, 0.01f);
  EXPECT_NEAR(stats.rms, stats.activeRms / 2.0f, 0.01f);
}

TEST(WavTest, WritesA16BitPcmFileOfTheClip) {
  AudioClip clip;
  clip.sampleRate = 24000;
  clip.channels = 2;
  clip.samples = {0.0f, 1.0f, -1.0f, 2.0f, 0.5f, -0.25f};
  const std::vector<std::uint8_t> file = engine::audio::EncodeWav(clip);
  ASSERT_EQ(file.size(), 44u + 12u);
  EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(file.data() + 8, "WAVEfmt ", 8), 0);
  auto u16 = [&file](std::size_t at) { return file[at] | (file[at + 1] << 8); };
  auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  EXPECT_EQ(u32(4), 36u + 12u);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 2);  // channels
  EXPECT_EQ(u32(24), 24000u);
  EXPECT_EQ(u32(28), 24000u * 4u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::memcmp(file.data() + 36, "data", 4), 0);
  EXPECT_EQ(u32(40), 12u);
  auto sample = [&](int i) { return static_cast<std::int16_t>(u16(44 + 2 * static_cast<std::size_t>(i))); };
  EXPECT_EQ(sample(0), 0);
  EXPECT_EQ(sample(1), 32767);
  EXPECT_EQ(sample(2), -32767);
  // Beyond full scale is clamped, not wrapped.
  EXPECT_EQ(sample(3), 32767);
  EXPECT_EQ(sample(4), 16384);
}

}  // namespace
