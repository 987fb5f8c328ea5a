#include "engine/render/post_process.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace engine::render {

void PostProcess::Start() {
  if (material || shader.empty()) return;
  material = std::make_shared<Material>(shader);
  material->SetFloat(STRENGTH, 1.0f);
}

const PostProcess* PostProcess::Of(const Camera& camera) {
  for (const auto& behaviour : camera.GetObject().GetAllBehaviours()) {
    const auto* effect = dynamic_cast<const PostProcess*>(behaviour.get());
    if (effect && effect->IsEnabled() && effect->material && !effect->shader.empty()) return effect;
  }
  return nullptr;
}

const std::vector<std::string>& ImageEffectNames() {
  // "Daybreak": warm light pouring in from above the picture, with soft rays, a glow on what is
  // bright and the corners gently shaded.
  static const std::vector<std::string> names = {"Daybreak"};
  return names;
}

bool IsImageEffectName(const std::string& name) {
  const std::vector<std::string>& names = ImageEffectNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace engine::render
