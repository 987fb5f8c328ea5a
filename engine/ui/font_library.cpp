/*
 * Loads fonts by name on first request and keeps the result, found or not, for later requests.
 */
#include "engine/ui/font_library.h"

#include "engine/core/log.h"

namespace engine::ui {

FontLibrary& FontLibrary::Global() {
  static FontLibrary library;
  return library;
}

std::shared_ptr<Font> FontLibrary::Find(const std::string& name) {
  if (const auto known = _fonts.find(name); known != _fonts.end()) return known->second;
  std::shared_ptr<Font> font;
  if (std::optional<std::vector<std::uint8_t>> bytes = _resources.LoadBytes(RESOURCE_TYPE, name)) {
    font = Font::Load(std::move(*bytes), name);
  }
  if (!font) LogError("font " + name + " is missing; its texts are not drawn");
  // A null is stored as well, so a failed font is neither read nor reported again.
  _fonts[name] = font;
  return font;
}

void FontLibrary::Add(const std::string& name, std::shared_ptr<Font> font) {
  _fonts[name] = std::move(font);
}

void FontLibrary::SetResources(resources::Resources resources) {
  _resources = std::move(resources);
  // Drops remembered failures and fonts put in by Add too; texts already holding a font keep it
  // alive.
  _fonts.clear();
}

}  // namespace engine::ui
