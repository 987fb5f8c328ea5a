// Geometry a renderer draws: vertex positions with normals, texture coordinates and colours, and
// triangles as index triples. Plain data on the CPU; a backend uploads it and uploads it again only
// when the version has moved on, so whoever edits a mesh calls MarkChanged afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  // A copy is a new mesh with a new id: backends cache by id, and the copy may be edited on its own.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;
  std::vector<glm::vec3> positions;
  // One per position each; an empty list means the default (up, (0, 0), white).
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;
  // Three per triangle, wound so that cross(b - a, c - a) points out of the side that is lit.
  std::vector<std::uint32_t> indices;

  // Unique for the whole run, for caches on the graphics device.
  std::uint64_t GetId() const { return _id; }
  std::uint64_t GetVersion() const { return _version; }
  void MarkChanged() { ++_version; }

  std::size_t GetVertexCount() const { return positions.size(); }
  std::size_t GetTriangleCount() const { return indices.size() / 3; }
  // Every optional list is empty or as long as the positions, and every index names a vertex.
  bool IsValid() const;

  // Adds another mesh's vertices and triangles, moved by `transform` and tinted by `tint`
  // (multiplied into its vertex colours), so models can be built from parts.
  void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f),
              const glm::vec4& tint = glm::vec4(1.0f));
  // The corners of the box around every position ((0, 0, 0) twice when there are none).
  void GetBounds(glm::vec3& min, glm::vec3& max) const;

 private:
  std::uint64_t _id;
  std::uint64_t _version = 1;
};

}  // namespace engine::render
