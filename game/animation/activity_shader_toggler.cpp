#include "game/animation/activity_shader_toggler.h"

#include <glm/glm.hpp>

#include "game/animation/ease.h"

namespace game::animation {

using engine::render::Material;
using engine::render::MeshRenderer;
using engine::scene::Object;

void ActivityShaderToggler::OverrideTarget(Object& target) {
  _overrideTarget = true;
  _target = &target;
}

void ActivityShaderToggler::UpdateMaterials(std::shared_ptr<Material> newFirstMaterial,
                                            std::shared_ptr<Material> newSecondMaterial) {
  firstMaterial = std::move(newFirstMaterial);
  secondMaterial = std::move(newSecondMaterial);
  SetupMaterials();
}

void ActivityShaderToggler::OnSetup(Object& parent) {
  if (!_overrideTarget) _target = &parent;
  Object* target = _target.Get();
  _renderer = target ? target->GetBehaviour<MeshRenderer>() : nullptr;
  _activityId = Material::PropertyToID("_Activity");
  SetupMaterials();
  GenericToggler::OnSetup(parent);
}

void ActivityShaderToggler::SetupMaterials() {
  _switchMaterials = firstMaterial && secondMaterial;
  _dynamicMaterial = nullptr;
  MeshRenderer* renderer = _renderer.Get();
  if (_switchMaterials && renderer) _dynamicMaterial = renderer->GetMaterial();
}

std::shared_ptr<Material> ActivityShaderToggler::GetDynamicMaterial() {
  if (_switchMaterials) return _dynamicMaterial;
  MeshRenderer* renderer = _renderer.Get();
  return renderer ? renderer->GetMaterial() : nullptr;
}

void ActivityShaderToggler::OnStarted(Object& parent, bool isActivatingFirst) {
  MeshRenderer* renderer = _renderer.Get();
  if (_switchMaterials && renderer) renderer->SetMaterial(_dynamicMaterial);
  GenericToggler::OnStarted(parent, isActivatingFirst);
}

void ActivityShaderToggler::OnUpdate(Object& parent, float progress, bool isActivatingFirst) {
  if (const auto material = GetDynamicMaterial()) {
    material->SetFloat(_activityId, glm::mix(firstActivity, secondActivity, Ease::InOutSine(progress)));
  }
  GenericToggler::OnUpdate(parent, progress, isActivatingFirst);
}

void ActivityShaderToggler::OnFinished(Object& parent, bool isFirstActive) {
  if (MeshRenderer* renderer = _renderer.Get()) {
    if (_switchMaterials) {
      // Back on the shared material of the state, so objects at rest batch together.
      renderer->SetSharedMaterial(isFirstActive ? firstMaterial : secondMaterial);
    } else {
      renderer->GetMaterial()->SetFloat(_activityId, isFirstActive ? firstActivity : secondActivity);
    }
  }
  GenericToggler::OnFinished(parent, isFirstActive);
}

}  // namespace game::animation
