#include "game/screens/screen_pictures.h"

#include <algorithm>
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

std::shared_ptr<engine::render::Texture> Paint(int width, int height, const Shader& shader,
                                               std::string name) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  const float unit = static_cast<float>(std::min(width, height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      glm::vec4 premultiplied(0.0f);
      for (int sy = 0; sy < SUPERSAMPLING; ++sy) {
        for (int sx = 0; sx < SUPERSAMPLING; ++sx) {
          const glm::vec2 point{(column + (sx + 0.5f) / SUPERSAMPLING) / unit,
                                (height - row - (sy + 0.5f) / SUPERSAMPLING) / unit};
          const glm::vec4 colour = shader(point);
          premultiplied += glm::vec4(glm::vec3(colour) * colour.a, colour.a);
        }
      }
      premultiplied /= static_cast<float>(SUPERSAMPLING * SUPERSAMPLING);
      const glm::vec3 straight =
          premultiplied.a > 0.0f ? glm::vec3(premultiplied) / premultiplied.a : glm::vec3(0.0f);
      std::uint8_t* pixel = &rgba[static_cast<std::size_t>((row * width + column) * 4)];
      for (int channel = 0; channel < 3; ++channel) {
        pixel[channel] =
            static_cast<std::uint8_t>(std::lround(std::clamp(straight[channel], 0.0f, 1.0f) * 255.0f));
      }
      pixel[3] = static_cast<std::uint8_t>(std::lround(std::clamp(premultiplied.a, 0.0f, 1.0f) * 255.0f));
    }
  }
  return std::make_shared<engine::render::Texture>(width, height, std::move(rgba), std::move(name));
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

std::shared_ptr<engine::render::Texture> MakeRoundedPanelTexture() {
  constexpr int WIDTH = 500;
  constexpr int HEIGHT = 100;
  const glm::vec2 size{static_cast<float>(WIDTH) / HEIGHT, 1.0f};
  return Paint(
      WIDTH, HEIGHT,
      [size](glm::vec2 p) {
        return InRoundedBox(p, {0.0f, 0.0f}, size, 0.3f) ? glm::vec4(1.0f) : glm::vec4(0.0f);
      },
      "panel");
}

std::shared_ptr<engine::render::Texture> MakeFlagTexture(Language language) {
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
}

}  // namespace game::screens
