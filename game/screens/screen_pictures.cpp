#include "game/screens/screen_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game::screens {

namespace {

using Language = persistence::SupportedLanguages;

constexpr int ICON_SIZE = 256;
constexpr int FLAG_WIDTH = 300;
constexpr int FLAG_HEIGHT = 200;
// Samples per pixel along each axis: smooth edges without blurring the shapes.
constexpr int SUPERSAMPLING = 3;
constexpr float PI = std::numbers::pi_v<float>;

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

float AngleOf(glm::vec2 p, glm::vec2 centre) {
  float angle = std::atan2(p.y - centre.y, p.x - centre.x);
  return angle < 0.0f ? angle + 2.0f * PI : angle;
}

bool InRing(glm::vec2 p, glm::vec2 centre, float inner, float outer) {
  const float r = glm::length(p - centre);
  return r >= inner && r <= outer;
}

// Counter-clockwise from `from` to `to` (radians, 0 along +x; `to` may pass 2π).
bool InArc(glm::vec2 p, glm::vec2 centre, float inner, float outer, float from, float to) {
  if (!InRing(p, centre, inner, outer)) return false;
  float angle = AngleOf(p, centre);
  if (angle < from) angle += 2.0f * PI;
  return angle <= to;
}

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const float d1 = Cross(b - a, p - a);
  const float d2 = Cross(c - b, p - b);
  const float d3 = Cross(a - c, p - c);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

bool InBox(glm::vec2 p, glm::vec2 min, glm::vec2 max) {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

bool InRoundedBox(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
  const glm::vec2 inner = glm::clamp(p, min + radius, max - radius);
  return InBox(p, min, max) && glm::length(p - inner) <= radius;
}

float DistanceToLine(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 along = b - a;
  return std::abs(Cross(along, p - a)) / glm::length(along);
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 along = b - a;
  const float t = std::clamp(glm::dot(p - a, along) / glm::dot(along, along), 0.0f, 1.0f);
  return glm::length(p - (a + along * t));
}

// An arrowhead at the end of an arc, pointing along it (counter-clockwise, or clockwise when mirrored).
bool InArcArrowHead(glm::vec2 p, glm::vec2 centre, float radius, float angle, float halfWidth, float length,
                    bool counterClockwise) {
  const glm::vec2 radial{std::cos(angle), std::sin(angle)};
  const glm::vec2 tangent =
      counterClockwise ? glm::vec2(-radial.y, radial.x) : glm::vec2(radial.y, -radial.x);
  const glm::vec2 base = centre + radial * radius;
  return InTriangle(p, base + radial * halfWidth, base - radial * halfWidth, base + tangent * length);
}

// ---- The icons ----

bool Gear(glm::vec2 p) {
  const glm::vec2 centre{0.5f, 0.5f};
  const float r = glm::length(p - centre);
  if (r < 0.13f) return false;
  if (r <= 0.31f) return true;
  if (r > 0.43f) return false;
  // Eight teeth, each a little narrower at the top.
  const float turn = AngleOf(p, centre) / (2.0f * PI) * 8.0f;
  const float phase = turn - std::floor(turn);
  const float halfWidth = 0.2f - (r - 0.31f) * 0.6f;
  return std::abs(phase - 0.5f) <= halfWidth;
}

bool Book(glm::vec2 p) {
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec2 q{0.5f + side * (p.x - 0.5f), p.y};  // the right page, mirrored for the left
    // A page rises slightly towards its outer edge, as an open book does.
    const float lift = (q.x - 0.53f) * 0.12f;
    if (q.x < 0.53f || q.x > 0.86f) continue;
    const float bottom = 0.22f + lift;
    const float top = 0.76f + lift;
    if (q.y < bottom || q.y > top) continue;
    // Lines of writing are cut out of the page.
    bool onLine = false;
    for (const float line : {0.63f, 0.52f, 0.41f}) {
      if (q.x > 0.59f && q.x < 0.80f && std::abs(q.y - (line + lift)) < 0.022f) onLine = true;
    }
    if (!onLine) return true;
  }
  return false;
}

bool LevelsGrid(glm::vec2 p) {
  constexpr float CELL = 0.2f;
  constexpr float GAP = 0.075f;
  constexpr float START = 0.5f - 1.5f * CELL - GAP;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const glm::vec2 min{START + column * (CELL + GAP), START + row * (CELL + GAP)};
      if (InRoundedBox(p, min, min + CELL, 0.04f)) return true;
    }
  }
  return false;
}

bool Restart(glm::vec2 p) {
  const glm::vec2 centre{0.5f, 0.5f};
  constexpr float INNER = 0.22f;
  constexpr float OUTER = 0.32f;
  const float from = 80.0f * PI / 180.0f;
  const float to = (360.0f + 20.0f) * PI / 180.0f;
  return InArc(p, centre, INNER, OUTER, from, to) ||
         InArcArrowHead(p, centre, (INNER + OUTER) * 0.5f, from, 0.13f, 0.16f, false);
}

// An arrow over the top of a turn, ending down on the left: the view turns left.
bool RotateLeft(glm::vec2 p) {
  const glm::vec2 centre{0.5f, 0.3f};
  constexpr float INNER = 0.26f;
  constexpr float OUTER = 0.37f;
  const float from = 10.0f * PI / 180.0f;
  const float to = 150.0f * PI / 180.0f;
  return InArc(p, centre, INNER, OUTER, from, to) ||
         InArcArrowHead(p, centre, (INNER + OUTER) * 0.5f, to, 0.15f, 0.19f, true);
}

bool Close(glm::vec2 p) {
  constexpr float HALF_WIDTH = 0.055f;
  return DistanceToSegment(p, {0.25f, 0.25f}, {0.75f, 0.75f}) <= HALF_WIDTH ||
         DistanceToSegment(p, {0.25f, 0.75f}, {0.75f, 0.25f}) <= HALF_WIDTH;
}

bool IconCovers(ScreenIcon icon, glm::vec2 p) {
  switch (icon) {
    case ScreenIcon::Options:
      return Gear(p);
    case ScreenIcon::Encyclopedia:
      return Book(p);
    case ScreenIcon::Levels:
      return LevelsGrid(p);
    case ScreenIcon::Restart:
      return Restart(p);
    case ScreenIcon::RotateLeft:
      return RotateLeft(p);
    case ScreenIcon::RotateRight:
      return RotateLeft({1.0f - p.x, p.y});
    case ScreenIcon::Close:
      return Close(p);
  }
  return false;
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

std::shared_ptr<engine::render::Texture> MakeIconTexture(ScreenIcon icon) {
  return Paint(
      ICON_SIZE, ICON_SIZE,
      [icon](glm::vec2 p) {
        return IconCovers(icon, p) ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
      },
      "icon");
}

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
