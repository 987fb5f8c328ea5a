/*
 * Walks the scene once for each kind of drawable component and copies what the camera should show
 * into a DrawList, whose counting methods then tell what the picture costs. The camera's pose goes
 * in first, because AddMeshes measures the depth of blended meshes from it. Opaque meshes are
 * gathered into shared batches through a hash map, while each blended mesh stays a batch of its
 * own so that it can be sorted. The first usable background and the first enabled light win;
 * without one, the list's defaults stand.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/background.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/post_process.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine::render {

namespace {

// Both parts must match for two renderers to share a draw. The material is compared by address, so
// two materials with equal values still make two batches, and renderers without a material are
// grouped under null.
struct BatchKey {
  std::uint64_t mesh;
  const Material* material;
  bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
  std::size_t operator()(const BatchKey& key) const {
    return std::hash<std::uint64_t>()(key.mesh) ^ (std::hash<const void*>()(key.material) * 31u);
  }
};

bool IsOnLayer(std::uint32_t cullingMask, int layer) {
  // The range is checked before the shift, because shifting a 32-bit value by a negative amount or
  // by 32 or more is undefined. Layer 3 tests the mask against 8.
  return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
}

void AddBackground(scene::Scene& scene, DrawList& list) {
  const BackgroundGradient* background = nullptr;
  for (BackgroundGradient* candidate : scene.FindAllOfType<BackgroundGradient>()) {
    if (candidate->IsEnabled() && candidate->material) {
      background = candidate;
      break;
    }
  }
  if (!background) return;
  const Material& material = *background->material;
  list.hasBackground = true;
  list.leftTop = material.GetColor(BackgroundGradient::LEFT_TOP_COLOR);
  list.rightTop = material.GetColor(BackgroundGradient::RIGHT_TOP_COLOR);
  list.leftBottom = material.GetColor(BackgroundGradient::LEFT_BOTTOM_COLOR);
  list.rightBottom = material.GetColor(BackgroundGradient::RIGHT_BOTTOM_COLOR);
}

void AddLight(scene::Scene& scene, DrawList& list) {
  for (DirectionalLight* light : scene.FindAllOfType<DirectionalLight>()) {
    if (!light->IsEnabled()) continue;
    list.light.direction = light->GetDirection();
    list.light.color = glm::vec3(light->color) * light->intensity;
    list.light.ambient = light->ambientIntensity;
    return;
  }
}

void AddMeshes(scene::Scene& scene, const Camera& camera, DrawList& list) {
  // Holds positions in list.opaque rather than pointers, since push_back may move the batches.
  std::unordered_map<BatchKey, std::size_t, BatchKeyHash> batchOf;
  // Materials are read once per picture, however many objects share them.
  std::unordered_map<const Material*, SurfaceParameters> surfaceOf;
  for (MeshRenderer* renderer : scene.FindAllOfType<MeshRenderer>()) {
    if (!renderer->IsEnabled() || !renderer->visible || !renderer->mesh) continue;
    if (renderer->mesh->indices.empty() || !IsOnLayer(camera.cullingMask, renderer->renderLayer)) continue;
    const glm::mat4 model = renderer->GetTransform().GetLocalToWorldMatrix();
    const std::shared_ptr<Material>& material = renderer->GetSharedMaterial();
    ++list.objects;

    // An entry that exists is left alone, so only the first renderer with a given material has it
    // read.
    auto [surface, unread] = surfaceOf.try_emplace(material.get());
    if (unread) surface->second = SurfaceParameters::From(material.get());
    if (surface->second.IsBlended()) {
      // Depth runs along the view direction to the object's origin (the matrix's fourth column),
      // not in a straight line from the camera. With the camera at z = -10 looking along +z, an
      // object at z = 2 has depth 12 whatever its x and y.
      const float depth = glm::dot(glm::vec3(model[3]) - list.cameraPosition, list.cameraForward);
      list.blended.push_back({renderer->mesh, material, surface->second, {model}, depth});
      continue;
    }
    const BatchKey key{renderer->mesh->GetId(), material.get()};
    // The index offered is the list's size before the new batch is added, so the push_back must
    // follow before anything else joins the list: with two batches present, a new key gets index 2
    // and its batch lands there.
    const auto [found, isNew] = batchOf.try_emplace(key, list.opaque.size());
    if (isNew) list.opaque.push_back({renderer->mesh, material, surface->second, {}, 0.0f});
    list.opaque[found->second].models.push_back(model);
  }
  // Blending needs the farther surface drawn first. Objects of equal depth keep the order in which
  // the scene gave them.
  std::stable_sort(list.blended.begin(), list.blended.end(),
                   [](const MeshBatch& a, const MeshBatch& b) { return a.viewDepth > b.viewDepth; });
}

void AddParticles(scene::Scene& scene, const Camera& camera, DrawList& list) {
  for (ParticleEmitter* emitter : scene.FindAllOfType<ParticleEmitter>()) {
    if (!emitter->IsEnabled() || emitter->GetParticleCount() == 0) continue;
    if (!IsOnLayer(camera.cullingMask, emitter->renderLayer)) continue;
    const glm::vec3 scale = emitter->GetTransform().GetLossyScale();
    // A particle has one size, so an uneven scale is reduced to its largest axis, and a mirrored
    // axis still counts as positive: (1, -3, 2) gives 3.
    const float sizeScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const glm::vec4 tint = SurfaceParameters::From(emitter->material.get()).GetBaseColor();
    ParticleBatch batch{emitter, emitter->material, {}};
    batch.instances.reserve(emitter->GetParticles().size());
    for (const Particle& particle : emitter->GetParticles()) {
      batch.instances.push_back({particle.position, particle.size * sizeScale, particle.color * tint});
    }
    list.particles.push_back(std::move(batch));
  }
}

}  // namespace

int DrawList::GetDrawCallCount() const {
  return (hasBackground ? 1 : 0) + static_cast<int>(opaque.size() + blended.size() + particles.size()) +
         (HasImageEffect() ? 1 : 0);
}

int DrawList::GetTriangleCount() const {
  int triangles = hasBackground ? 2 : 0;
  for (const MeshBatch& batch : opaque) triangles += batch.GetTriangleCount();
  for (const MeshBatch& batch : blended) triangles += batch.GetTriangleCount();
  // A background, 10 particles and an image effect make 2 + 20 + 1 = 23 triangles before the
  // meshes are added.
  return triangles + GetParticleCount() * 2 + (HasImageEffect() ? 1 : 0);
}

int DrawList::GetParticleCount() const {
  int count = 0;
  for (const ParticleBatch& batch : particles) count += static_cast<int>(batch.instances.size());
  return count;
}

DrawList BuildDrawList(scene::Scene& scene, const Camera& camera, glm::ivec2 pixelSize) {
  DrawList list;
  const glm::ivec2 size = glm::max(pixelSize, glm::ivec2(1));
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  list.view = camera.GetViewMatrix();
  // Uses the shape of the requested picture, which may differ from the camera's own pixel size.
  list.projection = camera.GetProjectionMatrix(aspect);
  const scene::Transform& transform = camera.GetTransform();
  list.cameraPosition = transform.GetPosition();
  list.cameraForward = transform.Forward();
  list.cameraRight = transform.Right();
  list.cameraUp = transform.Up();
  list.clearColor = camera.backgroundColor;
  AddBackground(scene, list);
  AddLight(scene, list);
  AddMeshes(scene, camera, list);
  AddParticles(scene, camera, list);
  if (const PostProcess* effect = PostProcess::Of(camera)) {
    list.imageEffect = effect->shader;
    list.imageEffectMaterial = effect->material;
  }
  return list;
}

}  // namespace engine::render
