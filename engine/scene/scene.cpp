/*
 * Keeps the units and runs the steps of a frame over their behaviours. Loads, unloads and
 * destruction are asked for at one time and carried out at another: requests wait in lists that
 * ProcessUnitOperations and FlushDestroyed empty, so the hooks of a frame do not lose objects
 * under them. Units own objects and objects own behaviours; _behaviours holds plain pointers
 * beside them, which must be dropped before a behaviour is freed. The waiting lists hold weak
 * references instead and skip what has gone.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine::scene {

Scene::Scene() : _physics(std::make_unique<physics::PhysicsWorld>()) {
  _units.push_back(std::make_unique<Unit>(*this, "Persistent"));
  _persistent = _units.back().get();
  _persistent->_loaded = true;
}

Scene::~Scene() {
  // Levels first, the persistent unit last, so managers outlive what they manage.
  for (auto it = _units.rbegin(); it != _units.rend(); ++it) {
    if (it->get() != _persistent) DestroyUnitNow(**it);
  }
  DestroyUnitNow(*_persistent);
}

Unit& Scene::CreateUnit(const std::string& name) {
  if (Unit* existing = FindUnit(name)) return *existing;
  _units.push_back(std::make_unique<Unit>(*this, name));
  _units.back()->_loaded = true;
  return *_units.back();
}

// Finds a unit that is still being built too; GetLoadedUnits leaves such a unit out.
Unit* Scene::FindUnit(const std::string& name) const {
  for (const auto& unit : _units) {
    if (unit->GetName() == name) return unit.get();
  }
  return nullptr;
}

std::vector<Unit*> Scene::GetLoadedUnits() const {
  std::vector<Unit*> loaded;
  for (const auto& unit : _units) {
    if (unit->IsLoaded()) loaded.push_back(unit.get());
  }
  return loaded;
}

std::shared_ptr<UnitOperation> Scene::LoadUnitAsync(const std::string& name, LoadMode mode) {
  auto operation = std::make_shared<UnitOperation>();
  operation->unitName = name;
  // The frame number makes the request wait: one made in frame 10 is served once the count is 11
  // or more.
  _pendingOperations.push_back({operation, true, mode, _clock.FrameCount()});
  return operation;
}

std::shared_ptr<UnitOperation> Scene::UnloadUnitAsync(const std::string& name) {
  auto operation = std::make_shared<UnitOperation>();
  operation->unitName = name;
  _pendingOperations.push_back({operation, false, LoadMode::Additive, _clock.FrameCount()});
  return operation;
}

void Scene::ProcessUnitOperations() {
  const std::size_t count = _pendingOperations.size();
  std::vector<PendingOperation> waiting;
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, because signal handlers and builders may ask for more units and so reallocate the
    // list.
    PendingOperation pending = _pendingOperations[i];
    UnitOperation& operation = *pending.operation;
    // Requests made during a frame are served on a later one.
    if (pending.requestedInFrame >= _clock.FrameCount()) {
      waiting.push_back(pending);
      continue;
    }
    if (pending.isLoad) {
      // A held load goes back in the queue and is looked at again on the next call, until the
      // caller sets allowActivation.
      if (!operation.allowActivation) {
        operation.progress = 0.9f;
        waiting.push_back(pending);
        continue;
      }
      RunLoad(operation, pending.mode);
      continue;
    }
    Unit* unit = FindUnit(operation.unitName);
    if (!unit || unit == _persistent) {
      operation.error = "no loaded unit named " + operation.unitName;
      LogError("cannot unload: " + operation.error);
      operation.isDone = true;
      continue;
    }
    DestroyUnitNow(*unit);
    operation.isDone = true;
    operation.succeeded = true;
    operation.progress = 1.0f;
    onUnitUnloaded.Invoke(operation.unitName);
  }
  // Keep requests that arrived while serving these (they were appended after `count`).
  for (std::size_t i = count; i < _pendingOperations.size(); ++i) waiting.push_back(_pendingOperations[i]);
  _pendingOperations = std::move(waiting);
}

// Sets isDone before anything can fail, so a caller waiting on it is released either way and must
// read succeeded and error for the outcome.
bool Scene::RunLoad(UnitOperation& operation, LoadMode mode) {
  operation.isDone = true;
  if (FindUnit(operation.unitName)) {
    operation.error = "unit " + operation.unitName + " is already loaded";
    LogError(operation.error);
    return false;
  }
  if (mode == LoadMode::Single) {
    // Names are collected first, because DestroyUnitNow erases from _units and would upset a loop
    // over it.
    std::vector<std::string> others;
    for (const auto& unit : _units) {
      if (unit.get() != _persistent) others.push_back(unit->GetName());
    }
    for (const std::string& name : others) {
      DestroyUnitNow(*FindUnit(name));
      onUnitUnloaded.Invoke(name);
    }
  }
  _units.push_back(std::make_unique<Unit>(*this, operation.unitName));
  Unit& unit = *_units.back();
  // With no builder the message is ready here; with one it starts empty, and a builder that fails
  // without a message gets the general one below.
  std::string error = _builder ? "" : "no content for unit " + operation.unitName;
  const bool built = _builder && _builder(unit, error);
  if (!built) {
    operation.error = error.empty() ? "unit " + operation.unitName + " could not be built" : error;
    LogError(operation.error);
    // Takes away what the builder had made so far, with the usual OnDestroy hooks, and frees the
    // name for another try.
    DestroyUnitNow(unit);
    return false;
  }
  // Set only now, so the new behaviours cannot start half-way through the build, and before the
  // signal, so its listeners find the unit loaded.
  unit._loaded = true;
  if (mode == LoadMode::Single) _activeUnit = &unit;
  operation.succeeded = true;
  operation.progress = 1.0f;
  onUnitLoaded.Invoke(unit);
  return true;
}

// With no unit set, the oldest loaded one other than the persistent unit is taken: of Persistent,
// Main and a level loaded later, Main.
Unit& Scene::GetActiveUnit() {
  if (_activeUnit) return *_activeUnit;
  for (const auto& unit : _units) {
    if (unit.get() != _persistent && unit->IsLoaded()) return *unit;
  }
  return *_persistent;
}

// A unit being built is not yet loaded, so GetActiveUnit does not fall back on it: a builder
// should pass its unit, or its objects land elsewhere.
Object& Scene::CreateObject(std::string name, Unit* unit) {
  Unit& target = unit ? *unit : GetActiveUnit();
  target._objects.push_back(std::make_unique<Object>(*this, target, std::move(name)));
  return *target._objects.back();
}

// The flag queues an object once however often it is destroyed. Until the flush its behaviours
// still run, but ForEachLoadedObject already passes it over.
void Scene::MarkForDestroy(Object& object) {
  if (object._destroyPending) return;
  object._destroyPending = true;
  _pendingDestroy.emplace_back(&object);
  for (Transform* child : object.transform.GetChildren()) MarkForDestroy(child->GetObject());
}

void Scene::Destroy(Object& object) {
  MarkForDestroy(object);
}

void Scene::Destroy(Behaviour& behaviour) {
  _pendingBehaviourDestroy.emplace_back(&behaviour);
}

void Scene::KeepAlive(Object& object) {
  // Climbs to the root because MoveObjectToUnit detaches what it is given, which would tear a
  // child from its parent.
  Object* root = &object;
  while (root->transform.GetParent()) root = &root->transform.GetParent()->GetObject();
  MoveObjectToUnit(*root, *_persistent);
}

void Scene::MoveObjectToUnit(Object& object, Unit& unit) {
  if (object.transform.GetParent()) object.transform.SetParent(nullptr);
  std::vector<Object*> subtree{&object};
  // The list grows as it is walked, hence the index: children are added behind their parents until
  // the whole subtree is in.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* child : subtree[i]->transform.GetChildren()) subtree.push_back(&child->GetObject());
  }
  for (Object* moving : subtree) {
    Unit& from = *moving->_unit;
    if (&from == &unit) continue;
    auto found =
        std::find_if(from._objects.begin(), from._objects.end(),
                     [moving](const std::unique_ptr<Object>& owned) { return owned.get() == moving; });
    if (found == from._objects.end()) continue;
    // Only the owning pointer changes hands; the object keeps its address, so references to it and
    // the links between transforms stay good.
    unit._objects.push_back(std::move(*found));
    from._objects.erase(found);
    moving->_unit = &unit;
  }
}

void Scene::RegisterTemplate(const std::string& name, ObjectTemplate build) {
  _templates[name] = std::move(build);
}

Object* Scene::Instantiate(const std::string& templateName, Unit* unit, Transform* parent) {
  const auto found = _templates.find(templateName);
  if (found == _templates.end()) {
    LogError("no object template named " + templateName);
    return nullptr;
  }
  Object& object = CreateObject(templateName, unit);
  // Parented before the template runs, so the template's code sees the object in its place. The
  // parent does not decide the unit: with none given, the active one is used.
  if (parent) object.transform.SetParent(parent, false);
  found->second(object);
  return &object;
}

void Scene::RegisterBehaviour(Behaviour& behaviour) {
  _behaviours.push_back(&behaviour);
  _pendingStart.emplace_back(&behaviour);
}

// Walks the units' own lists, so `visit` must not create, move or free objects.
void Scene::ForEachLoadedObject(const std::function<void(Object&)>& visit) const {
  for (const auto& unit : _units) {
    if (!unit->IsLoaded()) continue;
    for (const auto& object : unit->_objects) {
      if (!object->_destroyPending) visit(*object);
    }
  }
}

void Scene::ForEachRunningBehaviour(const std::function<void(Behaviour&)>& visit) {
  // Behaviours added by a hook wait for the next pass, and the index survives the list being
  // reallocated. This relies on destruction being put off, so that the list does not shrink
  // meanwhile.
  const std::size_t count = _behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = _behaviours[i];
    if (behaviour->_started && behaviour->IsActiveAndEnabled()) visit(*behaviour);
  }
}

void Scene::StartPendingBehaviours() {
  if (_pendingStart.empty()) return;
  std::vector<WeakRef<Behaviour>> pending;
  // Swapped out, so behaviours added by a Start queue for the next call, as do the inactive ones
  // put back below.
  pending.swap(_pendingStart);
  for (const auto& ref : pending) {
    Behaviour* behaviour = ref.Get();
    if (!behaviour || behaviour->_started || behaviour->_destroyed) continue;
    if (!behaviour->IsActiveAndEnabled()) {
      _pendingStart.push_back(ref);
      continue;
    }
    behaviour->_started = true;
    behaviour->Start();
  }
}

void Scene::RunFixedUpdate() {
  ForEachRunningBehaviour([](Behaviour& behaviour) { behaviour.FixedUpdate(); });
}

void Scene::RunUpdate() {
  ForEachRunningBehaviour([](Behaviour& behaviour) { behaviour.Update(); });
}

void Scene::RunLateUpdate() {
  ForEachRunningBehaviour([](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

void Scene::FlushDestroyed() {
  // Repeats because an OnDestroy may destroy more; that goes in this same flush.
  while (!_pendingDestroy.empty() || !_pendingBehaviourDestroy.empty()) {
    std::vector<WeakRef<Behaviour>> behaviours;
    behaviours.swap(_pendingBehaviourDestroy);
    for (const auto& ref : behaviours) {
      Behaviour* behaviour = ref.Get();
      if (!behaviour || behaviour->_destroyed) continue;
      // Set before the hook, so a behaviour destroyed twice gets OnDestroy once. Routines and
      // calls stop after it, which also catches those the hook itself started.
      behaviour->_destroyed = true;
      behaviour->OnDestroy();
      _routines.StopAll(*behaviour);
      _invokes.CancelAll(*behaviour);
      // The plain pointer goes first, since the next statement frees the behaviour.
      std::erase(_behaviours, behaviour);
      std::erase_if(behaviour->_object->_behaviours, [behaviour](const std::unique_ptr<Behaviour>& owned) {
        return owned.get() == behaviour;
      });
    }
    std::vector<Object*> objects;
    for (const auto& ref : _pendingDestroy) {
      if (Object* object = ref.Get()) objects.push_back(object);
    }
    _pendingDestroy.clear();
    DestroyNow(std::move(objects));
  }
}

// Runs in two passes, first the hooks of the whole batch, then the freeing, so an OnDestroy can
// still reach the other objects going with it.
void Scene::DestroyNow(std::vector<Object*> objects) {
  if (objects.empty()) return;
  // The whole subtree goes, once each.
  std::unordered_set<Object*> seen(objects.begin(), objects.end());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    for (Transform* child : objects[i]->transform.GetChildren()) {
      if (seen.insert(&child->GetObject()).second) objects.push_back(&child->GetObject());
    }
  }
  std::vector<WeakRef<Object>> refs(objects.begin(), objects.end());
  for (const auto& ref : refs) {
    Object* object = ref.Get();
    if (!object) continue;
    // Also set for objects that come from a unit being torn down, so a Destroy from a hook does
    // not queue them again.
    object->_destroyPending = true;
    // By index, as a hook may add a behaviour; that one is then ended in the same loop.
    for (std::size_t i = 0; i < object->_behaviours.size(); ++i) {
      Behaviour& behaviour = *object->_behaviours[i];
      if (behaviour._destroyed) continue;
      behaviour._destroyed = true;
      behaviour.OnDestroy();
      _routines.StopAll(behaviour);
      _invokes.CancelAll(behaviour);
    }
    _routines.StopAll(*object);
    _invokes.CancelAll(*object);
  }
  // Must come before the freeing below, as it reads a flag inside each behaviour.
  std::erase_if(_behaviours, [](Behaviour* behaviour) { return behaviour->_destroyed; });
  std::unordered_set<Object*> doomed;
  std::unordered_set<Unit*> units;
  for (const auto& ref : refs) {
    if (Object* object = ref.Get()) {
      doomed.insert(object);
      units.insert(object->_unit);
    }
  }
  // A subtree can span units, so each unit's list is cleaned in turn; the objects die when `freed`
  // leaves scope.
  for (Unit* unit : units) {
    // Move the doomed objects out first so that none is freed while its unit's list is being rewritten.
    std::vector<std::unique_ptr<Object>> freed;
    std::erase_if(unit->_objects, [&](std::unique_ptr<Object>& candidate) {
      if (!doomed.contains(candidate.get())) return false;
      freed.push_back(std::move(candidate));
      return true;
    });
  }
}

void Scene::DestroyUnitNow(Unit& unit) {
  // Cleared first, so the unit's behaviours count as inactive during their OnDestroy hooks.
  unit._loaded = false;
  std::vector<Object*> objects;
  for (const auto& object : unit._objects) objects.push_back(object.get());
  DestroyNow(std::move(objects));
  // The persistent unit loses its objects but stays in the list, as _persistent points to it.
  if (&unit == _persistent) return;
  if (_activeUnit == &unit) _activeUnit = nullptr;
  // Frees the unit, so the caller's reference is dead after this.
  std::erase_if(_units, [&unit](const std::unique_ptr<Unit>& candidate) { return candidate.get() == &unit; });
}

void Scene::RunJobsBetweenFrames(time::FrameLoop& loop) {
  // Taken out first: a job's own frames end with this call again, and must not run it a second time.
  std::vector<BetweenFramesJob> jobs = std::move(_betweenFramesJobs);
  _betweenFramesJobs.clear();
  // A job asked for by a running job lands in the emptied list and waits for the next call.
  for (BetweenFramesJob& job : jobs) job(loop);
}

}  // namespace engine::scene
