// Fades a single interface element in and out through its renderer: hidden in the first state, fully
// opaque in the second.
#pragma once

#include "engine/ui/ui_renderer.h"
#include "game/animation/generic_toggler.h"

namespace game::animation {

class CanvasRendererToggler : public GenericToggler {
 public:
  // Shows and hides the element's object along with the fade.
  bool switchActivity = true;

  void SetTarget(engine::ui::UiRenderer& renderer) { _renderer = &renderer; }
  engine::ui::UiRenderer* GetTarget() const { return _renderer.Get(); }

 protected:
  void OnStarted(engine::scene::Object& parent, bool isActivatingFirst) override;
  void OnUpdate(engine::scene::Object& parent, float progress, bool isActivatingFirst) override;
  void OnFinished(engine::scene::Object& parent, bool isFirstActive) override;

 private:
  engine::WeakRef<engine::ui::UiRenderer> _renderer;
};

}  // namespace game::animation
