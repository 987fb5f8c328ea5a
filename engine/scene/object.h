// A thing in the world: a name, an active flag, a transform and the behaviours that make it do something.
// Objects are created by and belong to a content unit; the scene destroys them at the end of a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace engine::scene {

class Scene;
class Unit;

class Object : public Lifetime {
 public:
  Object(Scene& scene, Unit& unit, std::string name);
  ~Object() override;

  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  bool IsActiveSelf() const { return _active; }
  // Active itself and all its parents.
  bool IsActive() const;
  void SetActive(bool active);

  Transform transform{*this};

  Scene& GetScene() const { return _scene; }
  Unit& GetUnit() const { return *_unit; }
  bool IsDestroyPending() const { return _destroyPending; }

  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *behaviour;
    Attach(std::move(behaviour));
    return result;
  }

  template <class T>
  T* GetBehaviour() const {
    for (const auto& behaviour : _behaviours) {
      if (auto* typed = dynamic_cast<T*>(behaviour.get())) return typed;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> result;
    for (const auto& behaviour : _behaviours) {
      if (auto* typed = dynamic_cast<T*>(behaviour.get())) result.push_back(typed);
    }
    return result;
  }

  // The first behaviour of the type on this object or, depth first, on its children.
  template <class T>
  T* GetBehaviourInChildren() const {
    if (T* own = GetBehaviour<T>()) return own;
    for (Transform* child : transform.GetChildren()) {
      if (T* found = child->GetObject().GetBehaviourInChildren<T>()) return found;
    }
    return nullptr;
  }

  template <class T>
  T* GetBehaviourInParent() const {
    for (const Object* object = this; object;
         object = object->transform.GetParent() ? &object->transform.GetParent()->GetObject() : nullptr) {
      if (T* found = object->GetBehaviour<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Behaviour>>& GetAllBehaviours() const { return _behaviours; }

  // Timed routines owned by the object itself.
  time::RoutineHandle StartRoutine(time::Routine routine);
  void StopAllRoutines();

 private:
  friend class Transform;
  friend class Scene;
  friend class Unit;

  void Attach(std::unique_ptr<Behaviour> behaviour);
  void OnTransformChanged();
  void NotifyActivityChanged();

  Scene& _scene;
  Unit* _unit;
  std::string _name;
  bool _active = true;
  bool _destroyPending = false;
  std::vector<std::unique_ptr<Behaviour>> _behaviours;
};

}  // namespace engine::scene
