// Moves one shader property of an object's renderer between two states (a tile lighting up, a light
// changing colour). Given a material for each state, the object rests on those shared materials and
// draws with its own copy only while it animates; without them it animates its renderer's own material.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/animation/generic_toggler.h"

namespace game::animation {

class MaterialToggler : public GenericToggler {
 public:
  std::shared_ptr<engine::render::Material> firstMaterial;
  std::shared_ptr<engine::render::Material> secondMaterial;

  // Animates this object's renderer instead of the owner's; call before Setup.
  void OverrideTarget(engine::scene::Object& target);
  // Replaces both state materials (a tool that changed colour) and takes a fresh per-object copy.
  void UpdateMaterials(std::shared_ptr<engine::render::Material> newFirstMaterial,
                       std::shared_ptr<engine::render::Material> newSecondMaterial);

 protected:
  // The property on the way, at the eased progress (0 first, 1 second), and in a settled state.
  virtual void ApplyBetween(engine::render::Material& material, float easedProgress) = 0;
  virtual void ApplySettled(engine::render::Material& material, bool isFirstActive) = 0;

  // The copy that moves animate: the kept one when switching, otherwise the renderer's own.
  std::shared_ptr<engine::render::Material> GetDynamicMaterial();

  void OnSetup(engine::scene::Object& parent) override;
  void OnStarted(engine::scene::Object& parent, bool isActivatingFirst) override;
  void OnUpdate(engine::scene::Object& parent, float progress, bool isActivatingFirst) override;
  void OnFinished(engine::scene::Object& parent, bool isFirstActive) override;

 private:
  void SetupMaterials();

  engine::WeakRef<engine::render::MeshRenderer> _renderer;
  bool _switchMaterials = false;
  std::shared_ptr<engine::render::Material> _dynamicMaterial;
  bool _overrideTarget = false;
  engine::WeakRef<engine::scene::Object> _target;
};

}  // namespace game::animation
