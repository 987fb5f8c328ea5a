// The hidden codes of the cheat dialog. A code matches in any letter case, and the spaces a phone's
// keyboard leaves around a word do not count.
#pragma once

#include <string_view>

namespace game::screens {

enum class CheatCode {
  None,
  // Every level of both sets counts as completed.
  FreeRoute,
  // The wardrobe opens with every face part to try.
  Dressbox
};

CheatCode FindCheatCode(std::string_view typed);

}  // namespace game::screens
