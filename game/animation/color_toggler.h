// Animates the "_Color" shader colour of an object's renderer between two colours. Given a material for
// each state, the object rests on those shared materials and draws with its own copy only while it
// animates.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/animation/generic_toggler.h"

namespace game::animation {

class ColorToggler : public GenericToggler {
 public:
  glm::vec4 firstColor{1.0f};
  std::shared_ptr<engine::render::Material> firstMaterial;
  glm::vec4 secondColor{1.0f};
  std::shared_ptr<engine::render::Material> secondMaterial;

  // Animates this object's renderer instead of the owner's; call before Setup.
  void OverrideColorTarget(engine::scene::Object& colorTarget);
  // Take the current "_Color" of the renderer's own material as a state's colour; call after Setup.
  void FetchFirstColorFromParent();
  void FetchSecondColorFromParent();

 protected:
  void OnSetup(engine::scene::Object& parent) override;
  void OnStarted(engine::scene::Object& parent, bool isActivatingFirst) override;
  void OnUpdate(engine::scene::Object& parent, float progress, bool isActivatingFirst) override;
  void OnFinished(engine::scene::Object& parent, bool isFirstActive) override;

 private:
  // The copy that moves animate: the kept one when switching, otherwise the renderer's own.
  std::shared_ptr<engine::render::Material> GetDynamicMaterial();

  engine::WeakRef<engine::render::MeshRenderer> _renderer;
  int _colorId = -1;
  bool _switchMaterials = false;
  std::shared_ptr<engine::render::Material> _dynamicMaterial;
  bool _overrideColorTarget = false;
  engine::WeakRef<engine::scene::Object> _colorTarget;
};

}  // namespace game::animation
