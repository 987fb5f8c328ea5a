/*
 * Steps through a grid of frames by writing the offset of the current cell into the material.
 * Start must run first, as it works out the grid and finds the material; without a renderer the
 * frames still count but nothing is drawn.
 */
#include "game/presentation/decorations/ad_tv_animator.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace game::presentation::decorations {

void AdTvAnimator::Start() {
  // A broken grid shows one frame rather than dividing by nothing.
  framesX = std::max(framesX, 1);
  framesY = std::max(framesY, 1);
  _framesCount = framesX * framesY;
  _uvXOffset = 1.0f / static_cast<float>(framesX);
  _uvYOffset = 1.0f / static_cast<float>(framesY);
  _paramId = engine::render::Material::PropertyToID("_UVOffset");
  if (auto* renderer = GetObject().GetBehaviour<engine::render::MeshRenderer>())
    _material = renderer->GetMaterial();
  ShowFrame(0);
}

void AdTvAnimator::Update() {
  // Progress counts frames, not seconds: at 0.5 fps a frame lasts 2 seconds. A long delay still
  // advances one frame, as the remainder is dropped.
  _progress += fps * GetScene().GetClock().UnscaledDeltaTime();
  if (_progress < 1.0f) return;
  _progress = 0.0f;
  _currentFrame = (_currentFrame + 1) % _framesCount;
  ShowFrame(_currentFrame);
}

void AdTvAnimator::ShowFrame(int frame) {
  if (!_material) return;
  // Frames run along a row first: in a 2 by 2 grid frame 3 is column 1, row 1, so the offset is
  // (0.5, 0.5).
  _material->SetColor(_paramId, glm::vec4(_uvXOffset * static_cast<float>(frame % framesX),
                                          _uvYOffset * static_cast<float>(frame / framesX), 0.0f, 0.0f));
}

}  // namespace game::presentation::decorations
