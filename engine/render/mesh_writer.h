// Appends vertices and triangles to a mesh, each triangle wound to face along the normal it is given,
// so shape recipes can list corners in any order.
#pragma once

#include <cstdint>
#include <utility>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace engine::render {

class MeshWriter {
 public:
  explicit MeshWriter(Mesh& mesh, const glm::vec4& color = glm::vec4(1.0f)) : _mesh(mesh), _color(color) {}

  // A vertex in the writer's colour.
  std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    return Vertex(position, normal, uv, _color);
  }
  std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv,
                       const glm::vec4& color) {
    _mesh.positions.push_back(position);
    _mesh.normals.push_back(normal);
    _mesh.uvs.push_back(uv);
    _mesh.colors.push_back(color);
    return static_cast<std::uint32_t>(_mesh.positions.size() - 1);
  }

  // Wound so that it faces along `normal`, whatever order the corners came in.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& normal) {
    const glm::vec3& pa = _mesh.positions[a];
    const glm::vec3 facing = glm::cross(_mesh.positions[b] - pa, _mesh.positions[c] - pa);
    if (glm::dot(facing, normal) < 0.0f) std::swap(b, c);
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
  }

  // Corners in order around the quad.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const glm::vec3& normal) {
    Triangle(a, b, c, normal);
    Triangle(a, c, d, normal);
  }

  const glm::vec3& NormalOf(std::uint32_t vertex) const { return _mesh.normals[vertex]; }

 private:
  Mesh& _mesh;
  glm::vec4 _color;
};

}  // namespace engine::render
