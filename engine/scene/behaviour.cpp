/*
 * Routines and delayed calls go to the scene's schedulers with the behaviour itself as owner,
 * which is how StopAllRoutines and the cancels reach its own entries. The scene is found through
 * the object pointer that Object::Attach sets just before Awake, so a behaviour's constructor
 * cannot use these calls.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/scene.h"

namespace engine::scene {

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  OnActivityChanged();
}

Transform& Behaviour::GetTransform() const {
  return _object->transform;
}

Scene& Behaviour::GetScene() const {
  return _object->GetScene();
}

bool Behaviour::IsActiveAndEnabled() const {
  // The unit's flag keeps a behaviour from running while a builder is still filling the unit and
  // while the unit is torn down; _destroyed does the same from OnDestroy on.
  return _enabled && !_destroyed && _object->GetUnit().IsLoaded() && _object->IsActive();
}

time::RoutineHandle Behaviour::StartRoutine(time::Routine routine) {
  return GetScene().GetRoutines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(time::RoutineHandle handle) {
  GetScene().GetRoutines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  GetScene().GetRoutines().StopAll(*this);
}

void Behaviour::Invoke(const std::string& name, std::function<void()> call, float delay) {
  GetScene().GetInvokes().Invoke(*this, name, std::move(call), delay);
}

void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> call, float delay,
                                float repeatRate) {
  GetScene().GetInvokes().Invoke(*this, name, std::move(call), delay, repeatRate);
}

void Behaviour::CancelInvoke(const std::string& name) {
  GetScene().GetInvokes().Cancel(*this, name);
}

void Behaviour::CancelInvoke() {
  GetScene().GetInvokes().CancelAll(*this);
}

bool Behaviour::IsInvoking(const std::string& name) const {
  return GetScene().GetInvokes().IsInvoking(*this, name);
}

}  // namespace engine::scene
