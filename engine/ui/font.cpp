/*
 * Turns the raw bytes of a TrueType file into measurements and glyph bitmaps. Load checks the
 * bytes and hands out a font ready for use; after that, measuring goes through Metrics and Scale,
 * which turn font units into the caller's size. GetGlyph follows a second path: it picks the atlas
 * for a pixel size, rasterises the letter if the atlas lacks it, and stores it there. The const
 * methods fill mutable caches as they go, so even a lookup changes shared state.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>

#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {

bool IsLayoutCharacter(char32_t codePoint) {
  return codePoint == U'\n' || codePoint == U' ' || codePoint == U'\t';
}

}  // namespace

// The 12 bytes are the length of the header that opens a TrueType file; shorter input is refused
// before stb_truetype reads it.
std::shared_ptr<Font> Font::Load(std::vector<std::uint8_t> bytes, std::string name) {
  const int offset = bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0) {
    LogError("font " + name + " is not a TrueType file");
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
  // The font info keeps pointers into the bytes it is given, so it is set up on the member's
  // buffer, after the move, and that buffer must not change while the font lives.
  if (!stbtt_InitFont(font->_info.get(), font->_bytes.data(), offset)) {
    LogError("font " + font->_name + " is damaged: its tables cannot be read");
    return nullptr;
  }
  stbtt_GetFontVMetrics(font->_info.get(), &font->_ascent, &font->_descent, &font->_lineGap);
  return font;
}

Font::Font(std::vector<std::uint8_t> bytes, std::string name)
    : _bytes(std::move(bytes)), _name(std::move(name)), _info(std::make_unique<stbtt_fontinfo>()) {}

// Defined here because the unique_ptr can delete stbtt_fontinfo only where the type is complete.
Font::~Font() = default;

// A missing letter is cached too, with glyph index 0. References stay valid when the map grows, as
// unordered_map does not move its elements.
const Font::GlyphMetrics& Font::Metrics(char32_t codePoint) const {
  auto [found, isNew] = _metrics.try_emplace(codePoint);
  if (isNew) {
    GlyphMetrics& metrics = found->second;
    metrics.index = stbtt_FindGlyphIndex(_info.get(), static_cast<int>(codePoint));
    int leftSideBearing = 0;
    stbtt_GetGlyphHMetrics(_info.get(), metrics.index, &metrics.advance, &leftSideBearing);
  }
  return found->second;
}

float Font::Scale(float size) const {
  return stbtt_ScaleForMappingEmToPixels(_info.get(), size);
}

bool Font::HasGlyph(char32_t codePoint) const {
  return Metrics(codePoint).index != 0;
}

char32_t Font::Resolve(char32_t codePoint) const {
  if (IsLayoutCharacter(codePoint) || HasGlyph(codePoint)) return codePoint;
  return HasGlyph(REPLACEMENT_CHARACTER) ? REPLACEMENT_CHARACTER : U'?';
}

float Font::GetAscent(float size) const {
  return static_cast<float>(_ascent) * Scale(size);
}

float Font::GetDescent(float size) const {
  return static_cast<float>(_descent) * Scale(size);
}

float Font::GetLineHeight(float size) const {
  // The descent is negative, so subtracting it adds: ascent 1900, descent -500 and gap 0 make 2400
  // units, or 37.5 at size 32 with 2048 units per em.
  return static_cast<float>(_ascent - _descent + _lineGap) * Scale(size);
}

float Font::GetAdvance(char32_t codePoint, float size) const {
  return static_cast<float>(Metrics(codePoint).advance) * Scale(size);
}

float Font::GetKerning(char32_t left, char32_t right, float size) const {
  const int a = Metrics(left).index;
  const int b = Metrics(right).index;
  if (a == 0 || b == 0) return 0.0f;
  // The order of the pair matters, so the left glyph takes the high half: glyphs 3 and 5 give
  // 0x0000000300000005.
  const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
  auto [found, isNew] = _kerning.try_emplace(key, 0);
  if (isNew) found->second = stbtt_GetGlyphKernAdvance(_info.get(), a, b);
  return static_cast<float>(found->second) * Scale(size);
}

glm::vec2 Font::MeasureString(std::string_view utf8, float size) const {
  const std::u32string text = DecodeUtf8(utf8);
  float widest = 0.0f;
  float width = 0.0f;
  int lines = 1;
  char32_t previous = 0;
  for (const char32_t raw : text) {
    if (raw == U'\n') {
      widest = std::max(widest, width);
      width = 0.0f;
      // Zero means no left neighbour, so no kerning is applied across a line break.
      previous = 0;
      ++lines;
      continue;
    }
    const char32_t codePoint = Resolve(raw);
    if (previous != 0) width += GetKerning(previous, codePoint, size);
    width += GetAdvance(codePoint, size);
    previous = codePoint;
  }
  // The last line has no '\n' to close it, so it is compared here. An empty string measures 0 wide
  // and one line high.
  return {std::max(widest, width), static_cast<float>(lines) * GetLineHeight(size)};
}

// Dropping an atlas destroys its glyph records, so a pointer from GetGlyph or a reference from
// GetAtlas must not be kept across requests for other sizes.
FontAtlas& Font::AtlasFor(int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
  auto found = _atlases.find(pixelSize);
  if (found == _atlases.end()) {
    if (_atlases.size() >= MAX_ATLASES) {
      auto oldest = std::min_element(_atlases.begin(), _atlases.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
      });
      _atlases.erase(oldest);
    }
    found = _atlases.emplace(pixelSize, AtlasEntry{std::make_unique<FontAtlas>(pixelSize, _name), 0}).first;
  }
  found->second.lastUse = ++_uses;
  return *found->second.atlas;
}

const FontAtlas& Font::GetAtlas(int pixelSize) const {
  return AtlasFor(pixelSize);
}

const AtlasGlyph* Font::GetGlyph(char32_t codePoint, int pixelSize) const {
  FontAtlas& atlas = AtlasFor(pixelSize);
  if (const AtlasGlyph* known = atlas.Find(codePoint)) return known;
  const int index = Metrics(codePoint).index;
  // Uses the atlas's own size, which may have been clamped, and not the requested one.
  const float scale = Scale(static_cast<float>(atlas.GetPixelSize()));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(_info.get(), index, scale, scale, &x0, &y0, &x1, &y1);
  const glm::ivec2 size(std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
  // A space has an empty box: nothing is rasterised, but Add still records it, so the next request
  // finds it.
  if (!coverage.empty()) {
    stbtt_MakeGlyphBitmap(_info.get(), coverage.data(), size.x, size.y, size.x, scale, scale, index);
  }
  // stb_truetype's boxes run down from the baseline; ours up.
  return atlas.Add(codePoint, size, {x0, -y0}, coverage);
}

}  // namespace engine::ui
