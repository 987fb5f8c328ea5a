// The encyclopedia as the content makes it: entry N is the level E00N and the language keys
// encyclopedia.N.*, and the story unlocks the entries by count as it meets their mechanisms. A new
// entry is its level, its solution and its two keys; these tests hold the three together, keep every
// entry reachable and keep the story's counts in step with the order of the entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/resources/resources.h"
#include "game/common/level_catalogue.h"
#include "game/flow/level_parser.h"
#include "game/persistence/cloud_saved_game.h"
#include "game/texts/language_file.h"

namespace game::flow {
namespace {

const engine::resources::Resources RESOURCES;

// The count a level raises the unlocked entries to, or nothing.
std::optional<int> UnlockedEntriesOf(const std::string& unit) {
  const std::string file = unit + std::string(common::LEVEL_FILE_EXTENSION);
  const std::optional<std::string> text = RESOURCES.LoadText(common::LEVELS_RESOURCE_TYPE, file);
  if (!text) {
    ADD_FAILURE() << "no level file " << file;
    return std::nullopt;
  }
  const ParsedLevel parsed = ParseLevel(*text, "content/levels/" + file);
  for (const FieldAssignment& field : parsed.level.levelInfo) {
    if (field.name == "unlockedEncyclopediaEntriesCount" && field.value.integer > 0)
      return field.value.integer;
  }
  return std::nullopt;
}

TEST(EncyclopediaContent, EveryEntryLevelHasItsTextsInEveryLanguage) {
  const int entries = common::CountLevels(RESOURCES).encyclopedia;
  ASSERT_GT(entries, 0);
  for (const char* language : {"English", "Polish", "Russian", "French", "German"}) {
    const std::string name = language + std::string(texts::LANGUAGE_FILE_EXTENSION);
    const texts::LanguageData data = texts::BuildLanguageData(texts::ParseLanguageFile(
        RESOURCES.LoadText(texts::LANGUAGES_RESOURCE_TYPE, name).value_or(""), name));
    EXPECT_EQ(static_cast<int>(data.encyclopedia.size()), entries)
        << name << ": one title and description per encyclopedia level, encyclopedia.1 to encyclopedia."
        << entries;
    for (std::size_t i = 0; i < data.encyclopedia.size(); ++i) {
      EXPECT_FALSE(data.encyclopedia[i].title.empty()) << name << ": encyclopedia." << i + 1 << ".title";
      EXPECT_FALSE(data.encyclopedia[i].description.empty())
          << name << ": encyclopedia." << i + 1 << ".description";
    }
  }
}

// The saved count only grows, so a story level that offers fewer entries than one before it unlocks
// nothing, and an entry no level reaches is never read.
TEST(EncyclopediaContent, TheStoryUnlocksEveryEntryInOrder) {
  const common::LevelCounts counts = common::CountLevels(RESOURCES);
  int unlocked = persistence::CloudSavedGame().unlockedEncyclopediaEntries;
  std::string raisedBy = "a new game";
  for (int level = 1; level <= counts.story; ++level) {
    const std::string unit = common::FormatLevelIndex(level);
    const std::optional<int> count = UnlockedEntriesOf(unit);
    if (!count) continue;
    EXPECT_GE(*count, unlocked) << unit << " offers " << *count << " entries after " << raisedBy
                                << " offered " << unlocked << ": number the entries in the story's order";
    EXPECT_LE(*count, counts.encyclopedia) << unit << " unlocks entry " << *count << ", which has no level";
    if (*count > unlocked) raisedBy = unit;
    unlocked = std::max(unlocked, *count);
  }
  // The puzzles open after the story's count is set, so they may only add entries after it.
  for (int level = 1; level <= counts.puzzles; ++level) {
    const std::string unit = "P" + common::FormatLevelIndex(level);
    const std::optional<int> count = UnlockedEntriesOf(unit);
    if (!count) continue;
    EXPECT_LE(*count, counts.encyclopedia) << unit << " unlocks entry " << *count << ", which has no level";
    unlocked = std::max(unlocked, *count);
  }
  EXPECT_EQ(unlocked, counts.encyclopedia)
      << "no level raises unlockedEncyclopediaEntriesCount to " << counts.encyclopedia
      << ", so the last entries are never unlocked";
}

}  // namespace
}  // namespace game::flow
