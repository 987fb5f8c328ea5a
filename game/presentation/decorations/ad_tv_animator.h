// A flip-book screen in the world: a texture holding a grid of frames, shown one frame at a time by
// moving the material's "_UVOffset", on unscaled time.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/behaviour.h"

namespace game::presentation::decorations {

class AdTvAnimator : public engine::scene::Behaviour {
 public:
  // Authored.
  float fps = 0.5f;
  int framesX = 2;
  int framesY = 2;
  // Which material of the object's renderer shows the frames; this renderer has one, so any index
  // names it.
  int materialIndex = 1;

  void Start() override;
  void Update() override;
  int GetCurrentFrame() const { return _currentFrame; }

 private:
  void ShowFrame(int frame);

  float _progress = 0.0f;
  int _currentFrame = 0;
  int _framesCount = 1;
  float _uvXOffset = 1.0f;
  float _uvYOffset = 1.0f;
  int _paramId = -1;
  std::shared_ptr<engine::render::Material> _material;
};

}  // namespace game::presentation::decorations
