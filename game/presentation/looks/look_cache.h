// The meshes and materials of the game's looks, made once per scene and shared: every tile of a kind
// draws the same mesh with the same material, so the renderer draws a whole board of them in one
// instanced call. Recipes are looked up by a key that names everything the recipe depends on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::scene {
class Scene;
}

namespace game::presentation::looks {

class LookCache {
 public:
  // The scene's cache, made on first use and kept as long as the scene.
  static LookCache& Of(engine::scene::Scene& scene);

  // The mesh of that key, built by `build` the first time it is asked for.
  std::shared_ptr<const engine::render::Mesh> GetMesh(const std::string& key,
                                                      const std::function<engine::render::Mesh()>& build);
  // The material of that key, made by `make` the first time. Shared: whoever needs to change one
  // takes a copy (a renderer's own material), never edits this one.
  std::shared_ptr<engine::render::Material> GetMaterial(
      const std::string& key, const std::function<engine::render::Material()>& make);

  std::size_t GetMeshCount() const { return _meshes.size(); }
  std::size_t GetMaterialCount() const { return _materials.size(); }

 private:
  std::map<std::string, std::shared_ptr<const engine::render::Mesh>> _meshes;
  std::map<std::string, std::shared_ptr<engine::render::Material>> _materials;
};

}  // namespace game::presentation::looks
