// The language file format: what a translator can break and how it is reported (file and line, the
// rest of the file still read), English showing through wherever a translation lacks or breaks a
// text, and the comparison of a translation with English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/texts/language_file.h"
#include "game/texts/zimbor_text_categories.h"

namespace game::texts {
namespace {

// Turns errors into the strings a translator would see, so a whole list can be compared at once,
// order included, and a failure prints readable text.
std::vector<std::string> ErrorTexts(const std::vector<LanguageFileError>& errors) {
  std::vector<std::string> texts;
  for (const LanguageFileError& error : errors) texts.push_back(error.ToString());
  return texts;
}

// One file holds the accepted forms together: a byte order mark, a comment, CRLF and LF endings,
// blank lines, spaces around key and value, escapes, repeated keys and numbered keys.
TEST(LanguageFile, ReadsEveryKindOfKey) {
  const ParsedLanguageFile parsed = ParseLanguageFile(
      "\xEF\xBB\xBF# a comment\r\n"
      "options.sounds = Sounds\r\n"
      "\n"
      "   misc.wardrobeIntro   =  Two\\nlines, a \\\\ and = sign  \n"
      "zimborTextCategories.move = Roll!\n"
      "zimborTextCategories.move = Tumble!\n"
      "story.5 = First line\n"
      "story.5 = Second line\n"
      "encyclopedia.1.title = Zimbor\n"
      "encyclopedia.1.description = A cube.\n",
      "English.lang");
  // Any error fails here with its full text, so a later wrong value can't be blamed on a line the
  // parser rejected.
  EXPECT_TRUE(parsed.errors.empty()) << testing::PrintToString(ErrorTexts(parsed.errors));
  const LanguageData data = BuildLanguageData(parsed);
  EXPECT_EQ(data.options.sounds, "Sounds");
  // The value begins after the first '=', so a later one is plain text. Outer spaces are trimmed,
  // `\n` becomes a line break and a doubled backslash a single one.
  EXPECT_EQ(data.misc.wardrobeIntro, "Two\nlines, a \\ and = sign");
  ASSERT_NE(data.GetZimborTexts(ZimborTextEvent::Move), nullptr);
  EXPECT_EQ(*data.GetZimborTexts(ZimborTextEvent::Move), (std::vector<std::string>{"Roll!", "Tumble!"}));
  // An event without remarks in the file still has a list, an empty one. The null on the next line
  // is kept for a value that is no event, here COUNT itself.
  EXPECT_TRUE(data.GetZimborTexts(ZimborTextEvent::FaceDown)->empty());
  EXPECT_EQ(data.GetZimborTexts(static_cast<ZimborTextEvent>(game::texts::ZimborTextEvents::COUNT)), nullptr);
  // Two lines with the same story key make one entry, joined with a line break in file order,
  // while the two "move" lines above stay separate remarks.
  ASSERT_EQ(data.story.size(), 1u);
  EXPECT_EQ(data.story[0].levelIndex, 5);
  EXPECT_EQ(data.story[0].text, "First line\nSecond line");
  ASSERT_EQ(data.encyclopedia.size(), 1u);
  EXPECT_EQ(data.encyclopedia[0].title, "Zimbor");
  EXPECT_EQ(parsed.lines[1].line, 4);
}

TEST(LanguageFile, ReportsEachBrokenLineByFileAndLineAndKeepsTheRest) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Keys are case-sensitive, and level numbers start at 1 without leading zeros. In the first
  // UTF-8 case "options.music = " takes 16 bytes and "Mu" two more, so the stray byte is number
  // 19. The next two cases are an overlong encoding and a surrogate, both forbidden in UTF-8.
  const Case cases[] = {
      {"options.sounds Sounds", "Polish.lang:2: no '=' on the line"},
      {"= Sounds", "Polish.lang:2: no key before '='"},
      {"options.sound = Sounds", "Polish.lang:2: unknown key 'options.sound'"},
      {"Options.sounds = Sounds", "Polish.lang:2: unknown key 'Options.sounds'"},
      {"story.0 = Hi", "Polish.lang:2: unknown key 'story.0'"},
      {"story.05 = Hi", "Polish.lang:2: unknown key 'story.05'"},
      {"encyclopedia.2.name = Hi", "Polish.lang:2: unknown key 'encyclopedia.2.name'"},
      {"options.music = Mu\xC5zyka", "Polish.lang:2: invalid UTF-8 at byte 19"},
      {"options.music = \xC0\xAF", "Polish.lang:2: invalid UTF-8"},
      {"options.music = \xED\xA0\x80", "Polish.lang:2: invalid UTF-8"},
      {"options.music = Music\\t", "Polish.lang:2: unknown escape '\\t'"},
      {"options.music = Music\\", "Polish.lang:2: unknown escape '\\'"},
      {"zimborTextCategories.move =", "Polish.lang:2: 'zimborTextCategories.move' has no text"},
      {"options.music =   ", "Polish.lang:2: 'options.music' has no text"},
      {"story.3 = One\\nTwo", "Polish.lang:2: a story line holds no line break"},
      {"options.credits = Again", "Polish.lang:2: duplicate key 'options.credits' (first given on line 1)"},
  };
  for (const Case& testCase : cases) {
    const std::string text =
        std::string("options.credits = Credits\n") + testCase.line + "\noptions.yes = Tak\n";
    const ParsedLanguageFile parsed = ParseLanguageFile(text, "Polish.lang");
    ASSERT_EQ(parsed.errors.size(), 1u) << testCase.line;
    // `rfind` from position 0 finds only a match at the very start, so this is a prefix test. A
    // case may leave off the end of a message, as two of the UTF-8 cases do with the byte number.
    EXPECT_EQ(parsed.errors[0].ToString().rfind(testCase.error, 0), 0u)
        << testCase.line << " gave " << parsed.errors[0].ToString();
    const LanguageData data = BuildLanguageData(parsed);
    EXPECT_EQ(data.options.credits, "Credits") << testCase.line;
    EXPECT_EQ(data.options.yes, "Tak") << testCase.line;
    // No English data was passed in, so a rejected text stays empty here.
    EXPECT_EQ(data.options.music, "") << testCase.line;
  }
}

// The highest number used sets the range: entry 3 makes 2 and 3 required in full. Entry 2 lacks
// both texts and entry 3 its description, which gives three errors. They name no line, as there is
// none to point to.
TEST(LanguageFile, EncyclopediaEntriesRunFromOneWithBothTexts) {
  const ParsedLanguageFile parsed = ParseLanguageFile(
      "encyclopedia.1.title = A\nencyclopedia.1.description = a\nencyclopedia.3.title = C\n", "German.lang");
  EXPECT_EQ(ErrorTexts(parsed.errors),
            (std::vector<std::string>{
                "German.lang: 'encyclopedia.2.title' is missing (entries are numbered 1 to 3)",
                "German.lang: 'encyclopedia.2.description' is missing (entries are numbered 1 to 3)",
                "German.lang: 'encyclopedia.3.description' is missing (entries are numbered 1 to 3)"}));
}

TEST(LanguageFile, ATranslationShowsEnglishWhereItLacksOrBreaksAText) {
  const LanguageData english = BuildLanguageData(
      ParseLanguageFile("options.sounds = Sounds\noptions.music = Music\n"
                        "zimborTextCategories.move = Roll!\nzimborTextCategories.move = Tumble!\n"
                        "zimborTextCategories.faceDown = Ouch\n"
                        "story.1 = Hello\nstory.1 = Hi\nstory.2 = Bye\n"
                        "encyclopedia.1.title = Zimbor\nencyclopedia.1.description = A cube.\n",
                        "English.lang"));
  // The music line has no '=', story 1 is left out, and entry 1 has a title only, so each kind of
  // gap is filled from English below.
  const ParsedLanguageFile french = ParseLanguageFile(
      "options.sounds = Sons\noptions.music Musique\n"
      "zimborTextCategories.move = Roule !\n"
      "story.2 = Salut\n"
      "encyclopedia.1.title = Zimbor le cube\n",
      "French.lang");
  ASSERT_EQ(french.errors.size(), 2u);  // the broken line, and the entry without its description
  // English is the optional second argument; without it the gaps would stay empty.
  const LanguageData data = BuildLanguageData(french, &english);
  EXPECT_EQ(data.options.sounds, "Sons");
  EXPECT_EQ(data.options.music, "Music");
  // A list the translation has replaces English's whole; one it lacks stays English.
  EXPECT_EQ(data.zimborTextCategories.move, (std::vector<std::string>{"Roule !"}));
  EXPECT_EQ(data.zimborTextCategories.faceDown, (std::vector<std::string>{"Ouch"}));
  ASSERT_EQ(data.story.size(), 2u);
  // Stories fall back by level: level 1 keeps both English lines joined, while level 2 takes the
  // French text.
  EXPECT_EQ(data.story[0].text, "Hello\nHi");
  EXPECT_EQ(data.story[1].text, "Salut");
  ASSERT_EQ(data.encyclopedia.size(), 1u);
  EXPECT_EQ(data.encyclopedia[0].title, "Zimbor le cube");
  EXPECT_EQ(data.encyclopedia[0].description, "A cube.");
}

TEST(LanguageFile, ComparesATranslationWithEnglish) {
  const ParsedLanguageFile english = ParseLanguageFile(
      "options.sounds = Sounds\noptions.gameVersion = Version {version}\n"
      "zimborTextCategories.move = Roll!\nzimborTextCategories.move = Tumble!\n"
      "story.1 = Hello\nstory.1 = Hi\n",
      "English.lang");
  // Key order, the place of a placeholder in its text and lines left identical to English all
  // count as no difference.
  const ParsedLanguageFile same = ParseLanguageFile(
      "story.1 = Hallo\nstory.1 = Hi\noptions.gameVersion = {version} Fassung\noptions.sounds = Töne\n"
      "zimborTextCategories.move = Roll!\nzimborTextCategories.move = Tumble!\n",
      "German.lang");
  EXPECT_TRUE(CompareWithEnglish(same, english).empty());

  const ParsedLanguageFile off = ParseLanguageFile(
      "options.gameVersion = Wersja\nzimborTextCategories.move = Tocz!\nstory.1 = Cześć\nstory.1 = Hej\n"
      "options.music = Muzyka\n",
      "Polish.lang");
  // The order is part of the check: missing keys come first, then differing line counts, keys
  // unknown to English and lost placeholders. Only the missing key has no line number. The story
  // passes, since both files give it two lines.
  EXPECT_EQ(
      ErrorTexts(CompareWithEnglish(off, english)),
      (std::vector<std::string>{
          "Polish.lang: missing key 'options.sounds' (shown in English until it is translated)",
          "Polish.lang:2: 'zimborTextCategories.move' has 1 lines, English has 2 (every language has the "
          "same number)",
          "Polish.lang:5: key 'options.music' is not in English; remove it",
          "Polish.lang:1: 'options.gameVersion' lacks the placeholder {version}"}));
}

TEST(LanguageFile, NamesEveryEventWithTooFewRemarks) {
  // Eight remarks for each event but two: "move" has two, "nearEdge" none.
  std::string text;
  // Serves only to list the keys; its own lists are empty and the callback ignores them.
  const LanguageData keys;
  ForEachZimborTextList(keys, [&](std::string_view key, ZimborTextEvent, const std::vector<std::string>&) {
    const int count = key == "zimborTextCategories.move" ? 2 : key == "zimborTextCategories.nearEdge" ? 0 : 8;
    for (int i = 0; i < count; ++i) text += std::string(key) + " = Remark " + std::to_string(i) + "\n";
  });
  // Too few remarks are no parse error; only CheckRemarkCounts reports them.
  const ParsedLanguageFile parsed = ParseLanguageFile(text, "French.lang");
  ASSERT_TRUE(parsed.errors.empty());
  const std::vector<std::string> errors = ErrorTexts(CheckRemarkCounts(parsed));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0],
            "French.lang:122: 'zimborTextCategories.move' has 2 remarks; every event needs at least 8");
  EXPECT_EQ(errors[1],
            "French.lang: 'zimborTextCategories.nearEdge' has 0 remarks; every event needs at least 8");
}

}  // namespace
}  // namespace game::texts
