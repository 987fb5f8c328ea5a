/*
 * Builds the cube's mesh and gives each vertex a texture coordinate in the sheet that
 * ZimborTexture composes. The wanted direction is snapped to an axis, which fixes a right, crown
 * and front frame; vertices are turned into that frame, then mapped to a cell and a point within
 * it.
 */
#include "game/customisation/zimbor_face_mesh.h"

#include <string>

#include "game/customisation/part_painter.h"
#include "game/customisation/zimbor_texture.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/zimbor_model.h"

namespace game::customisation {

namespace {

// Ties go to x, then y: (1, 1, 0) gives +x, and so does a zero vector.
glm::vec3 NearestAxis(const glm::vec3& direction) {
  const glm::vec3 size = glm::abs(direction);
  if (size.x >= size.y && size.x >= size.z) return {direction.x >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f};
  if (size.y >= size.z) return {0.0f, direction.y >= 0.0f ? 1.0f : -1.0f, 0.0f};
  return {0.0f, 0.0f, direction.z >= 0.0f ? 1.0f : -1.0f};
}

// The six sides in the order the rounded box builds them: +x, −x, +y, −y, +z, −z.
constexpr glm::vec3 BOX_SIDES[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

}  // namespace

std::shared_ptr<const engine::render::Mesh> GetZimborFaceMesh(engine::scene::Scene& scene,
                                                              const glm::vec3& faceDirection) {
  const glm::vec3 front = NearestAxis(faceDirection);
  // The crown is up the face picture: +z for a face looking up or down (as the default cube has it),
  // +y otherwise; the face's right follows.
  const glm::vec3 crown = std::abs(front.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 right = glm::cross(front, crown);
  // Crown and right follow from front, so front alone identifies the mesh: −x gives
  // zimbor-face/-100.
  const std::string key = "zimbor-face/" + std::to_string(static_cast<int>(front.x)) +
                          std::to_string(static_cast<int>(front.y)) +
                          std::to_string(static_cast<int>(front.z));
  return presentation::looks::LookCache::Of(scene).GetMesh(key, [front, crown, right] {
    using presentation::looks::ZIMBOR_SIZE;
    engine::render::Mesh mesh = presentation::looks::MakeRoundedBox(glm::vec3(ZIMBOR_SIZE), 0.17f, 4);
    const std::size_t perSide = mesh.positions.size() / 6;
    auto head = [&](const glm::vec3& v) {
      return glm::vec3(glm::dot(v, right), glm::dot(v, crown), glm::dot(v, front));
    };
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      // The side is taken from the vertex's place in the list, six equal runs, as positions on a
      // rounded edge belong to two sides.
      const glm::vec3 side = head(BOX_SIDES[std::min(i / perSide, std::size_t{5})]);
      glm::ivec2 cell;
      // The clamp keeps the coordinate inside its cell; beyond it lie the gap and the neighbouring
      // cell.
      const glm::vec2 local = glm::clamp(CellPointOfHead(side, head(mesh.positions[i]) / ZIMBOR_SIZE, &cell),
                                         glm::vec2(0.0f), glm::vec2(1.0f));
      mesh.uvs[i] =
          glm::vec2(ZimborTexture::GetPositionForIndex(cell.x), ZimborTexture::GetPositionForIndex(cell.y)) +
          local * ZimborTexture::QUAD_SIZE;
    }
    return mesh;
  });
}

}  // namespace game::customisation
