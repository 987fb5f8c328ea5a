// Fonts by name for the whole run, read from the content's "fonts" on first use (DejaVuSans is the
// game's font; the build puts it there from the system's copy). A missing or broken font is reported
// once, by name, and gives nothing, so the texts that want it are simply not drawn.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/resources/resources.h"
#include "engine/ui/font.h"

namespace engine::ui {

class FontLibrary {
 public:
  static constexpr const char* DEFAULT_FONT = "DejaVuSans";
  static constexpr const char* RESOURCE_TYPE = "fonts";

  // The one library texts look their fonts up in.
  static FontLibrary& Global();

  // The font of that name; loaded once, a failure remembered (and reported) once.
  std::shared_ptr<Font> Find(const std::string& name);
  void Add(const std::string& name, std::shared_ptr<Font> font);
  // Where fonts are read from from now on; forgets every font found so far.
  void SetResources(resources::Resources resources);
  void Clear() { _fonts.clear(); }

 private:
  resources::Resources _resources;
  std::map<std::string, std::shared_ptr<Font>> _fonts;
};

}  // namespace engine::ui
