/*
 * Owns an object's behaviours and passes transform and activity changes on to them, activity also
 * down the hierarchy.
 */
#include "engine/scene/object.h"

#include "engine/scene/scene.h"

namespace engine::scene {

Object::Object(Scene& scene, Unit& unit, std::string name)
    : _scene(scene), _unit(&unit), _name(std::move(name)) {}

Object::~Object() {
  // Goes first, while the transform and name still exist for the behaviours' destructors.
  _behaviours.clear();
  // Children keep their world place when the parent goes first; the scene destroys them in the same batch.
  transform.SetParent(nullptr, false);
  // Walks a copy, since detaching a child changes the list.
  for (Transform* child : std::vector<Transform*>(transform.GetChildren())) child->SetParent(nullptr);
}

bool Object::IsActive() const {
  for (const Transform* t = &transform; t; t = t->GetParent()) {
    if (!t->GetObject()._active) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (_active == active) return;
  _active = active;
  NotifyActivityChanged();
}

// Goes by the change, not the result: under an inactive parent the hooks run though IsActive stays
// false.
void Object::NotifyActivityChanged() {
  for (const auto& behaviour : _behaviours) behaviour->OnActivityChanged();
  for (Transform* child : transform.GetChildren()) child->GetObject().NotifyActivityChanged();
}

time::RoutineHandle Object::StartRoutine(time::Routine routine) {
  return _scene.GetRoutines().Start(*this, std::move(routine));
}

void Object::StopAllRoutines() {
  _scene.GetRoutines().StopAll(*this);
}

void Object::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& added = *behaviour;
  added._object = this;
  _behaviours.push_back(std::move(behaviour));
  // Registered before Awake, so Start is already queued; Awake runs at once, even on an inactive
  // object.
  _scene.RegisterBehaviour(added);
  added.Awake();
}

void Object::OnTransformChanged() {
  for (const auto& behaviour : _behaviours) behaviour->OnTransformChanged();
}

}  // namespace engine::scene
