// A content unit: the main content ("Main"), a level ("001", "P001", ...) or the scene's persistent unit.
// It owns its objects; unloading it destroys them all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine::scene {

class Unit {
 public:
  Unit(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  const std::string& GetName() const { return _name; }
  Scene& GetScene() const { return _scene; }
  // Loaded units run their objects; a unit being built or unloaded does not.
  bool IsLoaded() const { return _loaded; }

  const std::vector<std::unique_ptr<Object>>& GetObjects() const { return _objects; }
  std::vector<Object*> GetRootObjects() const;
  // The first object with this name, or nullptr.
  Object* FindObject(const std::string& name) const;

  // Creates an object in this unit.
  Object& CreateObject(std::string name);

 private:
  friend class Scene;
  Scene& _scene;
  std::string _name;
  bool _loaded = false;
  std::vector<std::unique_ptr<Object>> _objects;
};

}  // namespace engine::scene
