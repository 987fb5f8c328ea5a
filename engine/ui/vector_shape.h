// A picture described as shapes rather than pixels (icons, flags), so it can be drawn sharp at whatever
// size a screen shows it: layers of filled outlines, each in its own colour, painted one over the
// other; a cutting layer erases what lies below it. Outlines are built from a small set of primitives
// (polygons, rectangles with or without rounded corners, circles, rings, arcs and thick lines), in the
// shape's own units: (0, 0) is the bottom-left corner of a `viewSize` box, y up. Overlapping outlines of
// one layer join into one area.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine::ui {

class VectorShape {
 public:
  enum class LineEnds { Flat, Round };

  struct Layer {
    glm::vec4 color{1.0f};
    // Erases what the layers below painted, as far as it covers.
    bool cut = false;
    // Closed outlines, each a list of points in shape units.
    std::vector<std::vector<glm::vec2>> outlines;
  };

  explicit VectorShape(glm::vec2 viewSize = {24.0f, 24.0f}) : _viewSize(viewSize) {}

  glm::vec2 GetViewSize() const { return _viewSize; }
  const std::vector<Layer>& GetLayers() const { return _layers; }
  // Changes whenever the shape does: drawn copies made from an older one are out of date.
  std::uint64_t GetVersion() const { return _version; }

  // Starts a layer painted in `color` (white, to be tinted, unless said otherwise). Primitives added
  // before any layer is started go to a white one.
  VectorShape& Paint(glm::vec4 color = glm::vec4(1.0f));
  // Starts a layer that erases what lies below it.
  VectorShape& Cut();

  VectorShape& Polygon(std::span<const glm::vec2> points);
  VectorShape& Polygon(std::initializer_list<glm::vec2> points) {
    return Polygon(std::span<const glm::vec2>(points.begin(), points.size()));
  }
  VectorShape& Rectangle(glm::vec2 min, glm::vec2 max);
  // Corners rounded with `radius` (at most half the shorter side).
  VectorShape& RoundedRectangle(glm::vec2 min, glm::vec2 max, float radius);
  VectorShape& Circle(glm::vec2 centre, float radius);
  // The band between two circles.
  VectorShape& Ring(glm::vec2 centre, float outerRadius, float innerRadius);
  // A thick line through the points, `width` across; closed joins the last point to the first. Corners
  // are rounded, so lines that meet join without notches.
  VectorShape& Line(std::span<const glm::vec2> points, float width, LineEnds ends = LineEnds::Round,
                    bool closed = false);
  VectorShape& Line(std::initializer_list<glm::vec2> points, float width, LineEnds ends = LineEnds::Round,
                    bool closed = false) {
    return Line(std::span<const glm::vec2>(points.begin(), points.size()), width, ends, closed);
  }
  // A thick circular arc from one angle to the other (radians, counter-clockwise from the +x axis).
  VectorShape& Arc(glm::vec2 centre, float radius, float fromAngle, float toAngle, float width,
                   LineEnds ends = LineEnds::Round);
  // A filled pie slice: the centre and the arc between the two angles.
  VectorShape& Sector(glm::vec2 centre, float radius, float fromAngle, float toAngle);

  // The same shape mirrored left to right (a "next" arrow from a "back" one).
  VectorShape Mirrored() const;

  // The points of a circular arc, with enough of them that the chord never strays from the circle by
  // a visible amount at any size an icon is drawn.
  static std::vector<glm::vec2> ArcPoints(glm::vec2 centre, float radius, float fromAngle, float toAngle);

 private:
  Layer& Current();
  void AddOutline(std::vector<glm::vec2> outline);

  glm::vec2 _viewSize;
  std::vector<Layer> _layers;
  std::uint64_t _version = 1;
};

// The shape drawn into `size` pixels (RGBA, rows from the top, straight alpha): fitted into the box,
// centred, keeping its proportions; each pixel's coverage worked out from 16 sample rows with exact
// spans along each, so edges are smooth and a 1-pixel line stays a 1-pixel line.
std::vector<std::uint8_t> RasterizeVectorShape(const VectorShape& shape, glm::ivec2 size);

}  // namespace engine::ui
