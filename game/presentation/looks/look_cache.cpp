/*
 * Keeps two maps from key to shared mesh or material; a lookup returns the stored entry, or runs
 * the caller's recipe once and stores its result.
 */
#include "game/presentation/looks/look_cache.h"

#include "engine/scene/scene.h"

namespace game::presentation::looks {

using engine::render::Material;
using engine::render::Mesh;

LookCache& LookCache::Of(engine::scene::Scene& scene) {
  return scene.GetCache<LookCache>();
}

std::shared_ptr<const Mesh> LookCache::GetMesh(const std::string& key, const std::function<Mesh()>& build) {
  auto found = _meshes.find(key);
  if (found != _meshes.end()) return found->second;
  // Reached only on a miss, so a different recipe under a used key is ignored: the first mesh
  // stays. The recipe's own name gives way to the key.
  Mesh mesh = build();
  mesh.name = key;
  return _meshes.emplace(key, std::make_shared<const Mesh>(std::move(mesh))).first->second;
}

std::shared_ptr<Material> LookCache::GetMaterial(const std::string& key,
                                                 const std::function<Material()>& make) {
  auto found = _materials.find(key);
  if (found != _materials.end()) return found->second;
  Material material = make();
  material.name = key;
  return _materials.emplace(key, std::make_shared<Material>(std::move(material))).first->second;
}

}  // namespace game::presentation::looks
