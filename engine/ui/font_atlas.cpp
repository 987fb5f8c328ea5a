/*
 * Packs glyph bitmaps into a texture that grows on demand. Add asks Reserve for a free place,
 * Reserve calls Grow until the glyph fits or the size limit is reached, and Add then writes the
 * coverage into the alpha channel. The shelf fields describe just the shelf being filled; earlier
 * shelves are closed and are not returned to. GetUv turns the stored pixel places into texture
 * coordinates.
 */
#include "engine/ui/font_atlas.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::ui {

namespace {

// Transparent white, so a glyph's edge blends towards its own colour and never towards black.
std::vector<std::uint8_t> ClearPixels(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                   255);
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
  return pixels;
}

}  // namespace

FontAtlas::FontAtlas(int pixelSize, const std::string& fontName)
    : _pixelSize(pixelSize),
      _texture(std::make_shared<render::Texture>(FIRST_SIDE, FIRST_SIDE, ClearPixels(FIRST_SIDE, FIRST_SIDE),
                                                 fontName + " " + std::to_string(pixelSize) + "px")) {}

// The pointer stays valid while the atlas lives: entries are not erased, and unordered_map keeps
// them in place when it grows.
const AtlasGlyph* FontAtlas::Find(char32_t codePoint) const {
  const auto found = _glyphs.find(codePoint);
  return found == _glyphs.end() ? nullptr : &found->second;
}

// Finds room for the glyph with its padding and returns the place inside that padding. In a
// 256-wide texture, glyphs of 20 × 30 take 22 × 32 each: the first lands at (1, 1), eleven fill
// 242 pixels, and the twelfth would reach 264, so it opens a shelf at 32 and lands at (1, 33).
bool FontAtlas::Reserve(glm::ivec2 size, glm::ivec2& position) {
  const glm::ivec2 padded = size + 2 * PADDING;
  while (true) {
    const int width = _texture->GetWidth();
    const int height = _texture->GetHeight();
    if (padded.x > width) {
      if (width >= MAX_SIDE) return false;
      // Grow may double the height first, so the loop can come through here twice before the width
      // changes.
      Grow();
      continue;
    }
    if (_shelfX + padded.x > width) {
      // The next shelf starts below this one.
      _shelfTop += _shelfHeight;
      // Cleared after it was added to the top; the other way round, the new shelf would overwrite
      // the old one.
      _shelfHeight = 0;
      _shelfX = 0;
    }
    // A glyph taller than its shelf makes the whole shelf taller, so the greater height has to
    // fit.
    if (_shelfTop + std::max(_shelfHeight, padded.y) > height) {
      if (width >= MAX_SIDE && height >= MAX_SIDE) return false;
      Grow();
      continue;
    }
    position = glm::ivec2(_shelfX, _shelfTop) + PADDING;
    _shelfX += padded.x;
    _shelfHeight = std::max(_shelfHeight, padded.y);
    return true;
  }
}

// The sides double in turn: 256 × 256, 256 × 512, 512 × 512 and so on. Reserve calls this while at
// least one side is below MAX_SIDE, which keeps both within it.
void FontAtlas::Grow() {
  const int width = _texture->GetWidth();
  const int height = _texture->GetHeight();
  // Taller first: the shelves already there go on being filled to the same width.
  const int newWidth = height > width || height >= MAX_SIDE ? width * 2 : width;
  const int newHeight = newWidth == width ? height * 2 : height;
  std::vector<std::uint8_t> pixels = ClearPixels(newWidth, newHeight);
  const std::vector<std::uint8_t>& old = _texture->GetPixels();
  const auto oldRow = static_cast<std::size_t>(width) * 4;
  const auto newRow = static_cast<std::size_t>(newWidth) * 4;
  for (int row = 0; row < height; ++row) {
    // Copied row by row, since a wider texture has longer rows and one block copy would shear the
    // glyphs.
    std::memcpy(pixels.data() + static_cast<std::size_t>(row) * newRow,
                old.data() + static_cast<std::size_t>(row) * oldRow, oldRow);
  }
  _texture->SetPixels(newWidth, newHeight, std::move(pixels));
}

const AtlasGlyph* FontAtlas::Add(char32_t codePoint, glm::ivec2 size, glm::ivec2 bearing,
                                 std::span<const std::uint8_t> coverage) {
  if (const AtlasGlyph* known = Find(codePoint)) return known;
  AtlasGlyph glyph;
  glyph.bearing = bearing;
  const bool drawn = size.x > 0 && size.y > 0 &&
                     coverage.size() >= static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
  if (drawn) {
    if (!Reserve(size, glyph.position)) {
      // Nothing is stored for the letter, so a later request tries again; the flag keeps the log
      // to one message.
      if (!_reportedFull) LogError("font atlas " + _texture->name + " is full; some letters are not drawn");
      _reportedFull = true;
      return nullptr;
    }
    glyph.size = size;
    // Taken after Reserve, which may have replaced the pixels and changed the row length.
    std::vector<std::uint8_t>& pixels = _texture->EditPixels();
    const auto rowBytes = static_cast<std::size_t>(_texture->GetWidth()) * 4;
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        const std::size_t target = static_cast<std::size_t>(glyph.position.y + y) * rowBytes +
                                   static_cast<std::size_t>(glyph.position.x + x) * 4;
        pixels[target + 3] = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                                      static_cast<std::size_t>(x)];
      }
    }
    _texture->MarkChanged();
  }
  return &_glyphs.emplace(codePoint, glyph).first->second;
}

// A 20 × 30 glyph at (1, 1) in a 256 × 256 texture gives u from 1/256 to 21/256 and v from 225/256
// to 255/256. Coordinates worked out before the texture grew no longer fit it.
void FontAtlas::GetUv(const AtlasGlyph& glyph, glm::vec2& uvMin, glm::vec2& uvMax) const {
  const glm::vec2 side(_texture->GetSize());
  // Rows run from the top; v = 0 is the bottom.
  uvMin = {glyph.position.x / side.x, 1.0f - (glyph.position.y + glyph.size.y) / side.y};
  uvMax = {(glyph.position.x + glyph.size.x) / side.x, 1.0f - glyph.position.y / side.y};
}

}  // namespace engine::ui
