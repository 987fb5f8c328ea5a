// The first web build's progress file carried over into the saved game: the finished levels of each
// set as far as they run from the first without a gap, the set the player was in, the saved game then
// read back as the game reads it, and the cases where nothing may be written or deleted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/memory_storage.h"
#include "game/persistence/legacy_web_progress.h"
#include "game/persistence/save_file.h"
#include "game/persistence/saved_game.h"

namespace game::persistence {
namespace {

using Carry = LegacyWebProgressCarryOver;

void Put(engine::storage::MemoryStorage& storage, std::string_view path, std::string_view text) {
  ASSERT_TRUE(storage.WriteAll(path, std::vector<std::uint8_t>(text.begin(), text.end())));
}

// The saved game as the next start of the game loads it.
SavedGameRecord LoadSavedGame(engine::storage::MemoryStorage& storage) {
  engine::scene::Scene scene;
  SavedGame& saved = scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
  return saved;
}

bool AreUntimedFinishedRecords(const std::vector<LevelData>& records) {
  for (const LevelData& record : records) {
    if (!std::isinf(record.completionTime) || record.completionTime < 0 || record.wasSkipped) return false;
  }
  return true;
}

TEST(LegacyWebProgressTest, CarriesTheFinishedLevelsOverOnceAndDeletesTheOldFile) {
  struct Case {
    const char* what;
    const char* file;
    std::size_t story;
    std::size_t puzzles;
    common::LevelsType set;
  };
  const Case cases[] = {
      {"nothing finished yet", R"({"level": "001", "finished": []})", 0, 0, common::LevelsType::Story},
      {"an empty object", "{}", 0, 0, common::LevelsType::Story},
      {"a run from 001", R"({"level": "004", "finished": ["003", "001", "002"]})", 3, 0,
       common::LevelsType::Story},
      // 004 was reached through the address; the story's records cannot leave 003 out.
      {"a gap in the run", R"({"level": "005", "finished": ["001", "002", "004"]})", 2, 0,
       common::LevelsType::Story},
      {"no 001", R"({"level": "003", "finished": ["002"]})", 0, 0, common::LevelsType::Story},
      {"puzzles beside the story", R"({"level": "P003", "finished": ["001", "P001", "P002", "P004"]})", 1, 2,
       common::LevelsType::Puzzles},
      {"names of no numbered level", R"({"level": "samples/buttons",
         "finished": ["samples/buttons", "E001", "Chapters", "0001", "01", 1, null, "001"]})",
       1, 0, common::LevelsType::Story},
      {"a repeated name", R"({"finished": ["001", "001", "002"]})", 2, 0, common::LevelsType::Story},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::storage::MemoryStorage storage;
    Put(storage, LEGACY_WEB_PROGRESS_PATH, c.file);
    EXPECT_EQ(CarryOverLegacyWebProgress(storage), Carry::Carried);
    EXPECT_FALSE(storage.Exists(LEGACY_WEB_PROGRESS_PATH));
    ASSERT_TRUE(storage.Exists(SaveFile::SAVE_FILE_PATH));
    const SavedGameRecord saved = LoadSavedGame(storage);
    EXPECT_EQ(saved.levelsData.size(), c.story);
    EXPECT_EQ(saved.puzzlesLevelsData.size(), c.puzzles);
    EXPECT_TRUE(AreUntimedFinishedRecords(saved.levelsData));
    EXPECT_TRUE(AreUntimedFinishedRecords(saved.puzzlesLevelsData));
    EXPECT_EQ(saved.levelsType, c.set);
    EXPECT_FALSE(saved.firstLaunch);
    // Everything else starts as on a first run.
    SavedGameRecord expected;
    expected.levelsData = saved.levelsData;
    expected.puzzlesLevelsData = saved.puzzlesLevelsData;
    expected.levelsType = saved.levelsType;
    expected.firstLaunch = false;
    EXPECT_EQ(saved, expected);
    // Once: the next start finds the saved game and nothing to carry.
    EXPECT_EQ(CarryOverLegacyWebProgress(storage), Carry::None);
  }
}

TEST(LegacyWebProgressTest, WritesAndDeletesNothingItShouldNot) {
  const std::vector<std::uint8_t> playedSave = EncodeRecord(SavedGameRecord{}.ToJson());
  struct Case {
    const char* what;
    std::optional<const char*> file;
    std::optional<std::string_view> savedAs;  // a saved game already on the device
    bool failWrite;
    Carry result;
    const char* logged;
  };
  const Case cases[] = {
      {"no old file", std::nullopt, std::nullopt, false, Carry::None, ""},
      {"a saved game", R"({"finished": ["001", "002"]})", SaveFile::SAVE_FILE_PATH, false,
       Carry::AlreadySaved, ""},
      {"only the backup of one", R"({"finished": ["001"]})", SaveFile::BACKUP_FILE_PATH, false,
       Carry::AlreadySaved, ""},
      {"broken JSON", R"({"level": "002", "finished": ["001")", std::nullopt, false, Carry::Unreadable,
       "/web-progress.json over: parse error at line 1"},
      {"no object", R"(["001"])", std::nullopt, false, Carry::Unreadable, "not a JSON object"},
      {"finished is no list", R"({"finished": "001"})", std::nullopt, false, Carry::Unreadable,
       "\"finished\" is not a list"},
      {"the write fails", R"({"finished": ["001"]})", std::nullopt, true, Carry::WriteFailed, "trying again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::storage::MemoryStorage storage;
    if (c.file) Put(storage, LEGACY_WEB_PROGRESS_PATH, *c.file);
    if (c.savedAs) {
      ASSERT_TRUE(storage.WriteAll(*c.savedAs, playedSave));
    }
    const auto before = storage.Files();
    if (c.failWrite) storage.FailNextWrite();
    engine::LogCapture log;
    EXPECT_EQ(CarryOverLegacyWebProgress(storage), c.result);
    EXPECT_EQ(storage.Files(), before);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
  }
}

}  // namespace
}  // namespace game::persistence
