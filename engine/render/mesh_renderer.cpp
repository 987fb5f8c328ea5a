/*
 * Gives a renderer a material of its own on demand, copied so that changing it leaves objects
 * sharing the original untouched.
 */
#include "engine/render/mesh_renderer.h"

namespace engine::render {

std::shared_ptr<Material> MeshRenderer::GetMaterial() {
  if (HasOwnMaterial()) return _ownMaterial;
  _ownMaterial = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
  _material = _ownMaterial;
  return _ownMaterial;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  // Both pointers must match for HasOwnMaterial; copy before the move empties `material`.
  _ownMaterial = material;
  _material = std::move(material);
}

}  // namespace engine::render
