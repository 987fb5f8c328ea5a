// Draws an object with a material. Objects at rest share one material with others of their look (so the
// renderer can batch them); an object that animates its own parameters asks for a per-object copy.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/behaviour.h"

namespace engine::render {

class MeshRenderer : public scene::Behaviour {
 public:
  bool visible = true;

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
