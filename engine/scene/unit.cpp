/*
 * Searches a unit's objects in stored order and hands out plain pointers while the unit keeps
 * ownership; creation is passed on to the scene, with this unit as an argument.
 */
#include "engine/scene/unit.h"

#include "engine/scene/scene.h"

namespace engine::scene {

std::vector<Object*> Unit::GetRootObjects() const {
  std::vector<Object*> roots;
  for (const auto& object : _objects) {
    if (!object->transform.GetParent()) roots.push_back(object.get());
  }
  return roots;
}

Object* Unit::FindObject(const std::string& name) const {
  for (const auto& object : _objects) {
    if (object->GetName() == name) return object.get();
  }
  return nullptr;
}

Object& Unit::CreateObject(std::string name) {
  return _scene.CreateObject(std::move(name), this);
}

}  // namespace engine::scene
