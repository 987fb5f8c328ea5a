// The world the game runs in: the loaded content units and their objects, the clocks, timed routines,
// delayed calls, ray casts and the random source. One scene per running game (or per test).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/signal.h"
#include "engine/random/random.h"
#include "engine/scene/object.h"
#include "engine/scene/unit.h"
#include "engine/time/clock.h"
#include "engine/time/invoke.h"
#include "engine/time/routine.h"

namespace engine::physics {
class PhysicsWorld;
}

namespace engine::time {
class FrameLoop;
}

namespace engine::scene {

enum class LoadMode {
  Additive,  // next to the loaded units (levels next to "Main")
  Single,    // in place of every loaded unit except the persistent one
};

// The progress of an asynchronous load or unload, shared between the scene and the caller.
struct UnitOperation {
  std::string unitName;
  bool isDone = false;
  bool succeeded = false;
  float progress = 0.0f;
  // A load stops at progress 0.9 until this is true (the loader holds the main content back).
  bool allowActivation = true;
  std::string error;
};

// Fills a new unit with its objects; returns false (with a message) when there is no such unit or its
// content is broken.
using UnitBuilder = std::function<bool(Unit& unit, std::string& error)>;

// Builds an object from a template (a prefab) into a freshly created object.
using ObjectTemplate = std::function<void(Object& object)>;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  time::Clock& GetClock() { return _clock; }
  time::RoutineScheduler& GetRoutines() { return _routines; }
  time::InvokeScheduler& GetInvokes() { return _invokes; }
  physics::PhysicsWorld& GetPhysics() { return *_physics; }
  random::Random& GetRandom() { return _random; }

  // Units.
  Unit& CreateUnit(const std::string& name);  // an empty unit, loaded at once
  Unit* FindUnit(const std::string& name) const;
  Unit& GetPersistentUnit() { return *_persistent; }
  std::vector<Unit*> GetLoadedUnits() const;
  void SetUnitBuilder(UnitBuilder builder) { _builder = std::move(builder); }
  // Loads by name on a later frame; onUnitLoaded follows when it is in.
  std::shared_ptr<UnitOperation> LoadUnitAsync(const std::string& name, LoadMode mode = LoadMode::Additive);
  // Unloads as a whole on a later frame; onUnitUnloaded follows.
  std::shared_ptr<UnitOperation> UnloadUnitAsync(const std::string& name);
  Signal<Unit&> onUnitLoaded;
  Signal<const std::string&> onUnitUnloaded;

  // Objects.
  Unit& GetActiveUnit();  // where new objects go by default
  void SetActiveUnit(Unit& unit) { _activeUnit = &unit; }
  Object& CreateObject(std::string name, Unit* unit = nullptr);
  // Marks the object and its children; they are destroyed at the end of the frame.
  void Destroy(Object& object);
  void Destroy(Behaviour& behaviour);
  // Keeps the object (and its children) alive across unit loads and unloads.
  void KeepAlive(Object& object);
  // Moves a root object with its children into another unit.
  void MoveObjectToUnit(Object& object, Unit& unit);

  // Object templates.
  void RegisterTemplate(const std::string& name, ObjectTemplate build);
  bool HasTemplate(const std::string& name) const { return _templates.contains(name); }
  Object* Instantiate(const std::string& templateName, Unit* unit = nullptr, Transform* parent = nullptr);

  // Every behaviour of a type on the objects of the loaded units (active objects only unless asked).
  template <class T>
  std::vector<T*> FindAllOfType(bool includeInactive = false) const {
    std::vector<T*> result;
    ForEachLoadedObject([&](Object& object) {
      // Straight into the result: a big level has tens of thousands of objects to look at. The type
      // comes first: most objects hold none of it, and asking whether they are active would read one
      // more part of each of them, and of their parents, for nothing.
      bool activeKnown = includeInactive;
      for (const auto& behaviour : object.GetAllBehaviours()) {
        T* typed = dynamic_cast<T*>(behaviour.get());
        if (!typed) continue;
        if (!activeKnown) {
          if (!object.IsActive()) return;
          activeKnown = true;
        }
        result.push_back(typed);
      }
    });
    return result;
  }
  template <class T>
  T* FindFirstOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachLoadedObject([&](Object& object) {
      if (found || (!includeInactive && !object.IsActive())) return;
      found = object.GetBehaviour<T>();
    });
    return found;
  }

  // Services: the scene's one object of a type that others look up (a game's managers, or what a
  // part of the game offers through an interface of its own). Its provider sets it and empties it
  // (nullptr); the scene does not own it, and an unset type answers nullptr.
  template <class T>
  void SetService(T* service) {
    if (service) {
      _services[std::type_index(typeid(T))] = service;
    } else {
      _services.erase(std::type_index(typeid(T)));
    }
  }
  template <class T>
  T* GetService() const {
    const auto found = _services.find(std::type_index(typeid(T)));
    return found == _services.end() ? nullptr : static_cast<T*>(found->second);
  }
  // Makes `service` the scene's one of its type unless another already is: true when it is the one now.
  // A second copy of a manager asks this in its Awake and gives way when it answers false.
  template <class T>
  bool ClaimService(T* service) {
    T* current = GetService<T>();
    if (current && current != service) return false;
    SetService<T>(service);
    return true;
  }
  // Empties the place of `service`'s type, if it is the one there.
  template <class T>
  void ReleaseService(const T* service) {
    if (service && GetService<T>() == service) SetService<T>(nullptr);
  }

  // The scene's own object of a type (a cache shared by the objects of a kind), made on first use and
  // destroyed with the scene, after every unit.
  template <class T>
  T& GetCache() {
    std::shared_ptr<void>& slot = _caches[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // Work that must run outside every behaviour's hook because it runs frames of its own (a board
  // played up to a position): the frame loop carries it out once the frame it was asked in has ended.
  using BetweenFramesJob = std::function<void(time::FrameLoop& loop)>;
  void RunBetweenFrames(BetweenFramesJob job) { _betweenFramesJobs.push_back(std::move(job)); }

  // Steps of one frame, called by the frame loop in this order.
  void ProcessUnitOperations();
  void StartPendingBehaviours();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  void RunJobsBetweenFrames(time::FrameLoop& loop);

 private:
  friend class Object;

  void RegisterBehaviour(Behaviour& behaviour);
  void ForEachLoadedObject(const std::function<void(Object&)>& visit) const;
  void ForEachRunningBehaviour(const std::function<void(Behaviour&)>& visit);
  void DestroyNow(std::vector<Object*> objects);
  void DestroyUnitNow(Unit& unit);
  void MarkForDestroy(Object& object);
  bool RunLoad(UnitOperation& operation, LoadMode mode);

  // First, so that they outlive the units whose objects use them.
  std::unordered_map<std::type_index, std::shared_ptr<void>> _caches;
  std::unordered_map<std::type_index, void*> _services;

  time::Clock _clock;
  time::RoutineScheduler _routines{_clock};
  time::InvokeScheduler _invokes{_clock};
  std::unique_ptr<physics::PhysicsWorld> _physics;
  random::Random _random;

  std::vector<std::unique_ptr<Unit>> _units;
  Unit* _persistent = nullptr;
  Unit* _activeUnit = nullptr;
  UnitBuilder _builder;
  struct PendingOperation {
    std::shared_ptr<UnitOperation> operation;
    bool isLoad = true;
    LoadMode mode = LoadMode::Additive;
    std::uint64_t requestedInFrame = 0;
  };
  std::vector<PendingOperation> _pendingOperations;
  std::map<std::string, ObjectTemplate> _templates;

  std::vector<Behaviour*> _behaviours;
  std::vector<WeakRef<Behaviour>> _pendingStart;
  std::vector<WeakRef<Object>> _pendingDestroy;
  std::vector<WeakRef<Behaviour>> _pendingBehaviourDestroy;
  std::vector<BetweenFramesJob> _betweenFramesJobs;
};

}  // namespace engine::scene
