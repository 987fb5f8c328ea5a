/*
 * Turns parameter names into small numbers through one registry shared by the whole process, and
 * looks up a material's values by those numbers. The registry only grows, so an id stays valid
 * once given. Its lock does not cover the materials' own maps.
 */
#include "engine/render/material.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine::render {

namespace {

// Loading may build materials off the main loop, so the registry is guarded.
struct PropertyRegistry {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  // The id is the index into this list; ids holds the reverse mapping.
  std::deque<std::string> names;
};

PropertyRegistry& Registry() {
  static PropertyRegistry registry;
  return registry;
}

// Searches without inserting, so reading an unset parameter does not make HasProperty true.
template <class Map>
auto Find(const Map& map, int id, typename Map::mapped_type fallback) {
  const auto found = map.find(id);
  return found == map.end() ? fallback : found->second;
}

}  // namespace

int Material::PropertyToID(std::string_view propertyName) {
  PropertyRegistry& registry = Registry();
  // Held over both search and insertion, so two threads cannot give one name two ids.
  std::lock_guard lock(registry.mutex);
  std::string key(propertyName);
  const auto found = registry.ids.find(key);
  if (found != registry.ids.end()) return found->second;
  // The count before insertion: the first name gets 0, the third gets 2.
  const int id = static_cast<int>(registry.names.size());
  registry.names.push_back(key);
  registry.ids.emplace(std::move(key), id);
  return id;
}

std::string Material::PropertyName(int id) {
  PropertyRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  if (id < 0 || static_cast<std::size_t>(id) >= registry.names.size()) return {};
  return registry.names[static_cast<std::size_t>(id)];
}

float Material::GetFloat(int id) const {
  return Find(_floats, id, 0.0f);
}

glm::vec4 Material::GetColor(int id) const {
  return Find(_colors, id, glm::vec4(0.0f));
}

glm::vec4 Material::GetVector(int id) const {
  return Find(_vectors, id, glm::vec4(0.0f));
}

std::string Material::GetTexture(int id) const {
  return Find(_textures, id, std::string());
}

bool Material::HasProperty(int id) const {
  return _floats.contains(id) || _colors.contains(id) || _vectors.contains(id) || _textures.contains(id);
}

// Replaces instead of merging: parameters the other material lacks disappear here.
void Material::CopyPropertiesFrom(const Material& other) {
  _floats = other._floats;
  _colors = other._colors;
  _vectors = other._vectors;
  _textures = other._textures;
}

}  // namespace engine::render
