#include "game/animation/color_toggler.h"

#include "game/animation/ease.h"

namespace game::animation {

using engine::render::Material;
using engine::render::MeshRenderer;
using engine::scene::Object;

void ColorToggler::OverrideColorTarget(Object& colorTarget) {
  _overrideColorTarget = true;
  _colorTarget = &colorTarget;
}

void ColorToggler::FetchFirstColorFromParent() {
  if (const auto material = GetDynamicMaterial()) firstColor = material->GetColor(_colorId);
}

void ColorToggler::FetchSecondColorFromParent() {
  if (const auto material = GetDynamicMaterial()) secondColor = material->GetColor(_colorId);
}

void ColorToggler::OnSetup(Object& parent) {
  if (!_overrideColorTarget) _colorTarget = &parent;
  Object* target = _colorTarget.Get();
  _renderer = target ? target->GetBehaviour<MeshRenderer>() : nullptr;
  _colorId = Material::PropertyToID("_Color");
  _switchMaterials = firstMaterial && secondMaterial;
  _dynamicMaterial = nullptr;
  MeshRenderer* renderer = _renderer.Get();
  if (_switchMaterials && renderer) _dynamicMaterial = renderer->GetMaterial();
  GenericToggler::OnSetup(parent);
}

std::shared_ptr<Material> ColorToggler::GetDynamicMaterial() {
  if (_switchMaterials) return _dynamicMaterial;
  MeshRenderer* renderer = _renderer.Get();
  return renderer ? renderer->GetMaterial() : nullptr;
}

void ColorToggler::OnStarted(Object& parent, bool isActivatingFirst) {
  MeshRenderer* renderer = _renderer.Get();
  if (_switchMaterials && renderer) renderer->SetMaterial(_dynamicMaterial);
  GenericToggler::OnStarted(parent, isActivatingFirst);
}

void ColorToggler::OnUpdate(Object& parent, float progress, bool isActivatingFirst) {
  if (const auto material = GetDynamicMaterial()) {
    material->SetColor(_colorId, glm::mix(firstColor, secondColor, Ease::InOutSine(progress)));
  }
  GenericToggler::OnUpdate(parent, progress, isActivatingFirst);
}

void ColorToggler::OnFinished(Object& parent, bool isFirstActive) {
  if (MeshRenderer* renderer = _renderer.Get()) {
    if (_switchMaterials) {
      // Back on the shared material of the state, so objects at rest batch together.
      renderer->SetSharedMaterial(isFirstActive ? firstMaterial : secondMaterial);
    } else {
      renderer->GetMaterial()->SetColor(_colorId, isFirstActive ? firstColor : secondColor);
    }
  }
  GenericToggler::OnFinished(parent, isFirstActive);
}

}  // namespace game::animation
