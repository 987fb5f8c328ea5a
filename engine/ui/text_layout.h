// A text laid out in lines in one font at one size: where each letter's pen stands on its line and
// how wide every line is. Lines break at '\n' and, within a width, between words; a word wider than
// the width breaks between letters, so nothing runs on for ever. The unit is the size's (pixels for
// drawing, canvas units for measuring).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::ui {

class Font;

struct LaidOutGlyph {
  char32_t codePoint = 0;  // as the font draws it (missing letters already replaced)
  float x = 0.0f;          // the pen, from the line's start
};

struct TextLine {
  std::size_t first = 0;  // glyphs [first, end) of the layout
  std::size_t end = 0;
  float width = 0.0f;  // to the end of the last letter that is not a space
};

struct TextLayout {
  std::vector<LaidOutGlyph> glyphs;
  std::vector<TextLine> lines;
  float ascent = 0.0f;
  float lineHeight = 0.0f;

  float GetWidth() const;
  float GetHeight() const { return static_cast<float>(lines.size()) * lineHeight; }
};

// `wrapWidth` 0 or less keeps every paragraph on one line; `lineSpacing` multiplies the font's line
// height. An empty text has no lines.
TextLayout LayOutText(const Font& font, std::u32string_view text, float size, float wrapWidth,
                      float lineSpacing = 1.0f);

}  // namespace engine::ui
