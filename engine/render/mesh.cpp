/*
 * Keeps triangle geometry as parallel lists: normals, uvs and colours are each either empty or as
 * long as the positions, and every three indices form a triangle. Append preserves this when
 * merging a transformed mesh into this one, and IsValid checks it. Each constructed mesh, copies
 * included, draws its own id, while changes made by assignment or Append go through MarkChanged.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace engine::render {

namespace {

// Atomic, so meshes built on different threads still get different ids; they start at 1.
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

Mesh::Mesh(std::string name) : name(std::move(name)), _id(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      colors(other.colors),
      indices(other.indices),
      _id(NextMeshId()) {}

// The id is not copied: this remains the same mesh with new contents.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  positions = other.positions;
  normals = other.normals;
  uvs = other.uvs;
  colors = other.colors;
  indices = other.indices;
  MarkChanged();
  return *this;
}

// An empty mesh is valid. With 4 positions, index 3 passes and index 4 fails.
bool Mesh::IsValid() const {
  const std::size_t count = positions.size();
  if (!normals.empty() && normals.size() != count) return false;
  if (!uvs.empty() && uvs.size() != count) return false;
  if (!colors.empty() && colors.size() != count) return false;
  if (indices.size() % 3 != 0) return false;
  return std::all_of(indices.begin(), indices.end(), [count](std::uint32_t index) { return index < count; });
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint) {
  const std::size_t before = positions.size();
  const auto base = static_cast<std::uint32_t>(before);
  const std::size_t added = other.positions.size();
  // An optional list that either side has must cover every vertex of the result.
  const bool withNormals = !normals.empty() || !other.normals.empty();
  const bool withUvs = !uvs.empty() || !other.uvs.empty();
  // A tint other than white needs a colour list even if neither mesh has one.
  const bool withColors = !colors.empty() || !other.colors.empty() || tint != glm::vec4(1.0f);
  // Fills in defaults for the vertices already here; a list that covers them keeps its values.
  if (withNormals) normals.resize(before, glm::vec3(0, 1, 0));
  if (withUvs) uvs.resize(before, glm::vec2(0.0f));
  if (withColors) colors.resize(before, glm::vec4(1.0f));

  // Normals follow the inverse transpose, so non-uniform scale keeps them perpendicular.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (std::size_t i = 0; i < added; ++i) {
    positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
    if (withNormals) {
      const glm::vec3 normal = other.normals.empty() ? glm::vec3(0, 1, 0) : other.normals[i];
      // Scaling changes the length, so it is set back to 1: a uniform scale of 2 would leave a
      // normal half as long.
      normals.push_back(glm::normalize(normalMatrix * normal));
    }
    if (withUvs) uvs.push_back(other.uvs.empty() ? glm::vec2(0.0f) : other.uvs[i]);
    if (withColors) colors.push_back((other.colors.empty() ? glm::vec4(1.0f) : other.colors[i]) * tint);
  }
  // A mirroring transform turns the triangles inside out; swapping two corners turns them back.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  // Indices shift past the vertices already here. Onto a mesh with 4 vertices, triangle 0, 1, 2
  // becomes 4, 5, 6, or 4, 6, 5 when mirrored. An incomplete last triple is dropped.
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
  }
  MarkChanged();
}

// Covers all positions, including those no triangle uses, and walks the whole list on each call.
// An empty mesh gives zero for both corners.
void Mesh::GetBounds(glm::vec3& min, glm::vec3& max) const {
  if (positions.empty()) {
    min = max = glm::vec3(0.0f);
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  min = max = positions.front();
  for (const glm::vec3& position : positions) {
    min = glm::min(min, position);
    max = glm::max(max, position);
  }
}

}  // namespace engine::render
