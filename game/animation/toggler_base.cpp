/*
 * Turns a request for a state into a target and hands it to StartWork; SetOwner has to come first,
 * since the owner leads to the scene's clock and routines.
 */
#include "game/animation/toggler_base.h"

#include "engine/scene/scene.h"

namespace game::animation {

TogglerBase::~TogglerBase() {
  if (engine::scene::Object* parent = GetParent()) parent->GetScene().GetRoutines().Stop(_routine);
}

void TogglerBase::SetOwner(engine::scene::Object& parent, bool useUnscaledTime) {
  _parent = &parent;
  _useUnscaledTime = useUnscaledTime;
}

void TogglerBase::SetState(bool shouldActivateFirst) {
  // Only a settled toggler ignores a request for its own state; a running move must take it, as it
  // may be heading the other way.
  if (!_isWorking && shouldActivateFirst == _isFirstActive) return;
  _isFirstActivating = shouldActivateFirst;
  StartWork();
}

void TogglerBase::ToggleState() {
  _isFirstActivating = _isWorking ? !_isFirstActivating : !_isFirstActive;
  StartWork();
}

float TogglerBase::ElapsedTime() const {
  const engine::scene::Object* parent = GetParent();
  if (!parent) return 0.0f;
  const engine::time::Clock& clock = parent->GetScene().GetClock();
  return _useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
}

}  // namespace game::animation
