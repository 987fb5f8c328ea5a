// A TrueType font read with stb_truetype: which letters it has, its metrics at any size (ascent,
// descent, line height, advances, kerning), measuring a UTF-8 string, and its glyphs rasterised into
// atlases, one shared by every text of the same whole pixel size. Sizes are em sizes, in whatever unit
// the caller works in (canvas units for layout, pixels for the atlases).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/font_atlas.h"

struct stbtt_fontinfo;

namespace engine::ui {

class Font {
 public:
  struct CodePointRange {
    char32_t first;
    char32_t last;
  };
  // The letters the game's texts are written in: Basic Latin, Latin-1 (French and German accents, ß,
  // «»), Latin Extended-A (Polish), Cyrillic, and the dashes, quotes and ellipsis of typeset text.
  static constexpr std::array<CodePointRange, 7> GAME_CHARACTERS = {{{0x20, 0x7E},
                                                                     {0xA0, 0xFF},
                                                                     {0x100, 0x17F},
                                                                     {0x400, 0x45F},
                                                                     {0x2013, 0x2014},
                                                                     {0x2018, 0x201E},
                                                                     {0x2026, 0x2026}}};
  // Atlases are made for 1 to this many pixels per em.
  static constexpr int MAX_PIXEL_SIZE = 512;
  // Atlases kept at once; the one unused for longest goes when another size is asked for.
  static constexpr std::size_t MAX_ATLASES = 12;

  // The font in a TrueType file's bytes; nullptr, with an error naming it, when they are not a font.
  static std::shared_ptr<Font> Load(std::vector<std::uint8_t> bytes, std::string name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& GetName() const { return _name; }
  bool HasGlyph(char32_t codePoint) const;
  // The letter drawn for a code point: itself, or U+FFFD (else '?') when the font lacks it. Line
  // breaks, spaces and tabs stay themselves.
  char32_t Resolve(char32_t codePoint) const;

  // Above the baseline; below it (negative); from one baseline to the next.
  float GetAscent(float size) const;
  float GetDescent(float size) const;
  float GetLineHeight(float size) const;
  float GetAdvance(char32_t codePoint, float size) const;
  // The pair's spacing correction, added to the left letter's advance.
  float GetKerning(char32_t left, char32_t right, float size) const;
  // The widest line and the lines' total height ('\n' starts a line); undecodable bytes count as U+FFFD.
  glm::vec2 MeasureString(std::string_view utf8, float size) const;

  // The glyph in the atlas of `pixelSize` (clamped to 1..MAX_PIXEL_SIZE), rasterised on first use;
  // nullptr when the atlas is full.
  const AtlasGlyph* GetGlyph(char32_t codePoint, int pixelSize) const;
  const FontAtlas& GetAtlas(int pixelSize) const;
  std::size_t GetAtlasCount() const { return _atlases.size(); }

 private:
  struct GlyphMetrics {
    int index = 0;
    int advance = 0;  // font units
  };
  Font(std::vector<std::uint8_t> bytes, std::string name);
  const GlyphMetrics& Metrics(char32_t codePoint) const;
  float Scale(float size) const;
  FontAtlas& AtlasFor(int pixelSize) const;

  std::vector<std::uint8_t> _bytes;
  std::string _name;
  std::unique_ptr<stbtt_fontinfo> _info;
  int _ascent = 0;
  int _descent = 0;
  int _lineGap = 0;
  // Caches: what stb_truetype would otherwise look up in the font's tables again for every letter.
  mutable std::unordered_map<char32_t, GlyphMetrics> _metrics;
  mutable std::unordered_map<std::uint64_t, int> _kerning;
  struct AtlasEntry {
    std::unique_ptr<FontAtlas> atlas;
    std::uint64_t lastUse = 0;
  };
  mutable std::map<int, AtlasEntry> _atlases;
  mutable std::uint64_t _uses = 0;
};

}  // namespace engine::ui
