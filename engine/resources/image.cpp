/*
 * Converts between encoded picture files and plain RGBA memory through the stb libraries. Both
 * directions check sizes before calling stb, which takes lengths as int. Failure gives nullopt
 * when decoding, with a logged reason, and an empty vector when encoding, without one.
 */
#include "engine/resources/image.h"

#include <climits>
#include <cstddef>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine::resources {

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string_view label) {
  if (bytes.empty()) {
    LogError("cannot decode image " + std::string(label) + ": the file is empty");
    return std::nullopt;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    LogError("cannot decode image " + std::string(label) + ": the file is too large");
    return std::nullopt;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    LogError("cannot decode image " + std::string(label) + ": " + stbi_failure_reason());
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // The buffer belongs to stb and is released once its bytes are copied.
  stbi_image_free(pixels);
  return image;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> png;
  // The row length passed below is width * 4 as an int, so the width is limited to keep it from
  // overflowing.
  if (image.width <= 0 || image.height <= 0 || image.width > INT_MAX / 4) return png;
  if (image.rgba.size() !=
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    return png;
  }
  // Captures nothing, so it converts to the plain function pointer stb wants; the output vector
  // travels through `context`.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* first = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), first, first + size);
  };
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                             image.width * 4) == 0) {
    // Drops bytes already appended, so a failed write looks the same as a refused image.
    png.clear();
  }
  return png;
}

}  // namespace engine::resources
