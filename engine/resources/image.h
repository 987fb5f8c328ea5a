// A picture in memory (8-bit RGBA, rows from the top) and its conversion from and to files.
// Decoding never trusts the input: a damaged or oversized picture gives nothing and a logged error.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine::resources {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// Decodes a PNG (or another format stb_image reads) into RGBA; `label` names it in the error.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string_view label);

// The picture as PNG bytes; empty when the image is malformed (sizes that do not match its pixels).
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace engine::resources
