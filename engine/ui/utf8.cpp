/*
 * Converts between UTF-8 bytes and code points, putting U+FFFD in place of what is not valid.
 * Decoding reads a lead byte, gathers its continuation bytes and checks the value; encoding picks
 * the byte count from the value's size.
 */
#include "engine/ui/utf8.h"

#include <cstdint>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      result.push_back(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // A lead byte outside the three ranges, such as a stray continuation byte, leaves length at 0
    // and becomes one error of one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1Fu;
      smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0Fu;
      smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07u;
      smallest = 0x10000;
    }
    // A sequence stops at the first byte that does not continue it; what it had so far is one error.
    int taken = 1;
    bool complete = length > 0;
    for (; complete && taken < length; ++taken) {
      if (i + static_cast<std::size_t>(taken) >= text.size()) {
        complete = false;
        break;
      }
      const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(taken)]);
      if ((next & 0xC0u) != 0x80u) {
        complete = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 gives 3, then 0xE9.
      value = (value << 6) | (next & 0x3Fu);
    }
    // The lower bound rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    const bool valid =
        complete && value >= smallest && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    result.push_back(valid ? value : REPLACEMENT_CHARACTER);
    // The byte that broke a sequence is not counted and is read again as a new start: E2 82 41
    // gives U+FFFD and then "A".
    i += static_cast<std::size_t>(taken);
  }
  return result;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char32_t value : text) {
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = REPLACEMENT_CHARACTER;
    if (value < 0x80) {
      result.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
      result.push_back(static_cast<char>(0xC0 | (value >> 6)));
      result.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
      // U+20AC becomes E2 82 AC, taking 4, 6 and 6 bits.
      result.push_back(static_cast<char>(0xE0 | (value >> 12)));
      result.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
      result.push_back(static_cast<char>(0xF0 | (value >> 18)));
      result.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
  }
  return result;
}

}  // namespace engine::ui
