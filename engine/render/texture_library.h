// Textures by name, for the whole run: materials name their pictures ("_MainTex" = "skin1"), and the
// renderer finds them here. Pictures are added when made (a face texture registers its render target
// under its own name) or come from a loader on first use; a name nobody knows draws as plain white.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine::render {

class TextureLibrary {
 public:
  // The one library renderers look names up in.
  static TextureLibrary& Global();

  void Add(const std::string& name, std::shared_ptr<Texture> texture);
  void Remove(const std::string& name);
  void Clear();
  // The texture of that name; tries the loader once for a name not added yet, and remembers what it
  // gave (nothing included, so a missing picture is looked for once).
  std::shared_ptr<Texture> Find(const std::string& name);
  bool Contains(const std::string& name) const { return _textures.contains(name); }

  using Loader = std::function<std::shared_ptr<Texture>(const std::string& name)>;
  void SetLoader(Loader loader) { _loader = std::move(loader); }

 private:
  std::map<std::string, std::shared_ptr<Texture>> _textures;
  Loader _loader;
};

}  // namespace engine::render
