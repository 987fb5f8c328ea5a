#include "game/presentation/decorations/level_image_effect.h"

#include <algorithm>
#include <memory>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/animation/ease.h"
#include "game/board/level_events.h"

namespace game::presentation::decorations {

using engine::render::PostProcess;

void LevelImageEffect::PutOnCamera() {
  engine::render::Camera* camera = engine::render::Camera::GetMain(GetScene());
  if (!camera) return;
  auto& effect = camera->GetObject().AddBehaviour<PostProcess>();
  effect.shader = shader;
  effect.material = std::make_shared<engine::render::Material>(shader);
  effect.material->SetFloat(PostProcess::STRENGTH, 0.0f);
  _effect = &effect;
}

void LevelImageEffect::Update() {
  if (!_effect) PutOnCamera();
  PostProcess* effect = _effect.Get();
  if (!effect) return;
  const engine::time::Clock& clock = GetScene().GetClock();
  // Up once the level is in place, down again as soon as it starts to go.
  const board::ILevelEvents* level = board::ILevelEvents::Of(GetScene());
  const bool shown = !level || level->CanAddObjectPreventingUnloadAnimation();
  const float step = fadeDuration > 0.0f ? clock.UnscaledDeltaTime() / fadeDuration : 1.0f;
  _fadeProgress = std::clamp(_fadeProgress + (shown ? step : -step), 0.0f, 1.0f);
  _time += clock.DeltaTime();
  effect->material->SetFloat(PostProcess::STRENGTH, strength * animation::Ease::InOutSine(_fadeProgress));
  effect->material->SetFloat(PostProcess::TIME, _time);
}

void LevelImageEffect::OnDestroy() {
  PostProcess* effect = _effect.Get();
  if (!effect) return;
  // Off at once: the picture drawn after this frame's unload must not show the level's light.
  effect->SetEnabled(false);
  GetScene().Destroy(*effect);
}

}  // namespace game::presentation::decorations
