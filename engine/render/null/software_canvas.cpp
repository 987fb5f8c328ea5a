/*
 * Draws fills, gradients and blended quads straight into a texture's RGBA bytes. DrawQuads scales
 * each quad to pixels and splits it into two triangles, and DrawTriangle tests pixel centres
 * against the three edges, samples the picture and blends. Positions have y up, while the rows are
 * stored from the top, and OffsetOf converts between the two. Each public function marks the
 * canvas changed once, after its last pixel.
 */
#include "engine/render/null/software_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::render::null {

namespace {

void Put(std::vector<std::uint8_t>& pixels, std::size_t offset, const glm::vec4& color) {
  for (std::size_t c = 0; c < 4; ++c) {
    // Blending and tints can leave 0..1, and without the clamp the byte would wrap around. Values
    // are rounded, so 0.5 becomes 127.5 and is stored as 128.
    const float value = std::clamp(color[static_cast<glm::length_t>(c)], 0.0f, 1.0f);
    pixels[offset + c] = static_cast<std::uint8_t>(std::lround(value * 255.0f));
  }
}

glm::vec4 Get(const std::vector<std::uint8_t>& pixels, std::size_t offset) {
  return glm::vec4(pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]) / 255.0f;
}

std::size_t OffsetOf(const Texture& canvas, int x, int yFromBottom) {
  // On a canvas 4 wide and 3 high, x = 1 in the bottom row gives row 2 and offset (2 * 4 + 1) * 4
  // = 36.
  const int row = canvas.GetHeight() - 1 - yFromBottom;
  return (static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas.GetWidth()) +
          static_cast<std::size_t>(x)) *
         4;
}

// Twice the signed area of the triangle a, b, p: positive when p lies to the left of the line from
// a to b (y up), zero when it is on the line.
float Edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// With counter-clockwise triangles (y up), an edge owns the pixel centres that lie exactly on it when it
// is a left edge (going down) or a top edge (horizontal, going left).
bool OwnsBoundary(const glm::vec2& a, const glm::vec2& b) {
  return (a.y > b.y) || (a.y == b.y && a.x > b.x);
}

struct Corner {
  glm::vec2 pixel;  // position in pixels, y up
  glm::vec2 uv;
};

void DrawTriangle(Texture& canvas, const Texture* picture, const glm::vec4& tint, Corner a, Corner b,
                  Corner c) {
  float area = Edge(a.pixel, b.pixel, c.pixel);
  // A triangle without area covers nothing, and the division by `area` below would fail.
  if (area == 0.0f) return;
  if (area < 0.0f) {
    // Makes the corners run counter-clockwise, which the sign tests and OwnsBoundary rely on. Each
    // corner carries its texture coordinate along.
    std::swap(b, c);
    area = -area;
  }
  const int width = canvas.GetWidth();
  const int height = canvas.GetHeight();
  const glm::vec2 low = glm::min(a.pixel, glm::min(b.pixel, c.pixel));
  const glm::vec2 high = glm::max(a.pixel, glm::max(b.pixel, c.pixel));
  // Only pixels in the triangle's bounding box are visited, cut to the canvas so that no offset
  // falls outside it.
  const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
  const int x1 = std::min(width - 1, static_cast<int>(std::ceil(high.x)));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(high.y)));
  // Each flag belongs to the edge opposite its corner, like the weights below. Two triangles on
  // either side of an edge walk it in opposite directions, so just one of them owns it.
  const bool ownsA = OwnsBoundary(b.pixel, c.pixel);
  const bool ownsB = OwnsBoundary(c.pixel, a.pixel);
  const bool ownsC = OwnsBoundary(a.pixel, b.pixel);
  std::vector<std::uint8_t>& pixels = canvas.EditPixels();
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float wa = Edge(b.pixel, c.pixel, centre);
      const float wb = Edge(c.pixel, a.pixel, centre);
      const float wc = Edge(a.pixel, b.pixel, centre);
      if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
      if ((wa == 0.0f && !ownsA) || (wb == 0.0f && !ownsB) || (wc == 0.0f && !ownsC)) continue;
      // The three weights add up to `area`, so dividing gives each corner's share: at corner a, wa
      // equals `area` and the others are 0.
      const glm::vec2 uv = (a.uv * wa + b.uv * wb + c.uv * wc) / area;
      const glm::vec4 source = (picture ? picture->Sample(uv) : glm::vec4(1.0f)) * tint;
      const std::size_t offset = OffsetOf(canvas, x, y);
      const glm::vec4 destination = Get(pixels, offset);
      // White at alpha 0.25 over opaque black gives grey 0.25 and alpha 0.25 + 1 * 0.75 = 1, so an
      // opaque canvas stays opaque.
      glm::vec4 result = glm::vec4(glm::vec3(source) * source.a + glm::vec3(destination) * (1.0f - source.a),
                                   source.a + destination.a * (1.0f - source.a));
      Put(pixels, offset, result);
    }
  }
}

}  // namespace

void Fill(Texture& canvas, const glm::vec4& color) {
  std::vector<std::uint8_t>& pixels = canvas.EditPixels();
  for (std::size_t offset = 0; offset + 3 < pixels.size(); offset += 4) Put(pixels, offset, color);
  canvas.MarkChanged();
}

void FillGradient(Texture& canvas, const glm::vec4& leftTop, const glm::vec4& rightTop,
                  const glm::vec4& leftBottom, const glm::vec4& rightBottom) {
  const int width = canvas.GetWidth();
  const int height = canvas.GetHeight();
  std::vector<std::uint8_t>& pixels = canvas.EditPixels();
  for (int y = 0; y < height; ++y) {
    // Measured at the pixel's centre: with 4 rows the values are 0.125, 0.375, 0.625 and 0.875,
    // counted from the bottom.
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    const glm::vec4 left = leftBottom + (leftTop - leftBottom) * v;
    const glm::vec4 right = rightBottom + (rightTop - rightBottom) * v;
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      Put(pixels, OffsetOf(canvas, x, y), left + (right - left) * u);
    }
  }
  canvas.MarkChanged();
}

void DrawQuads(Texture& canvas, const Texture* picture, const glm::vec4& tint,
               std::span<const TexturedQuad> quads) {
  const glm::vec2 size(canvas.GetSize());
  for (const TexturedQuad& quad : quads) {
    std::array<Corner, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) corners[i] = {quad[i].position * size, quad[i].uv};
    // Both triangles share the diagonal from corner 0 to corner 2; the ownership rule keeps a
    // translucent quad from blending twice along it.
    DrawTriangle(canvas, picture, tint, corners[0], corners[1], corners[2]);
    DrawTriangle(canvas, picture, tint, corners[0], corners[2], corners[3]);
  }
  canvas.MarkChanged();
}

}  // namespace engine::render::null
