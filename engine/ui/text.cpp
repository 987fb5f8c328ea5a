/*
 * Turns a widget's string into glyph quads, one for each letter that has a visible bitmap. Both
 * drawing steps go through GetLayout, which lays the text out in picture pixels and reuses the
 * result until its key changes. PrepareQuads asks the font for the glyphs, and AddQuads takes the
 * atlas texture and places them, so preparing has to come first. GetPreferredSize measures on its
 * own in canvas units and leaves the kept layout alone.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_library.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {

// Returns 0 for text too small to draw; the negated comparison sends NaN there too. 40 units at
// 0.77 pixels per unit are 30.8, so 31 pixels.
int PixelSizeOf(float fontSize, const WidgetPlacement& placement) {
  const float pixels = fontSize * placement.pixelsPerUnit;
  if (!(pixels >= 0.5f)) return 0;
  return std::min(static_cast<int>(std::lround(pixels)), Font::MAX_PIXEL_SIZE);
}

}  // namespace

Font* Text::GetFont() const {
  if (font) return font.get();
  return FontLibrary::Global().Find(fontName).get();
}

glm::vec2 Text::GetPreferredSize() const {
  const Font* used = GetFont();
  if (!used || text.empty()) return glm::vec2(0.0f);
  const std::u32string codePoints = DecodeUtf8(text);
  const float width = LayOutText(*used, codePoints, fontSize, 0.0f, lineSpacing).GetWidth();
  const float wrapWidth = wordWrap ? GetRect().width : 0.0f;
  const float height = LayOutText(*used, codePoints, fontSize, wrapWidth, lineSpacing).GetHeight();
  return {width, height};
}

const TextLayout* Text::GetLayout(const WidgetPlacement& placement) {
  const Font* used = GetFont();
  const int pixelSize = PixelSizeOf(fontSize, placement);
  if (!used || pixelSize == 0 || text.empty()) return nullptr;
  LayoutKey key{text, used, pixelSize, wordWrap ? placement.rect.width : 0.0f, lineSpacing};
  // A fresh key holds a null font, which never equals the font found above, so the first call lays
  // the text out.
  if (!(key == _layoutKey)) {
    _layout = LayOutText(*used, DecodeUtf8(text), static_cast<float>(pixelSize), key.wrapWidth, lineSpacing);
    _layoutKey = std::move(key);
  }
  return &_layout;
}

void Text::PrepareQuads(const WidgetPlacement& placement) {
  const TextLayout* layout = GetLayout(placement);
  if (!layout) return;
  // GetLayout has just matched or stored the key, so its font and size are the ones the layout was
  // made with.
  const Font& used = *_layoutKey.font;
  for (const LaidOutGlyph& glyph : layout->glyphs) used.GetGlyph(glyph.codePoint, _layoutKey.pixelSize);
}

void Text::AddQuads(UiDrawList& list, const WidgetPlacement& placement) {
  const TextLayout* layout = GetLayout(placement);
  if (!layout) return;
  const Font& used = *_layoutKey.font;
  const FontAtlas& atlas = used.GetAtlas(_layoutKey.pixelSize);
  const std::shared_ptr<const render::Texture> texture = atlas.GetTexture();
  const Rect& rect = placement.rect;
  // On whole pixels only when drawn at the laid-out size; a scaled text moves smoothly instead.
  const bool snap = placement.toPicture.KeepsSize();
  const auto place = [snap](float value) { return snap ? std::round(value) : value; };

  const float height = layout->GetHeight();
  // The upper edge of the text block, with y growing upwards. For a rectangle from 100 to 150 and
  // text 30 high, Top gives 150, Middle 140 and Bottom 130.
  float top = rect.y + rect.height;
  if (verticalAlignment == VerticalAlignment::Middle) top = rect.y + (rect.height + height) * 0.5f;
  if (verticalAlignment == VerticalAlignment::Bottom) top = rect.y + height;

  UiQuad quad;
  quad.color = placement.color;
  for (std::size_t row = 0; row < layout->lines.size(); ++row) {
    const TextLine& line = layout->lines[row];
    const float baseline = place(top - layout->ascent - static_cast<float>(row) * layout->lineHeight);
    float start = rect.x;
    // A line wider than the rectangle gets a negative share here and sticks out equally on both
    // sides.
    if (horizontalAlignment == HorizontalAlignment::Center) start += (rect.width - line.width) * 0.5f;
    if (horizontalAlignment == HorizontalAlignment::Right) start += rect.width - line.width;
    for (std::size_t i = line.first; i < line.end; ++i) {
      const LaidOutGlyph& laidOut = layout->glyphs[i];
      const AtlasGlyph* glyph = used.GetGlyph(laidOut.codePoint, _layoutKey.pixelSize);
      // Skipping a glyph without a bitmap moves nothing, since every pen position is already in
      // the layout.
      if (!glyph || glyph->size.x == 0 || glyph->size.y == 0) continue;
      const float left = place(start + laidOut.x) + static_cast<float>(glyph->bearing.x);
      const float glyphTop = baseline + static_cast<float>(glyph->bearing.y);
      const glm::vec2 min(left, glyphTop - static_cast<float>(glyph->size.y));
      const glm::vec2 max(left + static_cast<float>(glyph->size.x), glyphTop);
      quad.min = placement.toPicture.Apply(min);
      quad.max = placement.toPicture.Apply(max);
      atlas.GetUv(*glyph, quad.uvMin, quad.uvMax);
      list.AddQuad(texture, quad);
    }
  }
}

}  // namespace engine::ui
