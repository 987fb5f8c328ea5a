// The game's own language files: each reads without a problem, gives every event of the commentary
// enough remarks and matches English key for key (lists and stories of the same length, the same
// placeholders); English fills every text; every letter is one the font's atlases cover; Zimbor's
// remarks fit a speech bubble; and each story belongs to a story level that names a speaker for every
// one of its lines; no text uses typewriter quotes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/ui/font.h"
#include "engine/ui/utf8.h"
#include "game/texts/language_file.h"

namespace game::texts {
namespace {

const std::vector<std::string> LANGUAGES = {"English", "Polish", "Russian", "French", "German"};
// Characters, not bytes: a remark is one short line in the bubble.
constexpr std::size_t MAX_REMARK_LENGTH = 60;
constexpr int MAX_STORY_LINES = 4;

ParsedLanguageFile ParseShipped(const std::string& language) {
  const engine::resources::Resources resources;
  const std::string name = language + std::string(LANGUAGE_FILE_EXTENSION);
  const std::optional<std::string> text = resources.LoadText(LANGUAGES_RESOURCE_TYPE, name);
  EXPECT_TRUE(text.has_value()) << "no file for " << language;
  return ParseLanguageFile(text.value_or(""), "content/languages/" + name);
}

bool IsGameCharacter(char32_t codePoint) {
  if (codePoint == U'\n') return true;
  for (const engine::ui::Font::CodePointRange range : engine::ui::Font::GAME_CHARACTERS)
    if (codePoint >= range.first && codePoint <= range.last) return true;
  return false;
}

TEST(ShippedLanguages, EveryFileReadsCleanlyAndMatchesEnglish) {
  const ParsedLanguageFile english = ParseShipped("English");
  for (const std::string& language : LANGUAGES) {
    const ParsedLanguageFile parsed = ParseShipped(language);
    for (const LanguageFileError& error : parsed.errors) ADD_FAILURE() << error.ToString();
    for (const LanguageFileError& error : CheckRemarkCounts(parsed)) ADD_FAILURE() << error.ToString();
    if (language == "English") continue;
    for (const LanguageFileError& error : CompareWithEnglish(parsed, english))
      ADD_FAILURE() << error.ToString();
  }
}

TEST(ShippedLanguages, EnglishFillsEveryTextAndEveryList) {
  const LanguageData data = BuildLanguageData(ParseShipped("English"));
  ForEachText(data, [](std::string_view key, const std::string& text) { EXPECT_FALSE(text.empty()) << key; });
  ForEachZimborTextList(data,
                        [](std::string_view key, ZimborTextEvent, const std::vector<std::string>& list) {
                          EXPECT_GE(list.size(), 3u) << key;
                        });
}

TEST(ShippedLanguages, EveryLetterIsInTheFontsRangesAndRemarksFitTheBubble) {
  for (const std::string& language : LANGUAGES) {
    const ParsedLanguageFile parsed = ParseShipped(language);
    for (const LanguageLine& line : parsed.lines) {
      const std::u32string codePoints = engine::ui::DecodeUtf8(line.text);
      for (const char32_t codePoint : codePoints) {
        EXPECT_TRUE(IsGameCharacter(codePoint))
            << parsed.file << ":" << line.line << ": U+" << std::hex << static_cast<unsigned>(codePoint)
            << " is in no atlas range";
      }
      // Typewriter quotes look cheap next to the game's lettering: every language uses its real ones.
      EXPECT_EQ(line.text.find_first_of("'\""), std::string::npos)
          << parsed.file << ":" << line.line << ": a straight quote or apostrophe; use ’ ‘ “ ” „ « » instead";
      if (line.key.starts_with("zimborTextCategories.")) {
        EXPECT_LE(codePoints.size(), MAX_REMARK_LENGTH)
            << parsed.file << ":" << line.line << ": remark too long for the bubble";
      }
    }
  }
}

// The speakers a level names for its story lines (its dialogZimbors), or -1 without a level file.
int CountSpeakers(int levelIndex) {
  const engine::resources::Resources resources;
  char name[16];
  std::snprintf(name, sizeof name, "%03d.level", levelIndex);
  const std::optional<std::string> text = resources.LoadText("levels", name);
  if (!text) return -1;
  std::smatch match;
  static const std::regex SPEAKERS(R"(dialogZimbors=(\S+))");
  if (!std::regex_search(*text, match, SPEAKERS)) return 0;
  const std::string list = match[1];
  return 1 + static_cast<int>(std::count(list.begin(), list.end(), ','));
}

TEST(ShippedLanguages, EachStoryBelongsToALevelThatNamesItsSpeakers) {
  const ParsedLanguageFile english = ParseShipped("English");
  const LanguageData data = BuildLanguageData(english);
  EXPECT_FALSE(data.story.empty());
  for (const LanguageData::StoryEntry& entry : data.story) {
    const int lines = 1 + static_cast<int>(std::count(entry.text.begin(), entry.text.end(), '\n'));
    EXPECT_LE(lines, MAX_STORY_LINES) << "story." << entry.levelIndex;
    EXPECT_EQ(CountSpeakers(entry.levelIndex), lines)
        << "story." << entry.levelIndex << " has " << lines << " lines; its level must name as many speakers";
  }
}

TEST(ShippedLanguages, EveryStoryLevelHasItsDialogInEveryLanguage) {
  int storyLevels = 0;
  for (int levelIndex = 1; CountSpeakers(levelIndex) >= 0; ++levelIndex) {
    ++storyLevels;
    EXPECT_GT(CountSpeakers(levelIndex), 0) << "level " << levelIndex << " names no speakers";
    for (const std::string& language : LANGUAGES) {
      EXPECT_TRUE(ParseShipped(language).CountKeys().contains("story." + std::to_string(levelIndex)))
          << language << " has no story." << levelIndex;
    }
  }
  EXPECT_GE(storyLevels, 16);
}

}  // namespace
}  // namespace game::texts
