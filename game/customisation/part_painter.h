// A small painter for the face-part pictures: a 512 × 512 picture in the face texture's 3 × 3 cells,
// painted shape by shape from signed distances (negative inside, in cell units), so every edge is
// smooth at any size. Each cell is painted one pixel past its edges, so the texture's rims and its
// filtering never pick up the gaps between cells. HeadPoint tells where on Zimbor's head a point of a
// cell lies, so hair and skin patterns run on across the cube's edges.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace game::customisation {

// Signed distances of simple shapes; p and the shapes in the same units.
namespace sdf {
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round = 0.0f);
float Star(glm::vec2 p, glm::vec2 centre, float radius, float inner = 0.45f);
float Heart(glm::vec2 p, glm::vec2 centre, float size);
inline float Union(float a, float b) {
  return a < b ? a : b;
}
inline float Intersect(float a, float b) {
  return a > b ? a : b;
}
inline float Subtract(float a, float b) {
  return a > -b ? a : -b;
}
}  // namespace sdf

// A point of the head, each coordinate from −0.5 to 0.5: x to the face's right, y up to the crown, z
// out of the face.
glm::vec3 HeadPoint(glm::ivec2 cell, glm::vec2 local);
// The inverse: the cell a side of the head lies in and where a head point falls inside it. `side` is the
// outward axis of that side (a unit vector along x, y or z).
glm::vec2 CellPointOfHead(glm::vec3 side, glm::vec3 point, glm::ivec2* cell);

class PartPainter {
 public:
  using Distance = std::function<float(glm::vec2)>;
  using Colour = std::function<glm::vec4(glm::vec2)>;

  PartPainter();

  // Paints the shape over cell (x, y) of the picture in one colour.
  void Paint(glm::ivec2 cell, const glm::vec4& color, const Distance& distance, float softPixels = 1.0f);
  // Paints the shape with a colour that varies across the cell (the pattern of a skin, hair strands).
  void PaintShaded(glm::ivec2 cell, const Colour& color, const Distance& distance, float softPixels = 1.0f);
  // Hands the picture over; the painter is empty afterwards.
  std::shared_ptr<engine::render::Texture> Finish(const std::string& name);

 private:
  std::vector<std::uint8_t> _rgba;  // RGBA, top row first
};

}  // namespace game::customisation
