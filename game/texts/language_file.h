// The language files translators edit: content/languages/<Language>.lang, UTF-8, one text per line.
//
//   # a comment
//   options.sounds = Sounds
//   zimborTextCategories.move = Roll, roll, roll!      (a list: the key once per remark)
//   story.5 = Where am I?                              (level 5's dialog: the key once per line)
//   encyclopedia.3.title = Crumbling floor
//   encyclopedia.3.description = It carries you once.
//
// The text is everything after the first '=', without the spaces round it; "\n" in it is a line break
// and "\\" a backslash. A broken line, an unknown key, a repeated single text, invalid UTF-8 or an
// unknown escape is an error naming the file and line; the line is skipped and the rest still counts.
// Every language but English is read over English, so what a file lacks or breaks shows in English.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.h"
#include "game/texts/language_data.h"

namespace game::texts {

inline constexpr std::string_view LANGUAGES_RESOURCE_TYPE = "languages";
inline constexpr std::string_view LANGUAGE_FILE_EXTENSION = ".lang";
inline constexpr std::string_view ENGLISH_RESOURCE_NAME = "English";

struct LanguageFileError {
  std::string file;
  // 0 for a problem of the whole file (a key it lacks).
  int line = 0;
  std::string message;

  std::string ToString() const;
};

// One well-formed line with a known key, its escapes resolved.
struct LanguageLine {
  std::string key;
  std::string text;
  int line = 0;
};

struct ParsedLanguageFile {
  std::string file;
  std::vector<LanguageLine> lines;
  std::vector<LanguageFileError> errors;

  // How many lines each key has (1 for a single text; a list's or a story's length).
  std::map<std::string, int> CountKeys() const;
};

ParsedLanguageFile ParseLanguageFile(std::string_view text, const std::string& file);

// The record of the file's lines over `base`: each single text, remark list, story and encyclopedia
// text the file has replaces the base's; the rest stays the base's.
LanguageData BuildLanguageData(const ParsedLanguageFile& parsed, const LanguageData* base = nullptr);

// What a translation lacks or has beyond English: a key missing or extra, a list or story of another
// length (a story line's speaker is set by its position), a placeholder such as {0} left out.
std::vector<LanguageFileError> CompareWithEnglish(const ParsedLanguageFile& translation,
                                                  const ParsedLanguageFile& english);

// Zimbor's remarks, so that a run seldom shows the same one twice: every event needs this many.
inline constexpr int MIN_REMARKS_PER_EVENT = 8;
// Each event with fewer remarks than that, named by its key, at its last line (0 when it has none). A
// file without a single remark (a fragment) is left to CompareWithEnglish, which names what it lacks.
std::vector<LanguageFileError> CheckRemarkCounts(const ParsedLanguageFile& file);

// The language's file from the resources ("English" → languages/English.lang), read over English;
// nothing when the language has no file. Every problem of the file goes to `errors`.
std::optional<LanguageData> LoadLanguageData(const engine::resources::Resources& resources,
                                             std::string_view name, std::vector<LanguageFileError>& errors);

}  // namespace game::texts
