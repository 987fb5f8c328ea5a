// The game's font and its texts: every letter of the five languages is there, UTF-8 of any kind is
// decoded without harm, strings measure and wrap as they draw, letters sit on whole pixels of the
// atlas, and a missing font is reported by name and draws nothing.
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ui::DecodeUtf8;
using engine::ui::Font;
using engine::ui::FontLibrary;
using engine::ui::Text;

const std::shared_ptr<Font>& GameFont() {
  static const std::shared_ptr<Font> font = FontLibrary::Global().Find(FontLibrary::DEFAULT_FONT);
  return font;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(FontTest, TheGameFontHasEveryLetterOfItsLanguages) {
  ASSERT_NE(GameFont(), nullptr) << "DejaVuSans not in the build's content (scripts/install-deps)";
  for (const char* sample :
       {"Zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "Съешь же ещё этих мягких французских булок",
        "СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ МЯГКИХ ФРАНЦУЗСКИХ БУЛОК", "Où ça, l'été?", "Grüße",
        "«Œuvre» – „Straße“ — ‘quoted’…"}) {
    for (const char32_t letter : DecodeUtf8(sample)) {
      EXPECT_TRUE(GameFont()->HasGlyph(letter)) << sample << ": U+" << std::hex << static_cast<int>(letter);
    }
  }
  for (const Font::CodePointRange range : Font::GAME_CHARACTERS) {
    for (char32_t letter = range.first; letter <= range.last; ++letter) {
      // Soft hyphens and spaces of Latin-1 have nothing to draw but are still the font's.
      EXPECT_TRUE(GameFont()->HasGlyph(letter)) << "U+" << std::hex << static_cast<int>(letter);
    }
  }
}

TEST(Utf8Test, BrokenSequencesEachBecomeOneReplacementCharacter) {
  struct Case {
    const char* bytes;
    std::u32string expected;
  };
  const std::u32string R(1, engine::ui::REPLACEMENT_CHARACTER);
  for (const Case& c : {Case{"A\x80"
                             "B",
                             U"A" + R + U"B"},  // a stray continuation byte
                        Case{"\xC3\xA9", U"é"}, Case{"\xE2\x82\xAC", U"€"},
                        Case{"\xF0\x9F\x98\x80", U"\U0001F600"}, Case{"\xC3", R},  // cut at the end
                        Case{"\xC3"
                             "A",
                             R + U"A"},               // cut by a letter, which stays
                        Case{"\xE2\x82", R},          // a cut three-byte sequence is one error
                        Case{"\xC0\xAF", R + R},      // an overlong '/'
                        Case{"\xED\xA0\x80", R},      // a surrogate
                        Case{"\xF4\x90\x80\x80", R},  // past U+10FFFF
                        Case{"\xFF", R}}) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
  }
}

TEST(FontTest, MeasuresBrokenTextAsItsReplacementCharactersAndHonoursKerning) {
  ASSERT_NE(GameFont(), nullptr);
  const Font& font = *GameFont();
  const std::string broken =
      "Gr\xC3\xBC\xC3"
      "e\xFF\n\xE2\x82";
  const glm::vec2 measured = font.MeasureString(broken, 40.0f);
  EXPECT_EQ(measured, font.MeasureString(Encode(DecodeUtf8(broken)), 40.0f));
  EXPECT_NEAR(measured.y, 2 * font.GetLineHeight(40.0f), 1e-3f);
  EXPECT_GT(measured.x, font.MeasureString("Grüe", 40.0f).x);
  EXPECT_EQ(font.MeasureString("", 40.0f).x, 0.0f);
  // A letter the font lacks (a Chinese one) draws as the replacement character.
  EXPECT_EQ(font.Resolve(U'\u4E2D'), engine::ui::REPLACEMENT_CHARACTER);
  EXPECT_EQ(font.Resolve(U'ł'), U'ł');

  // "AV" sits tighter than its two letters' advances.
  EXPECT_LT(font.GetKerning(U'A', U'V', 40.0f), 0.0f);
  EXPECT_LT(font.MeasureString("AV", 40.0f).x, font.GetAdvance(U'A', 40.0f) + font.GetAdvance(U'V', 40.0f));
  // Metrics scale with the size.
  EXPECT_NEAR(font.MeasureString("Grüße", 80.0f).x, 2 * font.MeasureString("Grüße", 40.0f).x, 1e-2f);
  EXPECT_GT(font.GetAscent(40.0f), 0.0f);
  EXPECT_LT(font.GetDescent(40.0f), 0.0f);
}

TEST(FontTest, RejectsBytesThatAreNoFont) {
  engine::LogCapture log;
  EXPECT_EQ(Font::Load({1, 2, 3}, "Tiny"), nullptr);
  EXPECT_EQ(Font::Load(std::vector<std::uint8_t>(64, 0xAB), "Noise"), nullptr);
  EXPECT_TRUE(log.Contains("Tiny")) << log.Text();
  EXPECT_TRUE(log.Contains("Noise")) << log.Text();
}

// Texts on a 1:1 canvas, so canvas units are pixels.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(GameFont(), nullptr); }

  Text& AddText(const std::string& content, glm::vec2 size, float fontSize = 20.0f) {
    Text& text = ui.AddRect(canvas.GetObject(), "text", {0, 0}, {0, 0}, {10, 10}, glm::vec2(10) + size)
                     .AddBehaviour<Text>();
    text.text = content;
    text.fontSize = fontSize;
    return text;
  }
  engine::ui::UiDrawList Build() { return engine::ui::BuildUiDrawList(ui.scene, {800, 400}); }

  ui_test::UiScene ui;
  engine::ui::Canvas& canvas = ui.AddCanvas({800, 400}, {800, 400});
};

TEST_F(TextTest, WrapsBetweenWordsWithinTheWidthAndKeepsEveryWord) {
  const std::string sentence = "Съешь же ещё этих мягких французских булок";
  const std::u32string letters = DecodeUtf8(sentence);
  const float width = 150.0f;
  const engine::ui::TextLayout layout = engine::ui::LayOutText(*GameFont(), letters, 20.0f, width);
  ASSERT_GT(layout.lines.size(), 1u);
  std::u32string joined;
  for (const engine::ui::TextLine& line : layout.lines) {
    EXPECT_LE(line.width, width);
    if (!joined.empty()) joined += U' ';
    for (std::size_t i = line.first; i < line.end; ++i) joined += layout.glyphs[i].codePoint;
  }
  EXPECT_EQ(joined, letters);

  // A word longer than the width breaks between letters rather than running on.
  const engine::ui::TextLayout narrow = engine::ui::LayOutText(*GameFont(), U"французских", 20.0f, 40.0f);
  EXPECT_GT(narrow.lines.size(), 2u);
  for (const engine::ui::TextLine& line : narrow.lines) EXPECT_LE(line.width, 40.0f);

  // The preferred size: the unwrapped width, the wrapped height.
  Text& text = AddText(sentence, {width, 300});
  const glm::vec2 preferred = text.GetPreferredSize();
  EXPECT_NEAR(preferred.x, GameFont()->MeasureString(sentence, 20.0f).x, 0.5f);
  EXPECT_NEAR(preferred.y, layout.GetHeight(), 1e-3f);
  text.wordWrap = false;
  EXPECT_NEAR(text.GetPreferredSize().y, GameFont()->GetLineHeight(20.0f), 1e-3f);
}

TEST_F(TextTest, LettersAreDrawnOnWholePixelsAtTheAtlasSizeAndAlignedInTheRectangle) {
  Text& text = AddText("Zażółć gęślą jaźń", {400, 100});
  text.color = {0.2f, 0.4f, 0.6f, 1.0f};
  for (const auto alignment : {engine::ui::HorizontalAlignment::Left, engine::ui::HorizontalAlignment::Center,
                               engine::ui::HorizontalAlignment::Right}) {
    text.horizontalAlignment = alignment;
    const engine::ui::UiDrawList list = Build();
    ASSERT_EQ(list.GetDrawCallCount(), 1);
    const engine::ui::UiBatch& batch = list.batches[0];
    EXPECT_EQ(batch.quads.size(), 15u);  // one per letter, none for the spaces
    const glm::vec2 atlas(batch.texture->GetSize());
    float left = 1e9f, right = -1e9f;
    for (const engine::ui::UiQuad& quad : batch.quads) {
      EXPECT_EQ(quad.min, glm::round(quad.min));
      EXPECT_NEAR((quad.max.x - quad.min.x) / atlas.x, quad.uvMax.x - quad.uvMin.x, 1e-5f);
      EXPECT_NEAR((quad.max.y - quad.min.y) / atlas.y, quad.uvMax.y - quad.uvMin.y, 1e-5f);
      EXPECT_EQ(quad.color, text.color);
      left = std::min(left, quad.min.x);
      right = std::max(right, quad.max.x);
    }
    const float expected = alignment == engine::ui::HorizontalAlignment::Left ? left - 10.0f
                           : alignment == engine::ui::HorizontalAlignment::Center
                               ? (left + right) / 2 - 210.0f
                               : right - 410.0f;
    EXPECT_NEAR(expected, 0.0f, 3.0f) << static_cast<int>(alignment);
  }
  // Two lines stacked from the top: the second baseline one line height lower.
  text.text = "Grüße\nGrüße";
  text.verticalAlignment = engine::ui::VerticalAlignment::Top;
  const engine::ui::UiDrawList list = Build();
  const auto& quads = list.batches.at(0).quads;
  ASSERT_EQ(quads.size(), 10u);
  EXPECT_NEAR(quads[0].max.y - quads[5].max.y, std::round(GameFont()->GetLineHeight(20.0f)), 1.0f);
  EXPECT_LE(quads[0].max.y, 110.0f);
  EXPECT_GT(quads[0].max.y, 110.0f - GameFont()->GetAscent(20.0f) - 1.0f);
}

TEST_F(TextTest, AMissingFontIsReportedByNameAndDrawsNothing) {
  engine::LogCapture log;
  Text& text = AddText("Où ça, l'été?", {400, 100});
  text.fontName = "NoSuchFont";
  EXPECT_EQ(text.GetFont(), nullptr);
  EXPECT_TRUE(Build().IsEmpty());
  EXPECT_EQ(text.GetPreferredSize(), glm::vec2(0.0f));
  EXPECT_TRUE(log.Contains("NoSuchFont")) << log.Text();
  // Reported once, not every frame.
  const std::size_t reported = log.Text().size();
  Build();
  EXPECT_EQ(log.Text().size(), reported);
}

}  // namespace
