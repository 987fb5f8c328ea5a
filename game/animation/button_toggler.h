// Fades an interface button in and out: hidden and not clickable in the first state, shown and
// clickable in the second. The fade acts on the renderer of the button's only child (its picture or
// label) when it has exactly one, otherwise on the button's own.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/ui_renderer.h"
#include "game/animation/generic_toggler.h"

namespace game::animation {

class ButtonToggler : public GenericToggler {
 public:
  // Shows and hides the button's object along with the fade.
  bool switchActivity = true;

  void SetTarget(engine::ui::Button& button);
  engine::ui::Button* GetTarget() const { return _button.Get(); }

 protected:
  void OnStarted(engine::scene::Object& parent, bool isActivatingFirst) override;
  void OnUpdate(engine::scene::Object& parent, float progress, bool isActivatingFirst) override;
  void OnFinished(engine::scene::Object& parent, bool isFirstActive) override;

 private:
  void SetAlpha(float alpha) const;

  engine::WeakRef<engine::ui::Button> _button;
  engine::WeakRef<engine::ui::UiRenderer> _renderer;
};

}  // namespace game::animation
