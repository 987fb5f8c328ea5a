// Animates the "_Activity" shader parameter of an object's renderer between two values (a tile lighting
// up, a tool glowing). Given a material for each state, the object rests on those shared materials and
// draws with its own copy only while it animates.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/animation/generic_toggler.h"

namespace game::animation {

class ActivityShaderToggler : public GenericToggler {
 public:
  float firstActivity = 0.0f;
  std::shared_ptr<engine::render::Material> firstMaterial;
  float secondActivity = 1.0f;
  std::shared_ptr<engine::render::Material> secondMaterial;

  // Animates this object's renderer instead of the owner's; call before Setup.
  void OverrideTarget(engine::scene::Object& target);
  // Replaces both state materials (a tool that changed colour) and takes a fresh per-object copy.
  void UpdateMaterials(std::shared_ptr<engine::render::Material> newFirstMaterial,
                       std::shared_ptr<engine::render::Material> newSecondMaterial);

 protected:
  void OnSetup(engine::scene::Object& parent) override;
  void OnStarted(engine::scene::Object& parent, bool isActivatingFirst) override;
  void OnUpdate(engine::scene::Object& parent, float progress, bool isActivatingFirst) override;
  void OnFinished(engine::scene::Object& parent, bool isFirstActive) override;

 private:
  void SetupMaterials();
  // The copy that moves animate: the kept one when switching, otherwise the renderer's own.
  std::shared_ptr<engine::render::Material> GetDynamicMaterial();

  engine::WeakRef<engine::render::MeshRenderer> _renderer;
  int _activityId = -1;
  bool _switchMaterials = false;
  std::shared_ptr<engine::render::Material> _dynamicMaterial;
  bool _overrideTarget = false;
  engine::WeakRef<engine::scene::Object> _target;
};

}  // namespace game::animation
