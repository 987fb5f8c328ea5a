// Reference pictures for the render tests: PNG files read and written, and a comparison that counts the
// pixels of which one channel is off by more than a tolerance, with a picture of where they are (red
// over a faded copy of the reference) to look at when a test fails.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/resources/image.h"

namespace test_support {

inline std::optional<engine::resources::Image> LoadPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return engine::resources::DecodeImage(bytes, path.string());
}

inline void WritePng(const engine::resources::Image& image, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> png = engine::resources::EncodePng(image);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

struct PictureDifference {
  int differing = 0;
  int maximum = 0;
  engine::resources::Image picture;  // differing pixels in red over a faded copy of the reference
};

// Both pictures of the same size; `tolerance` of 255 in any colour channel.
inline PictureDifference ComparePictures(const engine::resources::Image& actual,
                                         const engine::resources::Image& reference, int tolerance) {
  PictureDifference difference;
  difference.picture = reference;
  for (std::size_t pixel = 0; pixel < reference.rgba.size(); pixel += 4) {
    int worst = 0;
    for (std::size_t channel = 0; channel < 3; ++channel) {
      worst =
          std::max(worst, std::abs(int(actual.rgba[pixel + channel]) - int(reference.rgba[pixel + channel])));
    }
    difference.maximum = std::max(difference.maximum, worst);
    const bool differs = worst > tolerance;
    difference.differing += differs ? 1 : 0;
    for (std::size_t channel = 0; channel < 3; ++channel) {
      std::uint8_t& value = difference.picture.rgba[pixel + channel];
      value = differs ? (channel == 0 ? 255 : 0) : static_cast<std::uint8_t>(128 + value / 2);
    }
  }
  return difference;
}

}  // namespace test_support
