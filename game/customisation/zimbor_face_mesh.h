// The cube that wears a composed face: a soft rounded cube whose six sides show the face texture's six
// cells, unfolded round the crown, so hair, beards and glasses run on across the edges.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace engine::scene {
class Scene;
}

namespace game::customisation {

// The mesh with the face on the side `faceDirection` points to (the nearest axis), kept in the scene's
// look cache.
std::shared_ptr<const engine::render::Mesh> GetZimborFaceMesh(engine::scene::Scene& scene,
                                                              const glm::vec3& faceDirection);

}  // namespace game::customisation
