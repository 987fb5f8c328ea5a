// zimbor_picture_check FILE WIDTHxHEIGHT: a picture the desktop app wrote is a real picture. It decodes
// as a PNG of that size, and no one colour covers most of it, as it would where the renderer
// drew nothing (a cleared target) or drew into a context that shows nothing.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "engine/resources/image.h"
#include "tests/support/picture_compare.h"

namespace {

// A level's picture has a graded sky and shaded tiles: its commonest colour covers about 1% of it. Half
// of it in one colour is a cleared target with a speck on it.
constexpr double MAX_ONE_COLOUR_SHARE = 0.5;

bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [widthEnd, widthError] = std::from_chars(begin, begin + cross, width);
  const auto [heightEnd, heightError] = std::from_chars(begin + cross + 1, end, height);
  return widthError == std::errc() && heightError == std::errc() && widthEnd == begin + cross &&
         heightEnd == end;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 0;
  int height = 0;
  if (argc != 3 || !ParseSize(argv[2], width, height)) {
    std::cerr << "usage: zimbor_picture_check FILE WIDTHxHEIGHT\n";
    return 2;
  }
  const std::string path = argv[1];
  const std::optional<engine::resources::Image> picture = test_support::LoadPng(path);
  if (!picture) {
    std::cerr << path << ": missing or not a picture\n";
    return 1;
  }
  if (picture->width != width || picture->height != height) {
    std::cerr << path << ": " << picture->width << "x" << picture->height << ", expected " << argv[2] << "\n";
    return 1;
  }
  std::map<std::uint32_t, int> counts;
  int commonest = 0;
  for (std::size_t pixel = 0; pixel + 3 < picture->rgba.size(); pixel += 4) {
    const std::uint32_t colour = std::uint32_t(picture->rgba[pixel]) << 16 |
                                 std::uint32_t(picture->rgba[pixel + 1]) << 8 | picture->rgba[pixel + 2];
    commonest = std::max(commonest, ++counts[colour]);
  }
  const double share = static_cast<double>(commonest) / (width * height);
  std::cout << path << ": " << width << "x" << height << ", " << counts.size()
            << " colours, the commonest on " << share * 100 << "% of it\n";
  if (share > MAX_ONE_COLOUR_SHARE) {
    std::cerr << path << ": one colour covers " << share * 100 << "% of the picture: nothing was drawn\n";
    return 1;
  }
  return 0;
}
