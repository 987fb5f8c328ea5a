/*
 * Turns typed text into a cheat code by trimming its ends and comparing it, letter case aside,
 * with each entry of a small table.
 */
#include "game/screens/cheat_codes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace game::screens {

namespace {

char Lower(char letter) {
  return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// Letter by letter, ASCII letters in either case alike; any other byte must be the same.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal takes its length from a alone and would read
  // past a shorter b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trimmed(std::string_view text) {
  const auto isSpace = [](char letter) { return letter == ' ' || letter == '\t'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Trimming leaves inner spaces alone, so the spelling with a space needs its own entry.
constexpr std::array<std::pair<std::string_view, CheatCode>, 3> CODES{{
    {"freeRoute", CheatCode::FreeRoute},
    {"free route", CheatCode::FreeRoute},
    {"dressbox", CheatCode::Dressbox},
}};

}  // namespace

CheatCode FindCheatCode(std::string_view typed) {
  const std::string_view code = Trimmed(typed);
  for (const auto& [name, cheat] : CODES) {
    if (EqualsIgnoringCase(code, name)) return cheat;
  }
  // Blank input trims to an empty view, which matches no entry and ends here.
  return CheatCode::None;
}

}  // namespace game::screens
