/*
 * Applies toggler progress to one renderer's alpha, with its object active from the start of a
 * fade-in to the end of a fade-out.
 */
#include "game/animation/canvas_renderer_toggler.h"

#include "engine/scene/object.h"
#include "game/animation/ease.h"

namespace game::animation {

using engine::scene::Object;
using engine::ui::UiRenderer;

void CanvasRendererToggler::OnStarted(Object& parent, bool isActivatingFirst) {
  UiRenderer* renderer = _renderer.Get();
  if (renderer && !isActivatingFirst) {
    if (switchActivity) renderer->GetObject().SetActive(true);
    // Clears the alpha left from before, so the element does not show at full strength ahead of
    // the first update.
    renderer->SetAlpha(0.0f);
  }
  GenericToggler::OnStarted(parent, isActivatingFirst);
}

void CanvasRendererToggler::OnUpdate(Object& parent, float progress, bool isActivatingFirst) {
  if (UiRenderer* renderer = _renderer.Get()) renderer->SetAlpha(Ease::InOutSine(progress));
  GenericToggler::OnUpdate(parent, progress, isActivatingFirst);
}

void CanvasRendererToggler::OnFinished(Object& parent, bool isFirstActive) {
  if (UiRenderer* renderer = _renderer.Get()) {
    // The move ends without an update at its bound, so the exact end value is set here.
    renderer->SetAlpha(isFirstActive ? 0.0f : 1.0f);
    if (isFirstActive && switchActivity) renderer->GetObject().SetActive(false);
  }
  GenericToggler::OnFinished(parent, isFirstActive);
}

}  // namespace game::animation
