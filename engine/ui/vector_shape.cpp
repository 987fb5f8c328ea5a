/*
 * Collects filled outlines in layers and turns them into pixels. The primitives end in AddOutline,
 * which gives outlines one turning direction, stores them in the topmost layer and raises the
 * version; curves become point lists through ArcPoints first. RasterizeVectorShape then fits the
 * view box into the picture, asks Coverage for one layer at a time and blends the layers from the
 * bottom up in premultiplied colour, converting to straight bytes at the end. The shared turning
 * direction is what lets Coverage join overlapping outlines by their winding number.
 */
#include "engine/ui/vector_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
// Points on a whole circle; at 256 pixels across a chord strays 0.03 pixels from the circle.
constexpr int CIRCLE_POINTS = 96;
constexpr int SAMPLE_ROWS = 16;

// Shoelace formula, positive for a counter-clockwise outline with y up: the square (0,0), (1,0),
// (1,1), (0,1) gives 1. The index j trails i and starts at the last point, which closes the
// outline.
float SignedArea(const std::vector<glm::vec2>& outline) {
  float area = 0.0f;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    area += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
  }
  return area * 0.5f;
}

struct Edge {
  glm::vec2 top;  // the end with the smaller y (pixel rows down)
  glm::vec2 bottom;
  int winding = 1;
};

// One layer's coverage, 0 to 1 per pixel: the area where the outlines' winding is not zero.
std::vector<float> Coverage(const std::vector<std::vector<glm::vec2>>& outlines, glm::ivec2 size, float scale,
                            glm::vec2 offset) {
  std::vector<float> coverage(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0.0f);
  std::vector<Edge> edges;
  for (const std::vector<glm::vec2>& outline : outlines) {
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      // Into pixels with rows counted from the top.
      const glm::vec2 a(offset.x + outline[j].x * scale,
                        static_cast<float>(size.y) - (offset.y + outline[j].y * scale));
      const glm::vec2 b(offset.x + outline[i].x * scale,
                        static_cast<float>(size.y) - (offset.y + outline[i].y * scale));
      // A level edge adds nothing to a row's crossings, and its zero height would be the divisor
      // for t below.
      if (a.y == b.y) continue;
      // Counts +1 for running down the picture and -1 for up, so a rectangle's left side gives +1
      // and its right side -1.
      edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
  }
  if (edges.empty()) return coverage;
  std::vector<std::pair<float, int>> crossings;
  std::vector<float> row(static_cast<std::size_t>(size.x) + 1);
  for (int y = 0; y < size.y; ++y) {
    std::fill(row.begin(), row.end(), 0.0f);
    for (int sample = 0; sample < SAMPLE_ROWS; ++sample) {
      // Samples sit in the middle of their sixteenth: pixel row 3 is sampled from 3.03125 to
      // 3.96875.
      const float sampleY = static_cast<float>(y) + (static_cast<float>(sample) + 0.5f) / SAMPLE_ROWS;
      crossings.clear();
      for (const Edge& edge : edges) {
        // The top end belongs to the edge and the bottom end does not. A sample row exactly
        // through a corner where one edge ends and the next begins therefore meets one of them,
        // not both, and the windings still sum to zero.
        if (sampleY < edge.top.y || sampleY >= edge.bottom.y) continue;
        const float t = (sampleY - edge.top.y) / (edge.bottom.y - edge.top.y);
        crossings.emplace_back(edge.top.x + (edge.bottom.x - edge.top.x) * t, edge.winding);
      }
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      // Crossings run left to right, and winding holds the sum up to c. Rectangles from 0 to 4 and
      // from 2 to 6 give +1, +1, -1, -1, so the sums 1, 2, 1 fill 0 to 6 without a gap.
      for (std::size_t c = 0; c + 1 < crossings.size(); ++c) {
        winding += crossings[c].second;
        if (winding == 0) continue;
        // A span inside the shape: each pixel gets the share of it that the span covers.
        const float from = std::clamp(crossings[c].first, 0.0f, static_cast<float>(size.x));
        const float to = std::clamp(crossings[c + 1].first, 0.0f, static_cast<float>(size.x));
        if (to <= from) continue;
        const int first = static_cast<int>(from);
        const int last = std::min(static_cast<int>(std::ceil(to)), size.x);
        for (int x = first; x < last; ++x) {
          // A span from 2.25 to 4.5 adds 0.75 to pixel 2, 1 to pixel 3 and 0.5 to pixel 4.
          const float covered =
              std::min(to, static_cast<float>(x + 1)) - std::max(from, static_cast<float>(x));
          if (covered > 0.0f) row[static_cast<std::size_t>(x)] += covered;
        }
      }
    }
    float* out = coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x);
    for (int x = 0; x < size.x; ++x) out[x] = std::min(row[static_cast<std::size_t>(x)] / SAMPLE_ROWS, 1.0f);
  }
  return coverage;
}

}  // namespace

VectorShape::Layer& VectorShape::Current() {
  if (_layers.empty()) _layers.emplace_back();
  return _layers.back();
}

void VectorShape::AddOutline(std::vector<glm::vec2> outline) {
  // Fewer than three points enclose nothing; the outline is dropped and the version stays, so
  // drawn copies remain current.
  if (outline.size() < 3) return;
  // Every outline turns the same way, so overlapping ones add up instead of cancelling.
  if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
  Current().outlines.push_back(std::move(outline));
  ++_version;
}

VectorShape& VectorShape::Paint(glm::vec4 color) {
  _layers.push_back({color, false, {}});
  ++_version;
  return *this;
}

VectorShape& VectorShape::Cut() {
  _layers.push_back({glm::vec4(1.0f), true, {}});
  ++_version;
  return *this;
}

VectorShape& VectorShape::Polygon(std::span<const glm::vec2> points) {
  AddOutline({points.begin(), points.end()});
  return *this;
}

VectorShape& VectorShape::Rectangle(glm::vec2 min, glm::vec2 max) {
  return Polygon({min, {max.x, min.y}, max, {min.x, max.y}});
}

std::vector<glm::vec2> VectorShape::ArcPoints(glm::vec2 centre, float radius, float fromAngle,
                                              float toAngle) {
  const float sweep = toAngle - fromAngle;
  // Steps follow the sweep: half a turn takes 48 and yields 49 points, both ends included. A
  // negative sweep walks clockwise, which Ring uses for its inner circle.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / TAU * CIRCLE_POINTS)));
  std::vector<glm::vec2> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const float angle = fromAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

VectorShape& VectorShape::RoundedRectangle(glm::vec2 min, glm::vec2 max, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  if (radius <= 0.0f) return Rectangle(min, max);
  constexpr float QUARTER = TAU / 4.0f;
  std::vector<glm::vec2> outline;
  const glm::vec2 corners[] = {{max.x - radius, min.y + radius},
                               {max.x - radius, max.y - radius},
                               {min.x + radius, max.y - radius},
                               {min.x + radius, min.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    // Starts at the bottom-right corner with the arc from -90 to 0 degrees and goes
    // counter-clockwise; the straight sides appear where one arc's last point joins the next arc's
    // first.
    const float from = -QUARTER + QUARTER * static_cast<float>(corner);
    for (const glm::vec2& point : ArcPoints(corners[corner], radius, from, from + QUARTER))
      outline.push_back(point);
  }
  AddOutline(std::move(outline));
  return *this;
}

VectorShape& VectorShape::Circle(glm::vec2 centre, float radius) {
  std::vector<glm::vec2> outline = ArcPoints(centre, radius, 0.0f, TAU);
  // The last point repeats the first, and an outline closes by itself.
  outline.pop_back();
  AddOutline(std::move(outline));
  return *this;
}

VectorShape& VectorShape::Ring(glm::vec2 centre, float outerRadius, float innerRadius) {
  if (innerRadius <= 0.0f) return Circle(centre, outerRadius);
  // One outline: round the outside, across, back round the inside the other way and across again;
  // the two crossings cancel, leaving the hole.
  std::vector<glm::vec2> outline = ArcPoints(centre, outerRadius, 0.0f, TAU);
  for (const glm::vec2& point : ArcPoints(centre, innerRadius, TAU, 0.0f)) outline.push_back(point);
  AddOutline(std::move(outline));
  return *this;
}

VectorShape& VectorShape::Line(std::span<const glm::vec2> points, float width, LineEnds ends, bool closed) {
  if (points.empty() || width <= 0.0f) return *this;
  const float half = width * 0.5f;
  const std::size_t count = points.size();
  // The empty check above keeps count - 1 from wrapping round. A closed line has one segment more,
  // which % count leads back to point 0.
  const std::size_t segments = closed ? count : count - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[(i + 1) % count];
    const glm::vec2 along = b - a;
    if (glm::dot(along, along) <= 0.0f) continue;
    const glm::vec2 across = glm::normalize(glm::vec2(-along.y, along.x)) * half;
    // From (0,0) to (10,0) at width 2, across is (0,1) and the corners are (0,-1), (10,-1),
    // (10,1), (0,1).
    AddOutline({a - across, b - across, b + across, a + across});
  }
  // Rounded joins (and ends): a disc at every point.
  for (std::size_t i = 0; i < count; ++i) {
    const bool isEnd = !closed && (i == 0 || i + 1 == count);
    // Flat ends leave out the first and last disc, but a line of a single point keeps its disc, as
    // it has no segment to show.
    if (isEnd && ends == LineEnds::Flat && count > 1) continue;
    Circle(points[i], half);
  }
  return *this;
}

VectorShape& VectorShape::Arc(glm::vec2 centre, float radius, float fromAngle, float toAngle, float width,
                              LineEnds ends) {
  const float half = width * 0.5f;
  std::vector<glm::vec2> outline = ArcPoints(centre, radius + half, fromAngle, toAngle);
  // The inner edge runs backwards to close the band. A width above twice the radius would make the
  // inner radius negative and flip that edge to the far side, so it stops at the centre.
  for (const glm::vec2& point : ArcPoints(centre, std::max(radius - half, 0.0f), toAngle, fromAngle)) {
    outline.push_back(point);
  }
  AddOutline(std::move(outline));
  if (ends == LineEnds::Round) {
    Circle(centre + radius * glm::vec2(std::cos(fromAngle), std::sin(fromAngle)), half);
    Circle(centre + radius * glm::vec2(std::cos(toAngle), std::sin(toAngle)), half);
  }
  return *this;
}

VectorShape& VectorShape::Sector(glm::vec2 centre, float radius, float fromAngle, float toAngle) {
  std::vector<glm::vec2> outline = ArcPoints(centre, radius, fromAngle, toAngle);
  outline.push_back(centre);
  AddOutline(std::move(outline));
  return *this;
}

VectorShape VectorShape::Mirrored() const {
  VectorShape mirrored(_viewSize);
  for (const Layer& layer : _layers) {
    mirrored._layers.push_back({layer.color, layer.cut, {}});
    for (std::vector<glm::vec2> outline : layer.outlines) {
      // In a view 24 wide, x 3 becomes 21. The flip reverses the turning direction, which
      // AddOutline then restores.
      for (glm::vec2& point : outline) point.x = _viewSize.x - point.x;
      mirrored.AddOutline(std::move(outline));
    }
  }
  return mirrored;
}

std::vector<std::uint8_t> RasterizeVectorShape(const VectorShape& shape, glm::ivec2 size) {
  size = glm::max(size, glm::ivec2(0));
  const std::size_t pixels = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
  std::vector<std::uint8_t> rgba(pixels * 4, 0);
  const glm::vec2 view = shape.GetViewSize();
  if (pixels == 0 || view.x <= 0.0f || view.y <= 0.0f) return rgba;
  // The tighter side decides the scale: a 24 by 24 view in 100 by 48 pixels is drawn at scale 2,
  // with an offset of 26 pixels on the left and 0 below.
  const float scale = std::min(static_cast<float>(size.x) / view.x, static_cast<float>(size.y) / view.y);
  const glm::vec2 offset = (glm::vec2(size) - view * scale) * 0.5f;
  // Painted with premultiplied colours, layer over layer.
  std::vector<glm::vec4> picture(pixels, glm::vec4(0.0f));
  for (const VectorShape::Layer& layer : shape.GetLayers()) {
    if (layer.outlines.empty()) continue;
    // The layer's outlines are joined before colour is applied, so a half-transparent layer does
    // not show where two of them overlap.
    const std::vector<float> coverage = Coverage(layer.outlines, size, scale, offset);
    const glm::vec4 premultiplied(glm::vec3(layer.color) * layer.color.a, layer.color.a);
    for (std::size_t i = 0; i < pixels; ++i) {
      if (coverage[i] <= 0.0f) continue;
      if (layer.cut) {
        // Premultiplied colour and alpha shrink together, so a half covered pixel keeps its hue
        // and loses half its opacity.
        picture[i] *= 1.0f - coverage[i];
      } else {
        const glm::vec4 source = premultiplied * coverage[i];
        picture[i] = source + picture[i] * (1.0f - source.a);
      }
    }
  }
  for (std::size_t i = 0; i < pixels; ++i) {
    const glm::vec4 colour = picture[i];
    // Clear pixels are clear white, so a filtered edge of a tinted icon never darkens.
    const glm::vec3 straight = colour.a > 0.0f ? glm::vec3(colour) / colour.a : glm::vec3(1.0f);
    const auto byte = [](float value) {
      return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    rgba[i * 4 + 0] = byte(straight.r);
    rgba[i * 4 + 1] = byte(straight.g);
    rgba[i * 4 + 2] = byte(straight.b);
    rgba[i * 4 + 3] = byte(colour.a);
  }
  return rgba;
}

}  // namespace engine::ui
