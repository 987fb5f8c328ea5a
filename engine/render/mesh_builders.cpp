/*
 * Builds boxes, bevelled boxes, planes and cylinders as meshes around the origin. Each recipe
 * works out corner points and hands them, with a normal and a texture coordinate, to a MeshWriter,
 * which returns vertex numbers that the recipe joins into quads and triangles. The writer settles
 * the winding from the normal, so a recipe must pass an outward normal, and a quad's corners in
 * order around it. Both box recipes take their texture coordinates from FaceUv, so a plain and a
 * bevelled box of one size show a picture in the same place.
 */
#include "engine/render/mesh_builders.h"

#include "engine/render/mesh_writer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::render {

namespace {

// How a face's picture lies on it: u grows along `uAxis`, v along `vAxis`. The display shows the world
// with x to the right, y up and z into the screen, so seen from outside u runs left to right when
// cross(u, v) points into the box.
struct FaceFrame {
  // The three vectors have length 1 and lie along an axis, so multiplying one by a box's half size
  // picks out a single component with its sign.
  glm::vec3 normal;
  glm::vec3 uAxis;
  glm::vec3 vAxis;
};

// The rows must stay in the order of BoxFace, because the same number also picks the rectangle in
// BoxFaceUvs.
constexpr std::array<FaceFrame, 6> FACE_FRAMES = {{
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // Right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // Left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // Top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // Bottom
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // Front
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // Back
}};

using Builder = MeshWriter;

// Which face's picture a point of the surface with this normal shows.
int DominantFace(const glm::vec3& normal) {
  int best = 0;
  float bestDot = -2.0f;
  for (int face = 0; face < 6; ++face) {
    const float d = glm::dot(normal, FACE_FRAMES[static_cast<std::size_t>(face)].normal);
    // The margin makes ties go to the earlier face in spite of rounding. A bevel between the right
    // and top faces has normal (0.707, 0.707, 0), scores the same on both, and so shows the right
    // face's picture.
    if (d > bestDot + 1e-4f) {
      bestDot = d;
      best = face;
    }
  }
  return best;
}

// The picture coordinate of a point on a face of a box of half size `half`.
glm::vec2 FaceUv(int face, const glm::vec3& point, const glm::vec3& half, const BoxFaceUvs& faceUvs) {
  const FaceFrame& frame = FACE_FRAMES[static_cast<std::size_t>(face)];
  // The axes may point in a negative direction, so abs is needed to get a positive half length.
  const float halfU = glm::dot(glm::abs(frame.uAxis), half);
  const float halfV = glm::dot(glm::abs(frame.vAxis), half);
  // Maps -halfU..halfU to 0..1: with halfU = 2, a point at 1 along the axis gives 1 / 4 + 0.5 =
  // 0.75. A side without length would divide by zero, so it takes the middle of the picture.
  const float u = halfU > 0.0f ? glm::dot(point, frame.uAxis) / (2.0f * halfU) + 0.5f : 0.5f;
  const float v = halfV > 0.0f ? glm::dot(point, frame.vAxis) / (2.0f * halfV) + 0.5f : 0.5f;
  const glm::vec4& rect = faceUvs[static_cast<std::size_t>(face)];
  // Places the 0..1 coordinate inside the face's rectangle: u = 0.75 in a rectangle from 0.5 to 1
  // gives 0.875.
  return {rect.x + (rect.z - rect.x) * u, rect.y + (rect.w - rect.y) * v};
}

}  // namespace

// Faces share no vertices, since normal and texture coordinate differ from face to face at a
// corner: 6 * 4 = 24 vertices and 12 triangles.
Mesh MakeBox(const glm::vec3& size, const glm::vec4& color, const BoxFaceUvs& faceUvs) {
  Mesh mesh("Box");
  Builder builder(mesh, color);
  const glm::vec3 half = size * 0.5f;
  for (int face = 0; face < 6; ++face) {
    const FaceFrame& frame = FACE_FRAMES[static_cast<std::size_t>(face)];
    // Multiplied per component: normal (-1, 0, 0) and half size (2, 1, 3) give the centre (-2, 0,
    // 0).
    const glm::vec3 centre = frame.normal * half;
    const glm::vec3 u = frame.uAxis * half;
    const glm::vec3 v = frame.vAxis * half;
    std::array<std::uint32_t, 4> corners{};
    const std::array<glm::vec2, 4> signs = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (std::size_t i = 0; i < 4; ++i) {
      const glm::vec3 point = centre + signs[i].x * u + signs[i].y * v;
      corners[i] = builder.Vertex(point, frame.normal, FaceUv(face, point, half, faceUvs));
    }
    builder.Quad(corners[0], corners[1], corners[2], corners[3], frame.normal);
  }
  return mesh;
}

Mesh MakeBevelledBox(const glm::vec3& size, float bevel, const glm::vec4& color, const BoxFaceUvs& faceUvs) {
  const glm::vec3 half = size * 0.5f;
  const float smallest = std::min({half.x, half.y, half.z});
  // Staying just under the smallest half size leaves every flat face some area. std::clamp needs
  // its upper limit to be no lower than 0, so no side may be negative.
  const float b = std::clamp(bevel, 0.0f, smallest * 0.999f);
  // Without a bevel the edge and corner facets would have no area, so the plain box is returned,
  // and the mesh is then named "Box".
  if (b <= 0.0f) return MakeBox(size, color, faceUvs);

  Mesh mesh("BevelledBox");
  Builder builder(mesh, color);
  // How far the flat parts reach from the centre line: half size 1 with bevel 0.25 gives 0.75, and
  // the right face's corner towards (1, 1, -1) lies at (1, 0.75, -0.75).
  const glm::vec3 inner = half - glm::vec3(b);
  // The corner of the flat part of face `axis` (0 = x, 1 = y, 2 = z) towards the signs s.
  auto facePoint = [&](int axis, const glm::vec3& s) {
    glm::vec3 point = s * inner;
    point[axis] = s[axis] * half[axis];
    return point;
  };
  auto vertex = [&](const glm::vec3& point, const glm::vec3& normal) {
    // Uses the full half size, not `inner`, so that the picture runs on over the bevels. With half
    // size 1 and bevel 0.25 the flat part ends at 0.875 and the bevel covers 0.875 to 1. All
    // corners of a facet pass the same normal, so they read from one face's picture.
    return builder.Vertex(point, normal, FaceUv(DominantFace(normal), point, half, faceUvs));
  };

  // The six flat faces.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = sign;
      // The other two axes, in which the face's corners are spread.
      const int a = (axis + 1) % 3;
      const int c = (axis + 2) % 3;
      std::array<std::uint32_t, 4> corners{};
      const std::array<glm::vec2, 4> around = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
      for (std::size_t i = 0; i < 4; ++i) {
        glm::vec3 s(0.0f);
        s[axis] = sign;
        s[a] = around[i].x;
        s[c] = around[i].y;
        corners[i] = vertex(facePoint(axis, s), normal);
      }
      builder.Quad(corners[0], corners[1], corners[2], corners[3], normal);
    }
  }
  // The twelve bevels, each between two faces, running along the third axis.
  for (int along = 0; along < 3; ++along) {
    const int first = (along + 1) % 3;
    const int second = (along + 2) % 3;
    for (float s1 : {-1.0f, 1.0f}) {
      for (float s2 : {-1.0f, 1.0f}) {
        glm::vec3 normal(0.0f);
        normal[first] = s1;
        normal[second] = s2;
        normal = glm::normalize(normal);
        glm::vec3 low(0.0f);
        low[first] = s1;
        low[second] = s2;
        low[along] = -1.0f;
        glm::vec3 high = low;
        high[along] = 1.0f;
        // Two points on the first face, then two on the second in the opposite direction, which
        // goes around the strip. Exchanging the last two would make the quad cross itself.
        const std::uint32_t a = vertex(facePoint(first, low), normal);
        const std::uint32_t bb = vertex(facePoint(first, high), normal);
        const std::uint32_t c = vertex(facePoint(second, high), normal);
        const std::uint32_t d = vertex(facePoint(second, low), normal);
        builder.Quad(a, bb, c, d, normal);
      }
    }
  }
  // The eight corner triangles.
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f}) {
        const glm::vec3 s(sx, sy, sz);
        const glm::vec3 normal = glm::normalize(s);
        // The three faces that meet here each give their nearest flat corner. C++ leaves the order
        // of these vertex calls open, so the vertex numbers may differ between compilers while the
        // triangle stays the same.
        builder.Triangle(vertex(facePoint(0, s), normal), vertex(facePoint(1, s), normal),
                         vertex(facePoint(2, s), normal), normal);
      }
    }
  }
  return mesh;
}

Mesh MakePlane(const glm::vec2& size, const glm::vec4& color) {
  Mesh mesh("Plane");
  Builder builder(mesh, color);
  const glm::vec3 up(0, 1, 0);
  const float x = size.x * 0.5f;
  // The second component of `size` is the depth along z.
  const float z = size.y * 0.5f;
  const std::uint32_t a = builder.Vertex({-x, 0, -z}, up, {0, 0});
  const std::uint32_t b = builder.Vertex({x, 0, -z}, up, {1, 0});
  const std::uint32_t c = builder.Vertex({x, 0, z}, up, {1, 1});
  const std::uint32_t d = builder.Vertex({-x, 0, z}, up, {0, 1});
  // For a positive size this order faces down, as cross(x, z) is -y; the writer swaps two corners
  // of each triangle to make it face up.
  builder.Quad(a, b, c, d, up);
  return mesh;
}

Mesh MakeCylinder(float radius, float height, int segments, const glm::vec4& color) {
  Mesh mesh("Cylinder");
  Builder builder(mesh, color);
  // With two segments the neighbouring column normals would be opposite and add up to zero,
  // leaving nothing to wind the sides by.
  const int count = std::max(segments, 3);
  const float top = height * 0.5f;
  const float bottom = -top;
  // The seam repeats its first column so the side's texture wraps once around.
  for (int i = 0; i <= count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    const float angle = t * glm::two_pi<float>();
    const glm::vec3 normal(std::cos(angle), 0.0f, std::sin(angle));
    builder.Vertex(normal * radius + glm::vec3(0, bottom, 0), normal, {t, 0});
    builder.Vertex(normal * radius + glm::vec3(0, top, 0), normal, {t, 1});
  }
  for (int i = 0; i < count; ++i) {
    // Column i owns vertices 2i (bottom) and 2i + 1 (top). This holds because the sides are the
    // first vertices in the mesh, so the caps must be added after them.
    const auto base = static_cast<std::uint32_t>(i * 2);
    // The sum points out through the middle of the segment. Its length doesn't matter, as the
    // writer only looks at the sign of a dot product.
    const glm::vec3 normal = mesh.normals[base] + mesh.normals[base + 2];
    builder.Quad(base, base + 2, base + 3, base + 1, normal);
  }
  for (float y : {bottom, top}) {
    const glm::vec3 normal(0, y > 0.0f ? 1.0f : -1.0f, 0);
    // The caps need vertices of their own, because their normals point along y while those of the
    // sides point outwards.
    const std::uint32_t centre = builder.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int i = 0; i < count; ++i) {
      const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
      const glm::vec2 c(std::cos(angle), std::sin(angle));
      rim.push_back(builder.Vertex({c.x * radius, y, c.y * radius}, normal, c * 0.5f + 0.5f));
    }
    for (int i = 0; i < count; ++i) {
      // The rim has no repeated seam point, so the last triangle wraps round to rim[0].
      builder.Triangle(centre, rim[static_cast<std::size_t>(i)],
                       rim[static_cast<std::size_t>((i + 1) % count)], normal);
    }
  }
  return mesh;
}

}  // namespace engine::render
