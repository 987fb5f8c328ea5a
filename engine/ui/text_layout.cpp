/*
 * Breaks text into lines in one pass while recording each glyph's pen position. LayOutText feeds
 * letters to a LineBreaker, which writes into the layout it was given and remembers the line's
 * start, its last space and the pen. When a letter would pass the wrap width, the line is closed
 * at that space, or between letters if there is none, and the letter is tried again.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <optional>

#include "engine/ui/font.h"

namespace engine::ui {

namespace {

class LineBreaker {
 public:
  LineBreaker(const Font& font, float size, float wrapWidth, TextLayout& layout)
      : _font(font), _size(size), _wrapWidth(wrapWidth), _layout(layout) {}

  void Add(char32_t raw) {
    const char32_t codePoint = raw == U'\t' ? U' ' : _font.Resolve(raw);
    std::vector<LaidOutGlyph>& glyphs = _layout.glyphs;
    const bool lineHasGlyphs = glyphs.size() > _lineStart;
    const float kerning = lineHasGlyphs ? _font.GetKerning(glyphs.back().codePoint, codePoint, _size) : 0.0f;
    const float advance = _font.GetAdvance(codePoint, _size);
    // Spaces may run past the width without breaking. A line needs a glyph before it can break, so
    // even a letter wider than the width is placed.
    if (_wrapWidth > 0.0f && codePoint != U' ' && lineHasGlyphs && _pen + kerning + advance > _wrapWidth) {
      if (_lastSpace) {
        BreakAtSpace();
      } else {
        EndLine(glyphs.size(), glyphs.size());
      }
      // The moved word may still be too wide together with this letter. The last space is
      // forgotten by then, so the second break falls between letters and the third try succeeds.
      Add(raw);
      return;
    }
    // A space that opens a line is kept: breaking there would only leave an empty line.
    if (codePoint == U' ' && lineHasGlyphs) _lastSpace = glyphs.size();
    glyphs.push_back({codePoint, _pen + kerning});
    _pen += kerning + advance;
  }

  // The paragraph's last line.
  void Finish() { EndLine(_layout.glyphs.size(), _layout.glyphs.size()); }

 private:
  // The line ends before `end`; the next starts at `next`.
  void EndLine(std::size_t end, std::size_t next) {
    const std::vector<LaidOutGlyph>& glyphs = _layout.glyphs;
    float width = 0.0f;
    // Walks back over trailing spaces; a line of spaces alone has width 0.
    for (std::size_t i = end; i > _lineStart; --i) {
      if (glyphs[i - 1].codePoint == U' ') continue;
      width = glyphs[i - 1].x + _font.GetAdvance(glyphs[i - 1].codePoint, _size);
      break;
    }
    _layout.lines.push_back({_lineStart, end, width});
    _lineStart = next;
    _lastSpace.reset();
    _pen = 0.0f;
  }

  // The words after the last space move down to a line of their own; the space goes.
  void BreakAtSpace() {
    std::vector<LaidOutGlyph>& glyphs = _layout.glyphs;
    const std::size_t space = *_lastSpace;
    // Saved because EndLine resets the pen. With letters 10 wide and a width of 50, "ab cde"
    // breaks at "e": the first line is 20 wide, "c" and "d" shift by 30 to 0 and 10, and the pen
    // goes from 50 to 20.
    const float pen = _pen;
    EndLine(space, space + 1);
    if (space + 1 >= glyphs.size()) return;
    const float shift = glyphs[space + 1].x;
    for (std::size_t i = space + 1; i < glyphs.size(); ++i) glyphs[i].x -= shift;
    _pen = pen - shift;
  }

  const Font& _font;
  float _size;
  float _wrapWidth;
  TextLayout& _layout;
  std::size_t _lineStart = 0;
  std::optional<std::size_t> _lastSpace;
  float _pen = 0.0f;
};

}  // namespace

float TextLayout::GetWidth() const {
  float width = 0.0f;
  for (const TextLine& line : lines) width = std::max(width, line.width);
  return width;
}

TextLayout LayOutText(const Font& font, std::u32string_view text, float size, float wrapWidth,
                      float lineSpacing) {
  TextLayout layout;
  layout.ascent = font.GetAscent(size);
  layout.lineHeight = font.GetLineHeight(size) * lineSpacing;
  if (text.empty()) return layout;
  layout.glyphs.reserve(text.size());
  LineBreaker breaker(font, size, wrapWidth, layout);
  for (const char32_t codePoint : text) {
    if (codePoint == U'\n') {
      // Closes a line even when it is empty, so "a\n" has two lines.
      breaker.Finish();
    } else {
      breaker.Add(codePoint);
    }
  }
  breaker.Finish();
  return layout;
}

}  // namespace engine::ui
