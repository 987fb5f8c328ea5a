/*
 * Finds an event's remarks by walking the shared visitor list; the pointer answered aims into this
 * record and lives no longer than it.
 */
#include "game/texts/language_data.h"

namespace game::texts {

const std::vector<std::string>* LanguageData::GetZimborTexts(ZimborTextEvent textEvent) const {
  const std::vector<std::string>* found = nullptr;
  ForEachZimborTextList(*this,
                        [&](std::string_view, ZimborTextEvent event, const std::vector<std::string>& list) {
                          if (event == textEvent) found = &list;
                        });
  return found;
}

}  // namespace game::texts
