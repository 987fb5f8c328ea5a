// Fades a group of interface widgets in and out through its widget group: hidden in the first state,
// shown and accepting input in the second; while it fades either way the group takes no input.
#pragma once

#include "engine/scene/object.h"
#include "engine/ui/widget_group.h"
#include "game/animation/generic_toggler.h"

namespace game::animation {

class CanvasGroupToggler : public GenericToggler {
 public:
  // Shows and hides the target object along with the fade.
  bool switchActivity = true;

  // The object whose widget group fades.
  void SetTarget(engine::scene::Object& target);
  engine::scene::Object* GetTarget() const { return _target.Get(); }

 protected:
  void OnStarted(engine::scene::Object& parent, bool isActivatingFirst) override;
  void OnUpdate(engine::scene::Object& parent, float progress, bool isActivatingFirst) override;
  void OnFinished(engine::scene::Object& parent, bool isFirstActive) override;

 private:
  engine::WeakRef<engine::scene::Object> _target;
  engine::WeakRef<engine::ui::WidgetGroup> _group;
};

}  // namespace game::animation
