/*
 * Paints shapes into a byte picture one over another, and converts between cell positions and
 * points on the head cube. The sdf functions give the signed distance that PaintShaded turns into
 * edge coverage, Paint being its one-colour form. Each call blends over what the earlier calls
 * left in the shared buffer, so the order of calls is the order of the layers. Finish comes last,
 * because it moves that buffer into the texture.
 */
#include "game/customisation/part_painter.h"

#include <algorithm>
#include <cmath>

#include "game/customisation/zimbor_texture.h"

namespace game::customisation {

namespace sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
  // Exact on the outline but too small beyond the long end: radii (0.2, 0.1) and a point 0.1 past
  // the long end give 0.05. Soft edges therefore come out wider there. Neither radius may be zero.
  return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a;
  const glm::vec2 ba = b - a;
  // The floor of 1e-9 lets a and b coincide: h becomes 0 and the shape is a plain circle.
  const float h = glm::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round) {
  // The rounding is taken off the half size here and given back at the end, so the box keeps its
  // outer size and loses just its corners.
  const glm::vec2 d = glm::abs(p - centre) - half + glm::vec2(round);
  return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

float Star(glm::vec2 p, glm::vec2 centre, float radius, float inner) {
  const glm::vec2 k1(0.809016994f, -0.587785252f);
  const glm::vec2 k2(-k1.x, k1.y);
  p -= centre;
  p.x = std::abs(p.x);
  // Two reflections and the mirrored x fold all five points onto half of the upper one, so one
  // edge is left to measure. `inner` is the inner corners' distance from the centre as a share of
  // `radius`.
  p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
  p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
  p.x = std::abs(p.x);
  p.y -= radius;
  const glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
  const float h = glm::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, radius);
  const float side = p.y * ba.x - p.x * ba.y;
  return glm::length(p - ba * h) * (side < 0.0f ? -1.0f : 1.0f);
}

float Heart(glm::vec2 p, glm::vec2 centre, float size) {
  // The shift puts the lower tip at the origin, so the tip lies half a `size` below `centre`.
  glm::vec2 q = (p - centre) / size + glm::vec2(0.0f, 0.5f);
  q.x = std::abs(q.x);
  auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
  float d = 0.0f;
  if (q.y + q.x > 1.0f) {
    d = std::sqrt(dot2(q - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
  } else {
    d = std::sqrt(std::min(dot2(q - glm::vec2(0.0f, 1.0f)), dot2(q - 0.5f * std::max(q.x + q.y, 0.0f)))) *
        (q.x - q.y < 0.0f ? -1.0f : 1.0f);
  }
  return d * size;
}

}  // namespace sdf

// The cells of the cube's sides: the face (1, 0), the chin's underside (2, 0), the left side (0, 1), the
// crown (1, 1), the right side (2, 1) and the back (1, 2), unfolded round the crown.
glm::vec3 HeadPoint(glm::ivec2 cell, glm::vec2 local) {
  const float x = local.x - 0.5f;
  const float y = local.y - 0.5f;
  if (cell == glm::ivec2(1, 0)) return {x, y, 0.5f};
  if (cell == glm::ivec2(1, 1)) return {x, 0.5f, -y};
  if (cell == glm::ivec2(1, 2)) return {x, -y, -0.5f};
  if (cell == glm::ivec2(0, 1)) return {-0.5f, x, -y};
  if (cell == glm::ivec2(2, 1)) return {0.5f, -x, -y};
  if (cell == glm::ivec2(2, 0)) return {x, -0.5f, y};
  // The three corner cells belong to no side and get a point on the cube's middle plane.
  return {x, y, 0.0f};
}

glm::vec2 CellPointOfHead(glm::vec3 side, glm::vec3 p, glm::ivec2* cell) {
  // The side is asked for because a point on an edge lies in two cells. For the crown, (0.1, 0.5,
  // 0.3) gives cell (1, 1) and (0.6, 0.2), which HeadPoint turns back into the same point.
  glm::ivec2 c(1, 0);
  glm::vec2 local(p.x, p.y);
  if (side.z > 0.5f) {
    c = {1, 0};
    local = {p.x, p.y};
  } else if (side.y > 0.5f) {
    c = {1, 1};
    local = {p.x, -p.z};
  } else if (side.z < -0.5f) {
    c = {1, 2};
    local = {p.x, -p.y};
  } else if (side.x < -0.5f) {
    c = {0, 1};
    local = {p.y, -p.z};
  } else if (side.x > 0.5f) {
    c = {2, 1};
    local = {-p.y, -p.z};
  } else {
    c = {2, 0};
    local = {p.x, p.z};
  }
  if (cell) *cell = c;
  return local + glm::vec2(0.5f);
}

PartPainter::PartPainter()
    : _rgba(static_cast<std::size_t>(ZimborTexture::TEXTURE_SIZE) * ZimborTexture::TEXTURE_SIZE * 4, 0) {}

void PartPainter::Paint(glm::ivec2 cell, const glm::vec4& color, const Distance& distance, float softPixels) {
  PaintShaded(
      cell, [&color](glm::vec2) { return color; }, distance, softPixels);
}

namespace {

float ToUnit(std::uint8_t byte) {
  return static_cast<float>(byte) * (1.0f / 255.0f);
}

std::uint8_t ToByte(float unit) {
  return static_cast<std::uint8_t>(std::lround(glm::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The picture is kept in bytes from the start, a quarter of what floats would take: each pixel is
// blended in floats and stored back, so a shape's edge loses no more than the picture's own rounding.
void PartPainter::PaintShaded(glm::ivec2 cell, const Colour& color, const Distance& distance,
                              float softPixels) {
  constexpr int SIZE = ZimborTexture::TEXTURE_SIZE;
  constexpr float CELL = 168.0f;
  // Cells start at 2, 172 and 342. Their one-pixel rims fill the two-pixel gaps without
  // overlapping: cell 0 paints up to 170, cell 1 from 171.
  const int left = 2 + 170 * cell.x;
  const int bottom = 2 + 170 * cell.y;
  for (int py = std::max(bottom - 1, 0); py <= std::min(bottom + 168, SIZE - 1); ++py) {
    for (int px = std::max(left - 1, 0); px <= std::min(left + 168, SIZE - 1); ++px) {
      const glm::vec2 local((static_cast<float>(px - left) + 0.5f) / CELL,
                            (static_cast<float>(py - bottom) + 0.5f) / CELL);
      const float d = distance(local) * CELL;
      // The edge is a ramp `softPixels` wide, centred on the outline: at width 1, d = −0.5 covers
      // fully, 0 by half and 0.5 not at all.
      const float coverage = glm::clamp(0.5f - d / softPixels, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      const glm::vec4 c = color(local);
      const float a = c.a * coverage;
      // Cell y runs upwards while rows are stored from the top, hence the flip.
      const std::size_t offset =
          (static_cast<std::size_t>(SIZE - 1 - py) * SIZE + static_cast<std::size_t>(px)) * 4;
      const float below = ToUnit(_rgba[offset + 3]);
      const float out = a + below * (1.0f - a);
      for (std::size_t k = 0; k < 3; ++k) {
        const float mixed =
            c[static_cast<glm::length_t>(k)] * a + ToUnit(_rgba[offset + k]) * below * (1.0f - a);
        // Colours are stored without their alpha, so the mix is divided by it again. Half-covered
        // red over an empty pixel stays full red at alpha 0.5 instead of turning dark.
        _rgba[offset + k] = ToByte(out > 0.0f ? mixed / out : 0.0f);
      }
      _rgba[offset + 3] = ToByte(out);
    }
  }
}

std::shared_ptr<engine::render::Texture> PartPainter::Finish(const std::string& name) {
  auto picture = std::make_shared<engine::render::Texture>(
      ZimborTexture::TEXTURE_SIZE, ZimborTexture::TEXTURE_SIZE, std::move(_rgba), name);
  // A moved-from vector has no promised content, so it is emptied explicitly. Painting needs the
  // full buffer, so one painter makes one picture.
  _rgba.clear();
  // The face texture maps the picture's pixels one to one, so the nearest pixel is the exact one.
  picture->filter = engine::render::TextureFilter::Nearest;
  return picture;
}

}  // namespace game::customisation
