/*
 * Finds the target's renderer and drives one of its materials through a two-state move, leaving
 * the actual writing to ApplyBetween and ApplySettled. When both state materials exist, setup
 * keeps a per-object copy, the start hook puts it on the renderer, updates write into it and the
 * end hook swaps a shared material back in. With either one missing, the writes go to the
 * renderer's own material.
 */
#include "game/animation/material_toggler.h"

#include "game/animation/ease.h"

namespace game::animation {

using engine::render::Material;
using engine::render::MeshRenderer;
using engine::scene::Object;

void MaterialToggler::OverrideTarget(Object& target) {
  _overrideTarget = true;
  _target = &target;
}

void MaterialToggler::UpdateMaterials(std::shared_ptr<Material> newFirstMaterial,
                                      std::shared_ptr<Material> newSecondMaterial) {
  firstMaterial = std::move(newFirstMaterial);
  secondMaterial = std::move(newSecondMaterial);
  SetupMaterials();
}

void MaterialToggler::OnSetup(Object& parent) {
  // An override has to be in place by now, because the renderer is looked up only here.
  if (!_overrideTarget) _target = &parent;
  Object* target = _target.Get();
  _renderer = target ? target->GetBehaviour<MeshRenderer>() : nullptr;
  SetupMaterials();
  GenericToggler::OnSetup(parent);
}

// Without a renderer the copy stays null, so a call to UpdateMaterials before Setup just stores
// the materials and OnSetup repeats this step.
void MaterialToggler::SetupMaterials() {
  _switchMaterials = firstMaterial && secondMaterial;
  _dynamicMaterial = nullptr;
  MeshRenderer* renderer = _renderer.Get();
  if (_switchMaterials && renderer) _dynamicMaterial = renderer->GetMaterial();
}

std::shared_ptr<Material> MaterialToggler::GetDynamicMaterial() {
  if (_switchMaterials) return _dynamicMaterial;
  MeshRenderer* renderer = _renderer.Get();
  return renderer ? renderer->GetMaterial() : nullptr;
}

void MaterialToggler::OnStarted(Object& parent, bool isActivatingFirst) {
  MeshRenderer* renderer = _renderer.Get();
  if (_switchMaterials && renderer) renderer->SetMaterial(_dynamicMaterial);
  GenericToggler::OnStarted(parent, isActivatingFirst);
}

void MaterialToggler::OnUpdate(Object& parent, float progress, bool isActivatingFirst) {
  if (const auto material = GetDynamicMaterial()) ApplyBetween(*material, Ease::InOutSine(progress));
  GenericToggler::OnUpdate(parent, progress, isActivatingFirst);
}

void MaterialToggler::OnFinished(Object& parent, bool isFirstActive) {
  if (MeshRenderer* renderer = _renderer.Get()) {
    // ApplySettled is not called when switching, so the two shared materials must already carry
    // the settled look.
    if (_switchMaterials) {
      // Back on the shared material of the state, so objects at rest batch together.
      renderer->SetSharedMaterial(isFirstActive ? firstMaterial : secondMaterial);
    } else {
      ApplySettled(*renderer->GetMaterial(), isFirstActive);
    }
  }
  GenericToggler::OnFinished(parent, isFirstActive);
}

}  // namespace game::animation
