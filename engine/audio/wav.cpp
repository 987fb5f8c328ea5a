/*
 * Builds a WAV file in memory: a 44-byte header, then the samples as 16-bit integers, with every
 * number written low byte first whatever the machine's own order.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine::audio {

namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  const auto channels = static_cast<std::uint16_t>(std::max(clip.channels, 1));
  const auto rate = static_cast<std::uint32_t>(std::max(clip.sampleRate, 1));
  // Two bytes per sample. The size goes into the header first, so it must match what the two loops
  // below write.
  const auto dataBytes = static_cast<std::uint32_t>(clip.GetSampleCount() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutText(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  Put32(out, 36 + dataBytes);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second: 48000 Hz stereo gives 192000.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  PutText(out, "data");
  Put32(out, dataBytes);
  for (const std::int16_t value : clip.pcm16) Put16(out, static_cast<std::uint16_t>(value));
  for (const float sample : clip.samples) {
    // NaN and infinities become silence, since clamp would let NaN through to the integer
    // conversion.
    const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    Put16(out, static_cast<std::uint16_t>(value));
  }
  return out;
}

}  // namespace engine::audio
