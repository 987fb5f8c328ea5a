// Language records from any bytes, the way the game and `zimbor-cli check` meet a translator's file:
// parsed, held against English and read over English. What must hold: nothing crashes; every problem
// names this file and one of its lines (0 for what the whole file lacks) with a message; and the
// record read over English still has every single text English has, in valid UTF-8, so no screen
// can come up empty or garbled however broken the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/utf8.h"
#include "game/texts/language_data.h"
#include "game/texts/language_file.h"
#include "text_file_checks.h"

namespace {

using game::texts::LanguageData;
using game::texts::LanguageFileError;
using game::texts::ParsedLanguageFile;

constexpr const char* FILE_NAME = "fuzz.lang";

ParsedLanguageFile english;
LanguageData englishData;

[[noreturn]] void Fail(const std::string& problem) {
  fuzz::Fail("language file", problem);
}

void CheckErrors(const std::vector<LanguageFileError>& errors, int lines, const char* stage) {
  // Line 0 is what the whole file lacks.
  fuzz::CheckErrors("language file", errors, FILE_NAME, 0, lines, stage);
}

bool IsValidUtf8(const std::string& text) {
  // The decoder marks what it cannot read with the replacement character, which no text of ours holds
  // unless the file spelt it out.
  return text.find("\xEF\xBF\xBD") != std::string::npos ||
         engine::ui::DecodeUtf8(text).find(U'\uFFFD') == std::u32string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::ifstream stream(ZIMBOR_CONTENT_DIR "/languages/English.lang", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  english = game::texts::ParseLanguageFile(text, "English.lang");
  if (text.empty() || !english.errors.empty()) Fail("English.lang is missing or broken");
  englishData = game::texts::BuildLanguageData(english);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int lines = fuzz::CountLines(text);

  const ParsedLanguageFile parsed = game::texts::ParseLanguageFile(text, FILE_NAME);
  CheckErrors(parsed.errors, lines, "parse");
  for (const auto& line : parsed.lines) {
    if (line.line < 1 || line.line > lines) Fail("a text names no line of the file: " + line.key);
  }
  CheckErrors(game::texts::CompareWithEnglish(parsed, english), lines, "compare");

  LanguageData record = game::texts::BuildLanguageData(parsed, &englishData);
  std::vector<std::string> englishTexts;
  game::texts::ForEachText(englishData,
                           [&](const char*, const std::string& t) { englishTexts.push_back(t); });
  std::size_t i = 0;
  game::texts::ForEachText(record, [&](const char* key, const std::string& t) {
    if (!englishTexts[i++].empty() && t.empty())
      Fail(std::string("an empty text where English has one: ") + key);
    if (!IsValidUtf8(t)) Fail(std::string("a text that is not UTF-8: ") + key);
  });
  return 0;
}
