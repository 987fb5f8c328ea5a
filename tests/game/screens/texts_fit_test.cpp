// Every text a screen shows fits the widget it is shown in, in every language of content/languages,
// on the reference screen and on the smallest phone (360 x 640 dp) held either way, measured with the
// game's own font as the screens lay it out. A failure names the language, the key, the screen and
// the overflow in pixels of that screen.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "game/flow/level_session.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/screens_content.h"
#include "game/texts/language_data.h"
#include "game/texts/language_file.h"

namespace {

struct Screen {
  const char* name;
  glm::ivec2 pixels;
};

// The reference layout, and the smallest phone at one pixel per dp, upright and sideways.
constexpr Screen SCREENS[] = {{"reference 1920x1080", {1920, 1080}},
                              {"phone 360x640 dp upright", {360, 640}},
                              {"phone 640x360 dp sideways", {640, 360}}};
constexpr const char* LANGUAGES[] = {"English", "Polish", "Russian", "French", "German"};

// Where a text does not fit: how far it runs over, in pixels of the screen.
std::string Overflow(const engine::ui::Text& widget, const std::string& text, float pixelsPerUnit) {
  const engine::ui::Font* font = widget.GetFont();
  if (!font) return "no font";
  const engine::ui::Rect rect = widget.GetRect();
  const engine::ui::TextLayout layout =
      engine::ui::LayOutText(*font, engine::ui::DecodeUtf8(text), widget.fontSize,
                             widget.wordWrap ? rect.width : 0.0f, widget.lineSpacing);
  std::ostringstream out;
  const float wide = (layout.GetWidth() - rect.width) * pixelsPerUnit;
  const float tall = (layout.GetHeight() - rect.height) * pixelsPerUnit;
  if (wide > 0.5f) out << wide << " px too wide ";
  if (tall > 0.5f) out << tall << " px too tall (" << layout.lines.size() << " lines)";
  return out.str();
}

TEST(TextsFitTest, EveryShownTextFitsItsWidgetInEveryLanguageAndScreen) {
  std::vector<std::pair<std::string, game::texts::LanguageData>> languages;
  for (const char* name : LANGUAGES) {
    std::vector<game::texts::LanguageFileError> errors;
    std::optional<game::texts::LanguageData> data =
        game::texts::LoadLanguageData(engine::resources::Resources(), name, errors);
    ASSERT_TRUE(data) << name;
    languages.emplace_back(name, std::move(*data));
  }
  int measured = 0;
  for (const Screen& screen : SCREENS) {
    engine::platform::Application application;
    application.SetScreenSize(screen.pixels);
    game::flow::LevelSession session(engine::resources::Resources(),
                                     game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                     game::screens::AddScreens);
    session.RunFrames(1);
    const game::screens::GameStatesManager* states = game::screens::FindGameStates(session.GetScene());
    ASSERT_NE(states, nullptr);
    const engine::ui::Canvas* canvas = session.GetScene().FindFirstOfType<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Every screen, each of its pages.
    std::vector<game::screens::GameState::TextWidget> texts;
    std::vector<engine::ui::Rect> rects;
    for (game::screens::GameState* screen : states->screens) {
      for (int page = 0; page < screen->GetPagesCount(); ++page) {
        screen->ShowPage(page);
        for (const game::screens::GameState::TextWidget& shown : screen->GetTextWidgets()) {
          if (!shown.widget) {
            ADD_FAILURE() << screen->GetScreenName() << " has no widget for " << shown.key;
            continue;
          }
          texts.push_back(shown);
          rects.push_back(engine::ui::RectTransform::GetDrawnRectOf(shown.widget->GetObject()));
        }
      }
      screen->ShowPage(0);
    }
    for (const auto& [language, data] : languages) {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const game::screens::GameState::TextWidget& shown = texts[i];
        std::string text;
        game::texts::ForEachText(data, [&](std::string_view key, const std::string& value) {
          if (key == shown.key) text = value;
        });
        std::string overflow = Overflow(*shown.widget, text, canvas->GetScaleFactor());
        // And the widget itself stays on the screen.
        const engine::ui::Rect drawn = rects[i];
        const glm::vec2 size = canvas->GetSize();
        const bool offSideways = drawn.x < -0.5f || drawn.x + drawn.width > size.x + 0.5f;
        const bool offUpOrDown = drawn.y < -0.5f || drawn.y + drawn.height > size.y + 0.5f;
        if (offSideways || (offUpOrDown && !shown.scrolls)) {
          overflow += " the widget runs off the screen";
        }
        EXPECT_TRUE(overflow.empty()) << language << " " << shown.key << " on the " << screen.name << ": "
                                      << overflow << " — \"" << text << "\"";
        ++measured;
      }
    }
  }
  EXPECT_GT(measured, 0);
}

}  // namespace
