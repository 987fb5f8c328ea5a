// A piece of behaviour attached to an object: the hooks the frame loop calls (per frame, per fixed step,
// on destroy) and shortcuts to the object's timed routines and delayed calls.
#pragma once

#include <functional>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/time/routine.h"

namespace engine::scene {

class Object;
class Scene;
class Transform;

class Behaviour : public Lifetime {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  Object& GetObject() const { return *_object; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy of a loaded unit.
  bool IsActiveAndEnabled() const;

  // Called once when the behaviour is added to its object.
  virtual void Awake() {}
  // Called once, before the first fixed step or frame in which the behaviour runs.
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  // Called once, when the object (or this behaviour) is destroyed, before it is freed.
  virtual void OnDestroy() {}
  // Called whenever the object's transform or one of its parents' changes.
  virtual void OnTransformChanged() {}
  // Called when the behaviour is enabled or disabled, or its object (or a parent) switched on or off.
  virtual void OnActivityChanged() {}

  // Timed routines owned by this behaviour: they stop when it is destroyed.
  time::RoutineHandle StartRoutine(time::Routine routine);
  void StopRoutine(time::RoutineHandle handle);
  void StopAllRoutines();

  // Delayed and repeating calls by name, on scaled time.
  void Invoke(const std::string& name, std::function<void()> call, float delay);
  void InvokeRepeating(const std::string& name, std::function<void()> call, float delay, float repeatRate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 private:
  friend class Object;
  friend class Scene;
  Object* _object = nullptr;
  bool _enabled = true;
  bool _started = false;
  bool _destroyed = false;
};

}  // namespace engine::scene
