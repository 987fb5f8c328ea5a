// A level's full-screen image effect: while the level is loaded, the main camera's picture goes through
// the named effect (a PostProcess put on the camera, taken off again when the level goes). On real time
// it fades in once the level has appeared and out again as soon as the level starts to go; its light
// moves on the level's time, so the picture stands still (and need not be drawn again) while a menu has
// paused the level.
#pragma once

#include <string>

#include "engine/core/lifetime.h"
#include "engine/render/post_process.h"
#include "engine/scene/behaviour.h"

namespace game::presentation::decorations {

class LevelImageEffect : public engine::scene::Behaviour {
 public:
  // Authored: the effect's name (engine::render::ImageEffectNames), its full strength and the seconds
  // it takes to come and go.
  std::string shader;
  float strength = 1.0f;
  float fadeDuration = 1.2f;

  void Update() override;
  void OnDestroy() override;

  // The effect on the camera, once there is a camera to put it on.
  engine::render::PostProcess* GetPostProcess() const { return _effect.Get(); }

 private:
  void PutOnCamera();

  engine::WeakRef<engine::render::PostProcess> _effect;
  float _fadeProgress = 0.0f;
  float _time = 0.0f;
};

}  // namespace game::presentation::decorations
