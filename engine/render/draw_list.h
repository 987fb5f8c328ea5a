// What one picture of the scene consists of, worked out the same way for every backend: the background,
// the light, the batches of opaque meshes (every visible mesh renderer of an active object in a loaded
// unit, grouped by mesh and material so each group is one instanced draw; an object with its own
// material is a group of one), the blended meshes back to front, and the particle effects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/surface_parameters.h"

namespace engine::scene {
class Scene;
}

namespace engine::render {

class Camera;
class ParticleEmitter;

struct MeshBatch {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Material> material;  // null draws plain white
  SurfaceParameters surface;
  std::vector<glm::mat4> models;  // one per object, in the order they were found
  float viewDepth = 0.0f;         // of the first object, for sorting blended ones

  int GetTriangleCount() const { return static_cast<int>(mesh->GetTriangleCount() * models.size()); }
};

struct ParticleInstance {
  glm::vec3 position{0.0f};
  float size = 0.0f;
  glm::vec4 color{1.0f};
};

struct ParticleBatch {
  const ParticleEmitter* emitter = nullptr;
  std::shared_ptr<const Material> material;
  std::vector<ParticleInstance> instances;
};

struct LightParameters {
  glm::vec3 direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));  // the way it travels
  glm::vec3 color{1.0f};                                               // times the intensity
  float ambient = 0.45f;
};

struct DrawList {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
  glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
  glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  // The four corner colours; drawn only when hasBackground.
  bool hasBackground = false;
  glm::vec4 leftTop{1.0f}, rightTop{1.0f}, leftBottom{1.0f}, rightBottom{1.0f};
  LightParameters light;
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> blended;  // one object each, farthest first
  std::vector<ParticleBatch> particles;
  int objects = 0;
  // The camera's image effect (see PostProcess): the picture above goes to the screen through it.
  std::string imageEffect;
  std::shared_ptr<const Material> imageEffectMaterial;

  bool HasImageEffect() const { return !imageEffect.empty(); }
  // One for the background, one per batch, one per particle effect, one for the image effect.
  int GetDrawCallCount() const;
  int GetTriangleCount() const;
  int GetParticleCount() const;
};

// The picture of the scene through the camera, for a view of `pixelSize`.
DrawList BuildDrawList(scene::Scene& scene, const Camera& camera, glm::ivec2 pixelSize);

}  // namespace engine::render
