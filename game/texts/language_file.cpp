/*
 * Turns a language file into a LanguageData record in two steps: ParseLanguageFile checks the text
 * line by line and keeps the good lines, then BuildLanguageData lays them over a base record. Both
 * sort keys through ClassifyKey, whose fixed names come from the same visitors that fill the
 * record, so a name accepted there has a field to go to. A bad line adds an error and is left out
 * while parsing goes on. LoadLanguageData joins the steps with English as the base, and the two
 * checking functions need only parsed lines.
 */
#include "game/texts/language_file.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace game::texts {
namespace {

// List and StoryLine keys may repeat, each line adding one remark or dialog line; a key of the
// other kinds is accepted once per file.
enum class KeyKind { Text, List, StoryLine, EncyclopediaTitle, EncyclopediaDescription };

struct KeyInfo {
  KeyKind kind = KeyKind::Text;
  // The story's level index or the encyclopedia entry's number (from 1).
  int index = 0;
};

constexpr std::string_view STORY_PREFIX = "story.";
constexpr std::string_view ENCYCLOPEDIA_PREFIX = "encyclopedia.";
constexpr std::string_view TITLE_SUFFIX = ".title";
constexpr std::string_view DESCRIPTION_SUFFIX = ".description";
// The highest number a key may carry: encyclopedia.9999.title is accepted,
// encyclopedia.10000.title is an unknown key. The encyclopedia list grows to the highest number
// given, so raising this also raises how long one line can make it.
constexpr int MAX_INDEX = 9999;

// Built once, on the first call, by visiting an empty record for its names alone. The set holds
// views, which stay valid after that record is gone because the visitor passes string literals.
const std::set<std::string_view>& TextKeys() {
  static const std::set<std::string_view> keys = [] {
    std::set<std::string_view> names;
    const LanguageData data;
    ForEachText(data, [&](std::string_view key, const std::string&) { names.insert(key); });
    return names;
  }();
  return keys;
}

const std::set<std::string_view>& ListKeys() {
  static const std::set<std::string_view> keys = [] {
    std::set<std::string_view> names;
    const LanguageData data;
    ForEachZimborTextList(data,
                          [&](std::string_view key, ZimborTextEvent, const auto&) { names.insert(key); });
    return names;
  }();
  return keys;
}

// A level or entry number: digits only, no leading zero, 1 to MAX_INDEX.
std::optional<int> ParseIndex(std::string_view digits) {
  // With leading zeros allowed, story.7 and story.07 would mean the same level but be counted as
  // two different keys.
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number too large for int comes back as an error, and comparing the end catches leftovers: in
  // "12a" the reading stops at the a, short of the end.
  if (error != std::errc() || end != digits.data() + digits.size() || value > MAX_INDEX) return std::nullopt;
  return value;
}

// Tries the fixed names first and the numbered forms after them; nullopt means the key is unknown.
// For encyclopedia.3.title the prefix is cut to leave "3.title", the suffix picks the kind and is
// cut too, and "3" becomes the index.
std::optional<KeyInfo> ClassifyKey(std::string_view key) {
  if (TextKeys().contains(key)) return KeyInfo{KeyKind::Text, 0};
  if (ListKeys().contains(key)) return KeyInfo{KeyKind::List, 0};
  if (key.starts_with(STORY_PREFIX)) {
    if (const std::optional<int> index = ParseIndex(key.substr(STORY_PREFIX.size())))
      return KeyInfo{KeyKind::StoryLine, *index};
    return std::nullopt;
  }
  if (key.starts_with(ENCYCLOPEDIA_PREFIX)) {
    std::string_view rest = key.substr(ENCYCLOPEDIA_PREFIX.size());
    KeyKind kind;
    if (rest.ends_with(TITLE_SUFFIX)) {
      kind = KeyKind::EncyclopediaTitle;
      rest.remove_suffix(TITLE_SUFFIX.size());
    } else if (rest.ends_with(DESCRIPTION_SUFFIX)) {
      kind = KeyKind::EncyclopediaDescription;
      rest.remove_suffix(DESCRIPTION_SUFFIX.size());
    } else {
      return std::nullopt;
    }
    if (const std::optional<int> index = ParseIndex(rest)) return KeyInfo{kind, *index};
  }
  return std::nullopt;
}

// Strips spaces and tabs only, so a carriage return has to be removed by the caller. The result is
// a view into the caller's text, not a copy.
std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Where the first byte that is no part of well-formed UTF-8 stands, or npos.
std::size_t FindInvalidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t codePoint = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    // The lead byte's high bits give the sequence length and its low bits the first part of the
    // code point. For C3 A9 the length is 2 and the start value 3; the next byte adds its six
    // bits, giving (3 << 6) | 0x29 = 0xE9.
    if ((byte & 0xE0) == 0xC0) {
      length = 2;
      codePoint = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      codePoint = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      codePoint = byte & 0x07;
    } else {
      // A continuation byte with no lead byte before it, or a byte from F8 up, cannot start a
      // character.
      return i;
    }
    // The sequence is cut off by the end of the text; this check also keeps the loop below from
    // reading past it.
    if (i + length > text.size()) return i;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The smallest code point that needs each length, indexed by the length. It refuses overlong
    // forms: C0 80 decodes to 0, which is below 0x80 and belongs in one byte. Surrogates and
    // values above 10FFFF are no valid characters either.
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < SMALLEST[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return i;
    i += length;
  }
  return std::string_view::npos;
}

// "\n" and "\\" resolved; false with the message at any other backslash.
bool Unescape(std::string_view text, std::string& out, std::string& message) {
  // After a failure this holds only the text before the bad escape, so the caller must not use it.
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash at the very end has no next character; the zero stands for that and leads to the
    // error, whose message then shows the backslash alone.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (next == 'n') {
      out += '\n';
    } else if (next == '\\') {
      out += '\\';
    } else {
      message = "unknown escape '\\" + std::string(next ? std::string(1, next) : std::string()) +
                "': write \\n for a line break or \\\\ for a backslash";
      return false;
    }
    // Steps over the escape's second character, so it is not read again: two backslashes followed
    // by n give a backslash and the letter n, not a line break.
    ++i;
  }
  return true;
}

// The {name} placeholders of a text.
std::set<std::string> Placeholders(std::string_view text) {
  std::set<std::string> found;
  // The search resumes just after each opening brace, not after the closing one, so "{a{b}" yields
  // both "{a{b}" and "{b}". The braces are kept as part of each name.
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    // With no closing brace after this one, no later opening brace can have one either.
    if (close == std::string_view::npos) break;
    found.emplace(text.substr(open, close - open + 1));
  }
  return found;
}

}  // namespace

std::string LanguageFileError::ToString() const {
  if (line <= 0) return file + ": " + message;
  return file + ":" + std::to_string(line) + ": " + message;
}

// A remark list given on three lines counts 3, while a single text counts 1, since the parser
// drops its duplicates.
std::map<std::string, int> ParsedLanguageFile::CountKeys() const {
  std::map<std::string, int> counts;
  for (const LanguageLine& line : lines) ++counts[line.key];
  return counts;
}

ParsedLanguageFile ParseLanguageFile(std::string_view text, const std::string& file) {
  ParsedLanguageFile parsed;
  parsed.file = file;
  // The byte order mark is valid UTF-8 and not a space, so if left in it would become part of the
  // first line and spoil its key or its comment sign.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const auto fail = [&](int line, std::string message) {
    parsed.errors.push_back({file, line, std::move(message)});
  };
  // Where each single text (and encyclopedia text) was first given.
  std::map<std::string, int, std::less<>> firstLine;
  // Per entry number, whether its title (first) and its description (second) were accepted. The
  // map is ordered, so its last key is the highest entry.
  std::map<int, std::pair<bool, bool>> encyclopediaParts;

  int lineNumber = 0;
  std::size_t start = 0;
  // Uses <= so that a last line without a line break is still read: at the end of the text, start
  // becomes size + 1 and the loop stops. A text ending in a line break gives one more, empty line,
  // which is skipped as blank.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Lets files with Windows line ends through; otherwise the carriage return would end up in the
    // text.
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    // Checked on the untrimmed line so that the byte position counts from the line's start, and
    // before comments are skipped, so they must be valid UTF-8 too.
    if (const std::size_t bad = FindInvalidUtf8(raw); bad != std::string_view::npos) {
      fail(lineNumber,
           "invalid UTF-8 at byte " + std::to_string(bad + 1) + " of the line; save the file as UTF-8");
      continue;
    }
    const std::string_view content = Trim(raw);
    // A # starts a comment only as the first character of the trimmed line; further on it is part
    // of the text.
    if (content.empty() || content.front() == '#') continue;
    // Splits at the first equals sign, so the text itself may contain more of them.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
      fail(lineNumber, "no '=' on the line: write key = text, or start a comment with #");
      continue;
    }
    const std::string key(Trim(content.substr(0, equals)));
    if (key.empty()) {
      fail(lineNumber, "no key before '='");
      continue;
    }
    const std::optional<KeyInfo> info = ClassifyKey(key);
    if (!info) {
      fail(lineNumber, "unknown key '" + key + "'");
      continue;
    }
    std::string value;
    std::string message;
    // Trimming comes before unescaping, so spaces around the text are lost but a line break
    // written as an escape at either end stays.
    if (!Unescape(Trim(content.substr(equals + 1)), value, message)) {
      fail(lineNumber, message);
      continue;
    }
    const bool repeatable = info->kind == KeyKind::List || info->kind == KeyKind::StoryLine;
    // An empty text would leave its label or panel blank; English shows in its place instead.
    if (value.empty()) {
      fail(lineNumber, "'" + key + "' has no text; remove the line or write the text");
      continue;
    }
    // BuildLanguageData joins story lines with line breaks, one dialog line each. A break inside
    // one would make two dialog lines that CountKeys sees as one.
    if (info->kind == KeyKind::StoryLine && value.find('\n') != std::string::npos) {
      fail(lineNumber, "a story line holds no line break; give each dialog line its own '" + key + "' line");
      continue;
    }
    if (!repeatable) {
      // For a repeated key, emplace leaves the first line's number in place for the message, and
      // the first text is the one kept.
      const auto [it, isFirst] = firstLine.emplace(key, lineNumber);
      if (!isFirst) {
        fail(lineNumber,
             "duplicate key '" + key + "' (first given on line " + std::to_string(it->second) + ")");
        continue;
      }
    }
    // Marked only once the line has passed every check, so a title refused above can also be
    // reported as missing below.
    if (info->kind == KeyKind::EncyclopediaTitle) encyclopediaParts[info->index].first = true;
    if (info->kind == KeyKind::EncyclopediaDescription) encyclopediaParts[info->index].second = true;
    parsed.lines.push_back({key, std::move(value), lineNumber});
  }

  // The encyclopedia is a list by position: entries 1 to the last, each with both texts.
  const int lastEntry = encyclopediaParts.empty() ? 0 : encyclopediaParts.rbegin()->first;
  // The lookup adds an entry with both flags false for a number never seen. With entries 1 and 3
  // only, number 2 therefore gets two errors, one for each text.
  for (int index = 1; index <= lastEntry; ++index) {
    const auto [hasTitle, hasDescription] = encyclopediaParts[index];
    const std::string name = std::string(ENCYCLOPEDIA_PREFIX) + std::to_string(index);
    if (!hasTitle)
      fail(0,
           "'" + name + ".title' is missing (entries are numbered 1 to " + std::to_string(lastEntry) + ")");
    if (!hasDescription)
      fail(0, "'" + name + ".description' is missing (entries are numbered 1 to " +
                  std::to_string(lastEntry) + ")");
  }
  return parsed;
}

LanguageData BuildLanguageData(const ParsedLanguageFile& parsed, const LanguageData* base) {
  // Starting from a copy of the base means that whatever the file lacks keeps the base's text;
  // without a base it stays empty.
  LanguageData data = base ? *base : LanguageData();
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, std::vector<std::string>, std::less<>> lists;
  std::map<int, std::vector<std::string>> storyLines;
  std::map<int, LanguageData::EncyclopediaEntry> entries;
  // Remembers which texts the file really gave, so that an entry with only a title does not blank
  // out the base's description.
  std::map<int, std::pair<bool, bool>> entryParts;
  for (const LanguageLine& line : parsed.lines) {
    const std::optional<KeyInfo> info = ClassifyKey(line.key);
    // Lines from ParseLanguageFile have already passed ClassifyKey, so this only skips keys in a
    // record filled some other way.
    if (!info) continue;
    switch (info->kind) {
      case KeyKind::Text:
        texts.emplace(line.key, line.text);
        break;
      case KeyKind::List:
        lists[line.key].push_back(line.text);
        break;
      case KeyKind::StoryLine:
        storyLines[info->index].push_back(line.text);
        break;
      case KeyKind::EncyclopediaTitle:
        entries[info->index].title = line.text;
        entryParts[info->index].first = true;
        break;
      case KeyKind::EncyclopediaDescription:
        entries[info->index].description = line.text;
        entryParts[info->index].second = true;
        break;
    }
  }

  ForEachText(data, [&](std::string_view key, std::string& text) {
    if (const auto it = texts.find(key); it != texts.end()) text = it->second;
  });
  ForEachZimborTextList(data, [&](std::string_view key, ZimborTextEvent, std::vector<std::string>& list) {
    // The file's list replaces the base's whole list; remarks of the two are not mixed.
    if (const auto it = lists.find(key); it != lists.end()) list = it->second;
  });
  for (const auto& [levelIndex, lines] : storyLines) {
    std::string text;
    for (const std::string& line : lines) {
      // The break goes between lines, not after the last: "A" and "B" become "A\nB".
      if (!text.empty()) text += '\n';
      text += line;
    }
    // A copy: the web build's compiler does not let a lambda capture a structured binding.
    const int32_t storyLevel = levelIndex;
    const auto existing = std::find_if(data.story.begin(), data.story.end(),
                                       [&](const auto& entry) { return entry.levelIndex == storyLevel; });
    // Overwriting the base's dialog for this level, rather than adding a second one, keeps each
    // level index at most once in the story.
    if (existing != data.story.end()) {
      existing->text = std::move(text);
    } else {
      data.story.push_back({levelIndex, std::move(text)});
    }
  }
  for (const auto& [index, entry] : entries) {
    const auto position = static_cast<std::size_t>(index - 1);
    // Entry 5 over a base of three entries needs position 4, so the list grows to five. Entry 4 is
    // then blank unless the file gave it, which the ascending order of the map has already seen
    // to.
    if (data.encyclopedia.size() <= position) data.encyclopedia.resize(position + 1);
    if (entryParts[index].first) data.encyclopedia[position].title = entry.title;
    if (entryParts[index].second) data.encyclopedia[position].description = entry.description;
  }
  return data;
}

std::vector<LanguageFileError> CompareWithEnglish(const ParsedLanguageFile& translation,
                                                  const ParsedLanguageFile& english) {
  std::vector<LanguageFileError> errors;
  const std::map<std::string, int> ours = translation.CountKeys();
  const std::map<std::string, int> theirs = english.CountKeys();
  // The first line that has the key, or 0 when the translation lacks it, which makes the error one
  // about the whole file.
  const auto lineOf = [&](const std::string& key) {
    for (const LanguageLine& line : translation.lines)
      if (line.key == key) return line.line;
    return 0;
  };
  for (const auto& [key, count] : theirs) {
    const auto it = ours.find(key);
    if (it == ours.end()) {
      errors.push_back(
          {translation.file, 0, "missing key '" + key + "' (shown in English until it is translated)"});
    } else if (it->second != count) {
      errors.push_back({translation.file, lineOf(key),
                        "'" + key + "' has " + std::to_string(it->second) + " lines, English has " +
                            std::to_string(count) + " (every language has the same number)"});
    }
  }
  for (const auto& [key, count] : ours) {
    if (!theirs.contains(key))
      errors.push_back({translation.file, lineOf(key), "key '" + key + "' is not in English; remove it"});
  }

  // Placeholders are gathered per key over all its lines and looked for in the translation's lines
  // joined together, so a translated list may use them in a different order.
  std::map<std::string, std::set<std::string>> englishPlaceholders;
  for (const LanguageLine& line : english.lines) {
    for (const std::string& placeholder : Placeholders(line.text))
      englishPlaceholders[line.key].insert(placeholder);
  }
  std::map<std::string, std::string> translatedTexts;
  for (const LanguageLine& line : translation.lines) translatedTexts[line.key] += line.text + '\n';
  for (const auto& [key, placeholders] : englishPlaceholders) {
    const auto it = translatedTexts.find(key);
    // A key the translation lacks was reported above, so its placeholders are not reported again.
    if (it == translatedTexts.end()) continue;
    for (const std::string& placeholder : placeholders) {
      if (it->second.find(placeholder) == std::string::npos)
        errors.push_back(
            {translation.file, lineOf(key), "'" + key + "' lacks the placeholder " + placeholder});
    }
  }
  return errors;
}

std::vector<LanguageFileError> CheckRemarkCounts(const ParsedLanguageFile& file) {
  std::vector<LanguageFileError> errors;
  const std::map<std::string, int> counts = file.CountKeys();
  const bool hasRemarks = std::any_of(file.lines.begin(), file.lines.end(), [](const LanguageLine& line) {
    return line.key.starts_with("zimborTextCategories.");
  });
  // A file with no remarks at all passes, as it simply keeps the base's lists. Once it has one,
  // every event is checked, and an event left out counts 0.
  if (!hasRemarks) return errors;
  const LanguageData keys;
  ForEachZimborTextList(keys, [&](std::string_view key, ZimborTextEvent, const std::vector<std::string>&) {
    const auto it = counts.find(std::string(key));
    const int count = it == counts.end() ? 0 : it->second;
    if (count >= MIN_REMARKS_PER_EVENT) return;
    int line = 0;
    for (const LanguageLine& entry : file.lines) {
      // Runs on to the key's last line, so the error points to the end of the list; it stays 0
      // when the key is absent.
      if (entry.key == key) line = entry.line;
    }
    errors.push_back({file.file, line,
                      "'" + std::string(key) + "' has " + std::to_string(count) +
                          " remarks; every event needs at least " + std::to_string(MIN_REMARKS_PER_EVENT)});
  });
  return errors;
}

// Answers nullopt only when the file is absent or its text cannot be loaded. Bad lines do not stop
// it: they are added to errors, and the record is built from the rest.
std::optional<LanguageData> LoadLanguageData(const engine::resources::Resources& resources,
                                             std::string_view name, std::vector<LanguageFileError>& errors) {
  const auto fileName = [](std::string_view language) {
    return std::string(language) + std::string(LANGUAGE_FILE_EXTENSION);
  };
  if (!resources.Has(LANGUAGES_RESOURCE_TYPE, fileName(name))) return std::nullopt;
  const auto parse = [&](std::string_view language) -> std::optional<ParsedLanguageFile> {
    const std::optional<std::string> text = resources.LoadText(LANGUAGES_RESOURCE_TYPE, fileName(language));
    if (!text) return std::nullopt;
    ParsedLanguageFile parsed =
        ParseLanguageFile(*text, std::string(LANGUAGES_RESOURCE_TYPE) + "/" + fileName(language));
    errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
    return parsed;
  };
  std::optional<LanguageData> english;
  if (name != ENGLISH_RESOURCE_NAME &&
      resources.Has(LANGUAGES_RESOURCE_TYPE, fileName(ENGLISH_RESOURCE_NAME))) {
    std::vector<LanguageFileError> englishErrors;
    // The parse lambda writes to the caller's errors, so an empty list is swapped in while English
    // is read. The second swap brings the caller's list back and leaves English's errors in the
    // local one, which is dropped.
    std::swap(errors, englishErrors);
    if (const std::optional<ParsedLanguageFile> parsed = parse(ENGLISH_RESOURCE_NAME))
      english = BuildLanguageData(*parsed);
    // English's own problems are English's to report; here it is only the fallback.
    std::swap(errors, englishErrors);
  }
  const std::optional<ParsedLanguageFile> parsed = parse(name);
  if (!parsed) return std::nullopt;
  return BuildLanguageData(*parsed, english ? &*english : nullptr);
}

}  // namespace game::texts
