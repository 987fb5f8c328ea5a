#include "game/screens/screen_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game::screens {

namespace {

using Language = persistence::SupportedLanguages;

constexpr int FLAG_WIDTH = 300;
constexpr int FLAG_HEIGHT = 200;
// Samples per pixel along each axis: smooth edges without blurring the shapes.
constexpr int SUPERSAMPLING = 3;

// What covers a point of the picture (x to the right, y upwards, the shorter side from 0 to 1): a
// colour, or nothing (alpha 0).
using Shader = std::function<glm::vec4(glm::vec2)>;

// The sample points of a pixel's corners and its insides, in the picture's units.
glm::vec2 SamplePoint(float x, float y, int height, float unit) {
  return {x / unit, (static_cast<float>(height) - y) / unit};
}

std::shared_ptr<engine::render::Texture> Paint(int width, int height, const Shader& shader,
                                               std::string name) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  const float unit = static_cast<float>(std::min(width, height));
  // The colours at the pixels' corners, a row of them at a time: where a pixel's four corners agree,
  // no edge crosses it (no shape of these pictures is thinner than a pixel) and it takes their colour;
  // only the pixels along edges are sampled over, which is a small share of the picture.
  std::vector<glm::vec4> above(static_cast<std::size_t>(width + 1));
  std::vector<glm::vec4> below(static_cast<std::size_t>(width + 1));
  for (int column = 0; column <= width; ++column)
    above[static_cast<std::size_t>(column)] =
        shader(SamplePoint(static_cast<float>(column), 0.0f, height, unit));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column <= width; ++column) {
      below[static_cast<std::size_t>(column)] =
          shader(SamplePoint(static_cast<float>(column), static_cast<float>(row + 1), height, unit));
    }
    for (int column = 0; column < width; ++column) {
      const std::size_t left = static_cast<std::size_t>(column);
      const glm::vec4 corner = above[left];
      glm::vec4 premultiplied;
      if (corner == above[left + 1] && corner == below[left] && corner == below[left + 1]) {
        premultiplied = glm::vec4(glm::vec3(corner) * corner.a, corner.a);
      } else {
        premultiplied = glm::vec4(0.0f);
        for (int sy = 0; sy < SUPERSAMPLING; ++sy) {
          for (int sx = 0; sx < SUPERSAMPLING; ++sx) {
            const glm::vec4 colour = shader(SamplePoint(column + (sx + 0.5f) / SUPERSAMPLING,
                                                        row + (sy + 0.5f) / SUPERSAMPLING, height, unit));
            premultiplied += glm::vec4(glm::vec3(colour) * colour.a, colour.a);
          }
        }
        premultiplied /= static_cast<float>(SUPERSAMPLING * SUPERSAMPLING);
      }
      const glm::vec3 straight =
          premultiplied.a > 0.0f ? glm::vec3(premultiplied) / premultiplied.a : glm::vec3(0.0f);
      std::uint8_t* pixel = &rgba[static_cast<std::size_t>((row * width + column) * 4)];
      for (int channel = 0; channel < 3; ++channel) {
        pixel[channel] =
            static_cast<std::uint8_t>(std::lround(std::clamp(straight[channel], 0.0f, 1.0f) * 255.0f));
      }
      pixel[3] = static_cast<std::uint8_t>(std::lround(std::clamp(premultiplied.a, 0.0f, 1.0f) * 255.0f));
    }
    std::swap(above, below);
  }
  return std::make_shared<engine::render::Texture>(width, height, std::move(rgba), std::move(name));
}

// One picture for every screen that shows it, made when the first asks for it and let go with the last.
template <typename Make>
std::shared_ptr<const engine::render::Texture> Shared(std::weak_ptr<const engine::render::Texture>& kept,
                                                      const Make& make) {
  std::shared_ptr<const engine::render::Texture> texture = kept.lock();
  if (!texture) {
    texture = make();
    kept = texture;
  }
  return texture;
}

// ---- Shapes, in the unit square ----

bool InBox(glm::vec2 p, glm::vec2 min, glm::vec2 max) {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

bool InRoundedBox(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
  const glm::vec2 inner = glm::clamp(p, min + radius, max - radius);
  return InBox(p, min, max) && glm::length(p - inner) <= radius;
}

float DistanceToLine(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 along = b - a;
  const glm::vec2 offset = p - a;
  return std::abs(along.x * offset.y - along.y * offset.x) / glm::length(along);
}

// ---- The flags ----

glm::vec4 Rgb(unsigned hex) {
  return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
}

// Three stripes, top to bottom, or left to right.
glm::vec4 Stripes(glm::vec2 p, glm::vec2 size, bool vertical, unsigned first, unsigned second,
                  unsigned third) {
  const float share = vertical ? p.x / size.x : 1.0f - p.y / size.y;
  return Rgb(share < 1.0f / 3.0f ? first : share < 2.0f / 3.0f ? second : third);
}

// The crosses of the union flag: white saltire over blue, a thinner red saltire, the white-edged red cross.
glm::vec4 UnionFlag(glm::vec2 p, glm::vec2 size) {
  const glm::vec2 centre = size * 0.5f;
  const float cross = std::min(std::abs(p.x - centre.x), std::abs(p.y - centre.y));
  if (cross <= size.y * 0.1f) return Rgb(0xC8102E);
  if (cross <= size.y * 0.1667f) return Rgb(0xFFFFFF);
  const float diagonal =
      std::min(DistanceToLine(p, {0.0f, 0.0f}, size), DistanceToLine(p, {0.0f, size.y}, {size.x, 0.0f}));
  if (diagonal <= size.y * 0.04f) return Rgb(0xC8102E);
  if (diagonal <= size.y * 0.1f) return Rgb(0xFFFFFF);
  return Rgb(0x012169);
}

glm::vec4 FlagColour(Language language, glm::vec2 p, glm::vec2 size) {
  switch (language) {
    case Language::Polish:
      return Rgb(p.y > size.y * 0.5f ? 0xFFFFFF : 0xDC143C);
    case Language::Russian:
      return Stripes(p, size, false, 0xFFFFFF, 0x0039A6, 0xD52B1E);
    case Language::French:
      return Stripes(p, size, true, 0x002395, 0xFFFFFF, 0xED2939);
    case Language::German:
      return Stripes(p, size, false, 0x000000, 0xDD0000, 0xFFCE00);
    case Language::English:
      break;
  }
  return UnionFlag(p, size);
}

}  // namespace

std::shared_ptr<const engine::render::Texture> GetRoundedPanelTexture() {
  static std::weak_ptr<const engine::render::Texture> kept;
  return Shared(kept, [] {
    constexpr int WIDTH = 500;
    constexpr int HEIGHT = 100;
    const glm::vec2 size{static_cast<float>(WIDTH) / HEIGHT, 1.0f};
    return Paint(
        WIDTH, HEIGHT,
        [size](glm::vec2 p) {
          return InRoundedBox(p, {0.0f, 0.0f}, size, 0.3f) ? glm::vec4(1.0f) : glm::vec4(0.0f);
        },
        "panel");
  });
}

std::shared_ptr<const engine::render::Texture> GetFlagTexture(Language language) {
  static std::array<std::weak_ptr<const engine::render::Texture>, 5> kept;
  int index = static_cast<int>(language);
  // Any value that is no language shows English, as its texts do.
  if (index < 0 || index >= static_cast<int>(kept.size())) {
    index = 0;
    language = Language::English;
  }
  return Shared(kept[static_cast<std::size_t>(index)], [language] {
    const glm::vec2 size{static_cast<float>(FLAG_WIDTH) / FLAG_HEIGHT, 1.0f};
    return Paint(
        FLAG_WIDTH, FLAG_HEIGHT,
        [language, size](glm::vec2 p) {
          // A thin dark rim keeps a white stripe apart from a pale sky.
          if (!InRoundedBox(p, {0.0f, 0.0f}, size, 0.08f)) return glm::vec4(0.0f);
          if (!InRoundedBox(p, {0.012f, 0.012f}, size - 0.012f, 0.07f))
            return glm::vec4(0.0f, 0.0f, 0.0f, 0.35f);
          return FlagColour(language, p, size);
        },
        "flag");
  });
}

}  // namespace game::screens
