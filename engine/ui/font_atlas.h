// The glyphs of one font at one pixel size, packed into a texture as they are first asked for (white,
// with the glyph's coverage as alpha). Shelves of glyphs fill the texture row by row; a full texture
// doubles (up to MAX_SIDE) with its glyphs kept where they were, so their pixel places stay valid,
// and texture coordinates are worked out from the current size when a quad is made.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine::ui {

struct AtlasGlyph {
  // Top-left corner in the texture (rows from the top) and size, in pixels; an empty size for a glyph
  // with nothing to draw (a space).
  glm::ivec2 position{0};
  glm::ivec2 size{0};
  // From the pen on the baseline to the bitmap's top-left corner, in pixels, y up.
  glm::ivec2 bearing{0};
};

class FontAtlas {
 public:
  static constexpr int FIRST_SIDE = 256;
  static constexpr int MAX_SIDE = 2048;
  // Clear pixels round every glyph, so linear filtering never picks up a neighbour.
  static constexpr int PADDING = 1;

  FontAtlas(int pixelSize, const std::string& fontName);

  int GetPixelSize() const { return _pixelSize; }
  const std::shared_ptr<render::Texture>& GetTexture() const { return _texture; }

  const AtlasGlyph* Find(char32_t codePoint) const;
  // Packs a glyph's coverage (`size.x` × `size.y` bytes, rows from the top); nullptr when the texture
  // is full at its largest (reported once).
  const AtlasGlyph* Add(char32_t codePoint, glm::ivec2 size, glm::ivec2 bearing,
                        std::span<const std::uint8_t> coverage);
  // Texture coordinates of a glyph's corners (bottom-left, top-right) at the texture's current size.
  void GetUv(const AtlasGlyph& glyph, glm::vec2& uvMin, glm::vec2& uvMax) const;

 private:
  bool Reserve(glm::ivec2 size, glm::ivec2& position);
  void Grow();

  int _pixelSize;
  std::shared_ptr<render::Texture> _texture;
  std::unordered_map<char32_t, AtlasGlyph> _glyphs;
  // The shelf being filled: its top, height and how far along it is.
  int _shelfTop = 0;
  int _shelfHeight = 0;
  int _shelfX = 0;
  bool _reportedFull = false;
};

}  // namespace engine::ui
