// The text entry takes what is typed only while it has the keyboard, keeps to its frame and its length
// however much comes in at once, leaves out what the font cannot draw and what is no text, edits at its
// caret, and takes a phone field's whole text as its own.
#include "engine/ui/text_entry.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using Kind = engine::input::TextEvent::Kind;

class TextEntryTest : public ::testing::Test {
 protected:
  engine::input::Input input;
  ui_test::UiScene ui;
  engine::ui::Canvas& canvas = ui.AddCanvas({1080, 1920});
  engine::ui::Text& text =
      ui.AddRect(canvas.GetObject(), "entry", {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, -50}, {300, 50})
          .AddBehaviour<engine::ui::Text>();
  engine::ui::Image& caret = ui.AddImage(text.GetObject(), "caret", {0, 0}, {0, 0});
  engine::ui::TextEntry& entry = text.GetObject().AddBehaviour<engine::ui::TextEntry>();
  bool keyboardShown = false;
  std::string fieldText;

  TextEntryTest() {
    text.fontSize = 60.0f;
    text.horizontalAlignment = engine::ui::HorizontalAlignment::Left;
    entry.text = &text;
    entry.caret = &caret;
    entry.maxLength = 24;
    input.textInputHook = [this](bool active, const std::string& shown) {
      keyboardShown = active;
      fieldText = shown;
    };
  }

  // The entry lets go of the keyboard as the scene goes, after the fields the hook writes.
  ~TextEntryTest() override { input.textInputHook = nullptr; }

  void Frame() {
    input.BeginFrame();
    entry.Update();
  }

  float Width(const std::string& shown) {
    return engine::ui::LayOutText(*text.GetFont(), engine::ui::DecodeUtf8(shown), text.fontSize, 0.0f)
        .GetWidth();
  }
};

TEST_F(TextEntryTest, TypesOnlyWhileItHasTheKeyboard) {
  input.TypeText("lost");
  Frame();
  EXPECT_EQ(entry.GetText(), "");
  entry.Focus();
  EXPECT_TRUE(keyboardShown);
  input.TypeText("free ");
  input.TypeText("route");
  Frame();
  EXPECT_EQ(entry.GetText(), "free route");
  EXPECT_EQ(text.text, "free route");
  entry.Blur();
  EXPECT_FALSE(keyboardShown);
  input.TypeText("!");
  Frame();
  EXPECT_EQ(entry.GetText(), "free route");
}

TEST_F(TextEntryTest, NeverGrowsPastItsFrameOrItsLength) {
  entry.Focus();
  // Ten thousand letters in one paste: the entry keeps what fits and the game goes on.
  input.TypeText(std::string(10000, 'W'));
  Frame();
  EXPECT_LE(Width(entry.GetText()), text.GetRect().width);
  EXPECT_FALSE(entry.GetText().empty());
  EXPECT_LT(entry.GetText().size(), 24u + 1);
  // Narrow letters stop at the length instead.
  entry.SetText("");
  input.TypeText(std::string(10000, 'i'));
  Frame();
  EXPECT_EQ(entry.GetText(), std::string(24, 'i'));
}

TEST_F(TextEntryTest, LeavesOutControlCharactersAndWhatTheFontCannotDraw) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"free\nroute", "freeroute"},
      {"a\tb\x7f"
       "c\x1b",
       "abc"},
      {"dress\xF0\x9F\x98\x80"
       "box",
       "dressbox"},  // an emoji
      {"\xE2\x80\xAE"
       "evil",
       "evil"},                                          // a right-to-left override, a format character
      {"\xC3\xA9t\xC3\xA9 \xD0\xB4\xD0\xB0", "été да"},  // letters of the game's languages stay
      {"\xFF\xFE"
       "ok",
       "ok"},  // broken bytes
  };
  entry.Focus();
  for (const Case& c : cases) {
    entry.SetText("");
    input.TypeText(c.typed);
    Frame();
    EXPECT_EQ(entry.GetText(), c.kept) << c.typed;
  }
}

TEST_F(TextEntryTest, EditsAtItsCaret) {
  entry.Focus();
  input.TypeText("fre route");
  for (int i = 0; i < 6; ++i) input.PressTextKey(Kind::CaretLeft);
  input.TypeText("e");
  input.PressTextKey(Kind::CaretEnd);
  input.PressTextKey(Kind::Backspace);
  input.PressTextKey(Kind::CaretHome);
  input.PressTextKey(Kind::Delete);
  Frame();
  EXPECT_EQ(entry.GetText(), "ree rout");
  EXPECT_EQ(entry.GetCaret(), 0);
  // Backspace at the start and the caret past the end do nothing.
  input.PressTextKey(Kind::Backspace);
  for (int i = 0; i < 20; ++i) input.PressTextKey(Kind::CaretRight);
  Frame();
  EXPECT_EQ(entry.GetText(), "ree rout");
  EXPECT_EQ(entry.GetCaret(), 8);
}

TEST_F(TextEntryTest, TakesTheFieldsWholeTextAndTellsTheFieldWhatItKept) {
  entry.Focus();
  input.ReplaceText("dressbox");
  Frame();
  EXPECT_EQ(entry.GetText(), "dressbox");
  // The phone's field ran past what the entry takes: it is told what the entry kept.
  input.ReplaceText(std::string(100, 'i'));
  Frame();
  EXPECT_EQ(entry.GetText(), std::string(24, 'i'));
  EXPECT_EQ(fieldText, std::string(24, 'i'));
}

}  // namespace

// A server address runs longer than its frame: the entry keeps every letter and slides the text along so
// the caret stays in sight at either end; a password keeps its letters and shows stars, and the platform
// is told which kind of entry asks for its keyboard.
TEST_F(TextEntryTest, ALongEntrySlidesAlongAndAPasswordShowsStars) {
  entry.maxLength = 256;
  entry.scrollsWhenFull = true;
  entry.inputKind = engine::input::TextInputKind::Address;
  entry.Focus();
  EXPECT_EQ(input.GetTextInputKind(), engine::input::TextInputKind::Address);
  const std::string address = "https://cloud.example.org/remote.php/dav/files/alice/";
  input.TypeText(address);
  Frame();
  EXPECT_EQ(entry.GetText(), address);
  EXPECT_GT(entry.GetFirstShown(), 0);
  EXPECT_LE(Width(text.text), text.GetRect().width);
  EXPECT_EQ(text.text.back(), '/') << "the end, where the caret is, shows";
  input.PressTextKey(Kind::CaretHome);
  Frame();
  EXPECT_EQ(entry.GetFirstShown(), 0);
  EXPECT_EQ(text.text.rfind("https://", 0), 0u) << text.text;
  EXPECT_LE(Width(text.text), text.GetRect().width);
  // Deleting at the end brings the front back once the rest fits.
  input.PressTextKey(Kind::CaretEnd);
  for (int i = 0; i < 40; ++i) input.PressTextKey(Kind::Backspace);
  Frame();
  EXPECT_EQ(entry.GetFirstShown(), 0);
  EXPECT_EQ(text.text, address.substr(0, address.size() - 40));

  entry.Blur();
  entry.inputKind = engine::input::TextInputKind::Password;
  entry.SetText("");
  entry.Focus();
  EXPECT_EQ(input.GetTextInputKind(), engine::input::TextInputKind::Password);
  input.TypeText("s3cr\xC4\x99t");
  Frame();
  EXPECT_EQ(entry.GetText(), "s3cr\xC4\x99t");
  EXPECT_EQ(text.text, "******");
}
