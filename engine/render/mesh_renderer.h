// Draws an object's mesh with a material. Objects at rest share one material with others of their look
// (so the renderer can batch them: one mesh and one material make one instanced draw); an object that
// animates its own parameters asks for a per-object copy and is drawn on its own.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/behaviour.h"

namespace engine::render {

class MeshRenderer : public scene::Behaviour {
 public:
  bool visible = true;
  // What is drawn; nothing is drawn without a mesh. Meshes are shared between the objects of a kind.
  std::shared_ptr<const Mesh> mesh;
  // Cameras draw the layers their culling mask names (0 to 31).
  int renderLayer = 0;

  // The material currently drawn with, shared or not.
  const std::shared_ptr<Material>& GetSharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

  // The renderer's own copy: made from the current material the first time (or whenever another
  // material has been put on since), and drawn with from then on.
  std::shared_ptr<Material> GetMaterial();
  // Puts a material on as the renderer's own (a copy kept from an earlier GetMaterial).
  void SetMaterial(std::shared_ptr<Material> material);
  // Whether the renderer is drawing with its own copy right now.
  bool HasOwnMaterial() const { return _material && _material == _ownMaterial; }

 private:
  std::shared_ptr<Material> _material;
  std::shared_ptr<Material> _ownMaterial;
};

}  // namespace engine::render
