/*
 * Maps names to shared textures, asking the loader on a miss and storing its answer.
 */
#include "engine/render/texture_library.h"

namespace engine::render {

TextureLibrary& TextureLibrary::Global() {
  static TextureLibrary library;
  return library;
}

void TextureLibrary::Add(const std::string& name, std::shared_ptr<Texture> texture) {
  _textures[name] = std::move(texture);
}

void TextureLibrary::Remove(const std::string& name) {
  _textures.erase(name);
}

void TextureLibrary::Clear() {
  _textures.clear();
}

std::shared_ptr<Texture> TextureLibrary::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  const auto found = _textures.find(name);
  if (found != _textures.end()) return found->second;
  std::shared_ptr<Texture> loaded = _loader ? _loader(name) : nullptr;
  // A null answer is stored too, so a loader set later is not asked for that name until Remove or
  // Clear drops it.
  _textures.emplace(name, loaded);
  return loaded;
}

}  // namespace engine::render
