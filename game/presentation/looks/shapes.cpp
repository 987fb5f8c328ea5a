/*
 * Builds the vertices, triangles and vertex colours of the models' basic shapes. Rounded boxes
 * come from six flat grids pushed out onto a rounded surface; discs, rings and spheres only list a
 * profile and leave the rest to MakeLathe, which turns it round the y axis. Extrusions and the two
 * glows write their triangles directly. Paint and Tint then multiply colours into a finished mesh.
 */
#include "game/presentation/looks/shapes.h"

#include "engine/render/mesh_writer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace game::presentation::looks {

using engine::render::BoxFaceUvs;
using engine::render::Mesh;

namespace {

// Lengths below this count as zero, which keeps directions from being divided by almost nothing.
constexpr float EPSILON = 1e-6f;

using Builder = engine::render::MeshWriter;

// The same picture frames as the engine's boxes: u and v axes per face, so pictures read upright.
struct FaceFrame {
  int normalAxis;
  float sign;
  glm::vec3 uAxis;
  glm::vec3 vAxis;
};

// The order must match BoxFaceUvs, since one index picks both the frame and the picture rectangle.
constexpr std::array<FaceFrame, 6> FACE_FRAMES = {{
    {0, 1.0f, {0, 0, 1}, {0, 1, 0}},    // Right
    {0, -1.0f, {0, 0, -1}, {0, 1, 0}},  // Left
    {1, 1.0f, {1, 0, 0}, {0, 0, 1}},    // Top
    {1, -1.0f, {1, 0, 0}, {0, 0, -1}},  // Bottom
    {2, 1.0f, {-1, 0, 0}, {0, 1, 0}},   // Front
    {2, -1.0f, {1, 0, 0}, {0, 1, 0}},   // Back
}};

int AxisOf(const glm::vec3& axis) {
  if (std::abs(axis.x) > 0.5f) return 0;
  return std::abs(axis.y) > 0.5f ? 1 : 2;
}

// Where the grid lines of a rounded box lie along one axis: the flat middle, then the quarter rounds
// in steps of equal angle (tan spacing puts the steps evenly round the arc).
std::vector<float> RoundedSamples(float inner, float radius, int steps) {
  // An inner of 0.4, a radius of 0.1 and 2 steps give -0.5, -0.441, -0.4, 0.4, 0.441 and 0.5: 2 *
  // steps + 2 values in rising order, ending at the box's half size.
  std::vector<float> samples;
  for (int j = steps; j >= 1; --j) {
    samples.push_back(-(inner + radius * std::tan(glm::quarter_pi<float>() * static_cast<float>(j) / steps)));
  }
  samples.push_back(-inner);
  samples.push_back(inner);
  for (int j = 1; j <= steps; ++j) {
    samples.push_back(inner + radius * std::tan(glm::quarter_pi<float>() * static_cast<float>(j) / steps));
  }
  return samples;
}

}  // namespace

Mesh MakeRoundedBox(const glm::vec3& size, float radius, int arcSegments, const BoxFaceUvs& faceUvs) {
  Mesh mesh("RoundedBox");
  Builder builder(mesh);
  const glm::vec3 half = size * 0.5f;
  const float smallest = std::min({half.x, half.y, half.z});
  // The upper limit leaves a flat middle on every axis; the lower one keeps each grid point off
  // the inner box, so the normal below never has zero length.
  const float r = std::clamp(radius, 1e-4f, smallest * 0.999f);
  const int steps = std::max(arcSegments, 1);
  const glm::vec3 inner = half - glm::vec3(r);

  for (std::size_t face = 0; face < FACE_FRAMES.size(); ++face) {
    const FaceFrame& frame = FACE_FRAMES[face];
    const int uAxis = AxisOf(frame.uAxis);
    const int vAxis = AxisOf(frame.vAxis);
    const std::vector<float> us = RoundedSamples(inner[uAxis], r, steps);
    const std::vector<float> vs = RoundedSamples(inner[vAxis], r, steps);
    const float halfU = half[uAxis];
    const float halfV = half[vAxis];
    const glm::vec4& rect = faceUvs[face];
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (float v : vs) {
      for (float u : us) {
        glm::vec3 point(0.0f);
        point[frame.normalAxis] = frame.sign * half[frame.normalAxis];
        point[uAxis] = u;
        point[vAxis] = v;
        // Pulled onto the rounded surface: the nearest point of the inner box, pushed out by the radius.
        const glm::vec3 core = glm::clamp(point, -inner, inner);
        // On the flat middle only the normal axis differs, so the normal is the face's own. At the
        // grid's border u or v also overshoots by the radius, which tilts it 45 degrees along an
        // edge; the neighbouring face covers the other half of the round.
        const glm::vec3 normal = glm::normalize(point - core);
        // Measured on the flat grid before rounding, so s runs from 0 at -halfU to 1 at +halfU, or
        // the other way round where uAxis is negative.
        const float s = glm::dot(point, frame.uAxis) / (2.0f * halfU) + 0.5f;
        const float t = glm::dot(point, frame.vAxis) / (2.0f * halfV) + 0.5f;
        builder.Vertex(core + normal * r, normal,
                       glm::vec2(rect.x + (rect.z - rect.x) * s, rect.y + (rect.w - rect.y) * t));
      }
    }
    glm::vec3 faceNormal(0.0f);
    faceNormal[frame.normalAxis] = frame.sign;
    const auto columns = static_cast<std::uint32_t>(us.size());
    for (std::uint32_t row = 0; row + 1 < vs.size(); ++row) {
      for (std::uint32_t column = 0; column + 1 < columns; ++column) {
        const std::uint32_t a = first + row * columns + column;
        builder.Quad(a, a + 1, a + columns + 1, a + columns, faceNormal);
      }
    }
  }
  return mesh;
}

// Computes a normal per profile point, turns every point into a ring of vertices, then joins
// neighbouring rings with quads. Fewer than two points give an empty mesh, fewer than three
// segments become three.
Mesh MakeLathe(const std::vector<glm::vec2>& profile, int segments) {
  Mesh mesh("Lathe");
  Builder builder(mesh);
  const int count = std::max(segments, 3);
  const std::size_t points = profile.size();
  if (points < 2) return mesh;

  auto segmentNormal = [&](std::size_t i, glm::vec2& normal) {
    const glm::vec2 along = profile[i + 1] - profile[i];
    const float length = glm::length(along);
    if (length < EPSILON) return false;
    // A quarter turn of the direction, so the profile's order decides which side is outside: going
    // up (0, 1) gives (1, 0), away from the axis, and going outwards (1, 0) gives (0, -1), down.
    normal = glm::vec2(along.y, -along.x) / length;
    return true;
  };
  // A point's normal leans on the segments next to it; a repeated point belongs to one side each.
  std::vector<glm::vec2> normals(points, glm::vec2(1.0f, 0.0f));
  for (std::size_t i = 0; i < points; ++i) {
    // Around a repeated point the zero-length segment adds nothing, so the first copy takes the
    // normal of the segment before and the second that of the one after. With no usable segment,
    // or two that cancel out, the normal stays (1, 0).
    glm::vec2 sum(0.0f);
    glm::vec2 normal;
    if (i > 0 && segmentNormal(i - 1, normal)) sum += normal;
    if (i + 1 < points && segmentNormal(i, normal)) sum += normal;
    if (glm::length(sum) > EPSILON) normals[i] = glm::normalize(sum);
  }

  std::vector<std::uint32_t> rings(points);
  for (std::size_t i = 0; i < points; ++i) {
    rings[i] = static_cast<std::uint32_t>(mesh.positions.size());
    // One vertex more than segments: the last sits on the first but has u = 1, so the picture
    // closes without running backwards over the final quad.
    for (int s = 0; s <= count; ++s) {
      const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(count);
      const glm::vec3 around(std::cos(angle), 0.0f, std::sin(angle));
      const glm::vec3 position = around * profile[i].x + glm::vec3(0.0f, profile[i].y, 0.0f);
      const glm::vec3 normal = glm::normalize(around * normals[i].x + glm::vec3(0.0f, normals[i].y, 0.0f));
      builder.Vertex(
          position, normal,
          glm::vec2(static_cast<float>(s) / count, static_cast<float>(i) / static_cast<float>(points - 1)));
    }
  }
  for (std::size_t i = 0; i + 1 < points; ++i) {
    glm::vec2 normal;
    if (!segmentNormal(i, normal)) continue;
    for (int s = 0; s < count; ++s) {
      const float angle = glm::two_pi<float>() * (static_cast<float>(s) + 0.5f) / static_cast<float>(count);
      const glm::vec3 facing =
          glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * normal.x + glm::vec3(0.0f, normal.y, 0.0f);
      const std::uint32_t a = rings[i] + static_cast<std::uint32_t>(s);
      const std::uint32_t b = rings[i + 1] + static_cast<std::uint32_t>(s);
      builder.Quad(a, a + 1, b + 1, b, facing);
    }
  }
  return mesh;
}

Mesh MakeRoundedDisc(float radius, float height, float round, int segments) {
  const float r = std::clamp(round, 0.0f, std::min(radius, height) * 0.999f);
  // The bottom rim is doubled for a crease. The point at height - r is not, so the wall runs
  // smoothly into the round.
  std::vector<glm::vec2> profile = {{0.0f, 0.0f}, {radius, 0.0f}, {radius, 0.0f}, {radius, height - r}};
  constexpr int ARC_STEPS = 4;
  for (int i = 1; i <= ARC_STEPS; ++i) {
    // With radius 1, height 0.5 and round 0.1 the arc leaves (1, 0.4), passes (0.971, 0.471) at
    // step 2 and ends at (0.9, 0.5).
    const float angle = glm::half_pi<float>() * static_cast<float>(i) / ARC_STEPS;
    profile.emplace_back(radius - r + r * std::cos(angle), height - r + r * std::sin(angle));
  }
  profile.emplace_back(0.0f, height);
  Mesh mesh = MakeLathe(profile, segments);
  mesh.name = "RoundedDisc";
  return mesh;
}

// Runs once round the cross-section: bottom outwards, up the outer wall, top inwards, down the
// inner wall, whose normal therefore points at the axis. Corners are doubled to stay sharp; the
// first and last points already coincide.
Mesh MakeRing(float innerRadius, float outerRadius, float height, int segments) {
  Mesh mesh = MakeLathe({{innerRadius, 0.0f},
                         {outerRadius, 0.0f},
                         {outerRadius, 0.0f},
                         {outerRadius, height},
                         {outerRadius, height},
                         {innerRadius, height},
                         {innerRadius, height},
                         {innerRadius, 0.0f}},
                        segments);
  mesh.name = "Ring";
  return mesh;
}

Mesh MakeSphere(float radius, int rings, int segments) {
  std::vector<glm::vec2> profile;
  const int steps = std::max(rings, 2);
  for (int i = 0; i <= steps; ++i) {
    const float angle = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
    profile.emplace_back(radius * std::sin(angle), -radius * std::cos(angle));
  }
  Mesh mesh = MakeLathe(profile, segments);
  mesh.name = "Sphere";
  return mesh;
}

// Closes both ends with a fan of triangles around the average of the corners, which lies inside a
// convex outline, then adds one wall per edge. Fewer than three points give an empty mesh.
Mesh MakeExtrusion(const std::vector<glm::vec2>& outline, float y0, float y1) {
  Mesh mesh("Extrusion");
  Builder builder(mesh);
  if (outline.size() < 3) return mesh;
  glm::vec2 centre(0.0f);
  for (const glm::vec2& point : outline) centre += point;
  centre /= static_cast<float>(outline.size());

  for (const float y : {y0, y1}) {
    const glm::vec3 normal(0.0f, y == y1 ? 1.0f : -1.0f, 0.0f);
    const std::uint32_t middle = builder.Vertex({centre.x, y, centre.y}, normal, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const glm::vec2& point : outline) builder.Vertex({point.x, y, point.y}, normal, {0.5f, 0.5f});
    const auto count = static_cast<std::uint32_t>(outline.size());
    for (std::uint32_t i = 0; i < count; ++i)
      builder.Triangle(middle, first + i, first + (i + 1) % count, normal);
  }
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2& a = outline[i];
    const glm::vec2& b = outline[(i + 1) % outline.size()];
    const glm::vec2 along = b - a;
    if (glm::length(along) < EPSILON) continue;
    glm::vec2 out = glm::normalize(glm::vec2(along.y, -along.x));
    // Turns the normal away from the centre whichever way the outline runs: the edge (1, 1) to (1,
    // -1) round the origin first gives (-1, 0), which is flipped to (1, 0).
    if (glm::dot(out, (a + b) * 0.5f - centre) < 0.0f) out = -out;
    const glm::vec3 normal(out.x, 0.0f, out.y);
    // Walls get vertices of their own for a hard edge against the caps. C++ doesn't fix the order
    // of these four calls, but that only changes where the vertices are stored, as each index
    // still reaches its own corner.
    builder.Quad(builder.Vertex({a.x, y0, a.y}, normal, {0, 0}),
                 builder.Vertex({b.x, y0, b.y}, normal, {1, 0}),
                 builder.Vertex({b.x, y1, b.y}, normal, {1, 1}),
                 builder.Vertex({a.x, y1, a.y}, normal, {0, 1}), normal);
  }
  return mesh;
}

Mesh MakeGlowDisc(float radius, float centreAlpha, int segments) {
  Mesh mesh("GlowDisc");
  Builder builder(mesh);
  const int count = std::max(segments, 3);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const std::uint32_t centre =
      builder.Vertex(glm::vec3(0.0f), up, {0.5f, 0.5f}, glm::vec4(1, 1, 1, centreAlpha));
  // Two rings: a soft shoulder halfway out, then nothing at the rim.
  const std::array<std::pair<float, float>, 2> rings = {{{0.5f, 0.45f}, {1.0f, 0.0f}}};
  std::array<std::uint32_t, 2> starts{};
  // Alpha falls from centreAlpha to 45% of it at half the radius and to 0 at the rim: 0.8, 0.36,
  // 0.
  for (std::size_t ring = 0; ring < rings.size(); ++ring) {
    starts[ring] = static_cast<std::uint32_t>(mesh.positions.size());
    for (int s = 0; s < count; ++s) {
      const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(count);
      const glm::vec2 c(std::cos(angle), std::sin(angle));
      builder.Vertex(glm::vec3(c.x, 0.0f, c.y) * radius * rings[ring].first, up, c * 0.5f + 0.5f,
                     glm::vec4(1, 1, 1, centreAlpha * rings[ring].second));
    }
  }
  const auto n = static_cast<std::uint32_t>(count);
  for (std::uint32_t s = 0; s < n; ++s) {
    const std::uint32_t next = (s + 1) % n;
    builder.Triangle(centre, starts[0] + s, starts[0] + next, up);
    builder.Quad(starts[0] + s, starts[0] + next, starts[1] + next, starts[1] + s, up);
  }
  return mesh;
}

Mesh MakeGlowTube(float radius, float height, float bottomAlpha, int segments) {
  Mesh mesh("GlowTube");
  Builder builder(mesh);
  const int count = std::max(segments, 3);
  // Pairs of height share and alpha share: half the alpha is gone at 30% of the height.
  const std::array<std::pair<float, float>, 3> rings = {{{0.0f, 1.0f}, {0.3f, 0.5f}, {1.0f, 0.0f}}};
  std::array<std::uint32_t, 3> starts{};
  for (std::size_t ring = 0; ring < rings.size(); ++ring) {
    starts[ring] = static_cast<std::uint32_t>(mesh.positions.size());
    for (int s = 0; s <= count; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(count);
      const float angle = glm::two_pi<float>() * t;
      const glm::vec3 normal(std::cos(angle), 0.0f, std::sin(angle));
      builder.Vertex(normal * radius + glm::vec3(0.0f, height * rings[ring].first, 0.0f), normal,
                     {t, rings[ring].first}, glm::vec4(1, 1, 1, bottomAlpha * rings[ring].second));
    }
  }
  for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
    for (int s = 0; s < count; ++s) {
      const std::uint32_t a = starts[ring] + static_cast<std::uint32_t>(s);
      const std::uint32_t b = starts[ring + 1] + static_cast<std::uint32_t>(s);
      // The sum of the two normals points to the middle of the quad; with at least three segments
      // it cannot cancel to zero.
      builder.Quad(a, a + 1, b + 1, b, builder.NormalOf(a) + builder.NormalOf(a + 1));
    }
  }
  return mesh;
}

void Paint(Mesh& mesh,
           const std::function<glm::vec4(const glm::vec3& position, const glm::vec3& normal)>& paint) {
  // Existing colours stay and only missing ones start white, so paints compound: 0.5 over 0.5
  // gives 0.25.
  mesh.colors.resize(mesh.positions.size(), glm::vec4(1.0f));
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3 normal = mesh.normals.empty() ? glm::vec3(0, 1, 0) : mesh.normals[i];
    mesh.colors[i] *= paint(mesh.positions[i], normal);
  }
  mesh.MarkChanged();
}

void Tint(Mesh& mesh, const glm::vec4& color) {
  Paint(mesh, [&color](const glm::vec3&, const glm::vec3&) { return color; });
}

}  // namespace game::presentation::looks
