// UTF-8 text to code points for drawing and measuring. Broken bytes (a stray continuation byte, a cut
// sequence, an overlong form, a surrogate, a value past U+10FFFF) each become U+FFFD, so any string can
// be shown and none can stop the game.
#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

std::u32string DecodeUtf8(std::string_view text);
// Code points that are no character (surrogates, past U+10FFFF) become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::ui
