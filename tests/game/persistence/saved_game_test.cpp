// The saved game on the device: first-run defaults, every field surviving a save and a load (an
// infinite best time included), the file's scrambled form and key order, the backup rotation, the
// fallbacks for broken or unreadable files and failed writes, the single instance, the cloud record
// and its merge through the manager, and the progress reset.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/scene/scene.h"
#include "engine/storage/folder_storage.h"
#include "engine/storage/memory_storage.h"
#include "game/persistence/cloud_merge.h"
#include "game/persistence/save_file.h"
#include "game/persistence/saved_game.h"

namespace game::persistence {
namespace {

// The completion time of a level that was never completed, as in a default LevelData; any real
// time is lower.
constexpr float INF = std::numeric_limits<float>::infinity();
using Bytes = std::vector<std::uint8_t>;
using engine::json::Json;

// A record in which every field differs from its first-run default.
SavedGameRecord PlayedRecord() {
  SavedGameRecord record;
  record.firstLaunch = false;
  record.initialColorPreset = 3;
  record.soundsEnabled = false;
  record.musicEnabled = false;
  record.showStory = false;
  record.zimborTextsOption = ZimborTextsOption::Never;
  record.language = SupportedLanguages::German;
  record.roundedCorners = false;
  record.resolutionCap = ResolutionCap::None;
  record.showWardrobeIntro = false;
  // Starts at 2 because the default of each customization is 1. The two records take turns, so the
  // current ones get 2, 4, 6 and so on and the unlocked ones 3, 5, 7; no number repeats, and a
  // value read into the wrong field shows up. The file format test below spells out the even
  // series, so changing this changes its expected text.
  int32_t value = 2;
  for (const ZimborCustomizations::Field& field : ZimborCustomizations::FIELDS) {
    record.currentZimborCustomizations.*field.member = value++;
    record.unlockedZimborCustomizations.*field.member = value++;
  }
  record.lastUnlockedEncyclopediaEntry = 5;
  record.unlockedEncyclopediaEntries = 9;
  record.levelsType = common::LevelsType::Puzzles;
  record.arePuzzlesUnlocked = true;
  // 12.25 is exact in binary and 0.1 is not, so the list also shows whether the number text in the
  // file brings back the same float. The infinite entry is a skipped level.
  record.levelsData = {{12.25f, false}, {INF, true}, {0.1f, false}};
  record.puzzlesLevelsData = {{INF, true}};
  record.signInToSocialServices = false;
  // The default entry in the middle must keep its place, since an entry's position tells which
  // achievement it belongs to.
  record.achievementsData = {{true, false}, {}, {true, true}};
  record.showLevelsButton = true;
  record.showPuzzlesLevelsPopup = true;
  record.nativeWidth = 2400;
  record.nativeHeight = 1080;
  // Hints are stored by position, so the leading zeros must survive: this is two hints in level 4.
  record.levelsHintsUsed = {0, 0, 0, 2};
  record.puzzlesLevelsHintsUsed = {1};
  return record;
}

// Gives the record base of the saved game, so assigning through it replaces the saved fields and
// leaves the rest of the object, such as its cloud writer, as it was.
SavedGameRecord& RecordOf(SavedGame& game) {
  return game;
}

// Gives hand-written text the outer form of a save file, so that a test gets past the unscrambling
// and reaches the parser or the field readers.
Bytes Scrambled(std::string_view text) {
  return Encrypt(text);
}

// Counts the requests to write to the cloud and does nothing else. The fixture owns it, so the
// count runs on across launches within one test.
class CountingCloudWriter : public ICloudSaveWriter {
 public:
  void SaveGameToCloud() override { ++writes; }
  int writes = 0;
};

// Each Launch() is a new run of the game over the same storage: a fresh scene whose main content
// creates the saved game.
class SavedGameTest : public ::testing::Test {
 protected:
  // Ends the previous run, so references from an earlier Launch dangle after this call; tests copy
  // what they still need or launch again.
  SavedGame& Launch() {
    // Destroys the old scene before the new one is built. The assignment below alone would build
    // the new scene while the old saved game was still alive.
    _scene.reset();
    _scene = std::make_unique<engine::scene::Scene>();
    SavedGame& game = _scene->CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
    // Attached after the saved game has already loaded, and again on each launch, because a new
    // saved game starts without this writer.
    game.SetCloudSaveWriter(&cloud);
    return game;
  }

  // The record a launch finds, with the scene kept for the test to go on.
  SavedGameRecord LaunchAndRead() { return RecordOf(Launch()); }

  // Takes the name without the leading slash that Put and Move use, and gives nullptr for a
  // missing file. It looks at the stored files directly, so it does not use up a failure armed
  // with FailNextRead. The pointer leads into the storage, so tests copy the bytes before a save
  // that may replace them.
  const Bytes* File(const std::string& name) const {
    auto found = storage.Files().find(name);
    return found == storage.Files().end() ? nullptr : &found->second;
  }

  // A failed ASSERT leaves just this helper, not the test that called it; the test is marked
  // failed but goes on.
  void Put(const std::string& path, const Bytes& bytes) { ASSERT_TRUE(storage.WriteAll(path, bytes)); }

  // Saved by an earlier run.
  void SaveEarlier(const SavedGameRecord& record) {
    SavedGame& game = Launch();
    RecordOf(game) = record;
    ASSERT_TRUE(game.SaveLocal());
  }

  engine::LogCapture log;  // the storage logs its simulated failures
  engine::storage::MemoryStorage storage;
  CountingCloudWriter cloud;
  // Declared last so that it is destroyed first: the saved game in the scene refers to the storage
  // and the cloud writer above.
  std::unique_ptr<engine::scene::Scene> _scene;
};

// The values are written out rather than compared with a default SavedGameRecord, so a changed
// default fails here instead of changing both sides.
TEST_F(SavedGameTest, FirstRunHasTheDefaultsAndWritesNothing) {
  SavedGame& game = Launch();
  EXPECT_EQ(SavedGame::instance(*_scene), &game);
  EXPECT_TRUE(game.firstLaunch);
  EXPECT_EQ(game.initialColorPreset, 0);
  EXPECT_TRUE(game.soundsEnabled && game.musicEnabled && game.showStory && game.roundedCorners);
  EXPECT_EQ(game.zimborTextsOption, ZimborTextsOption::Often);
  EXPECT_EQ(game.language, SupportedLanguages::English);
  EXPECT_EQ(game.resolutionCap, ResolutionCap::CapAt720p);
  EXPECT_TRUE(game.showWardrobeIntro);
  for (const ZimborCustomizations::Field& field : ZimborCustomizations::FIELDS) {
    EXPECT_EQ(game.currentZimborCustomizations.*field.member, 1) << field.name;
    EXPECT_EQ(game.unlockedZimborCustomizations.*field.member, 1) << field.name;
  }
  EXPECT_EQ(game.lastUnlockedEncyclopediaEntry, 0);
  EXPECT_EQ(game.unlockedEncyclopediaEntries, 2);
  EXPECT_EQ(game.levelsType, common::LevelsType::Story);
  EXPECT_FALSE(game.arePuzzlesUnlocked);
  EXPECT_TRUE(game.levelsData.empty() && game.puzzlesLevelsData.empty() && game.achievementsData.empty());
  EXPECT_TRUE(game.signInToSocialServices);
  EXPECT_FALSE(game.showLevelsButton || game.showPuzzlesLevelsPopup);
  EXPECT_EQ(game.nativeWidth, 0);
  EXPECT_EQ(game.nativeHeight, 0);
  EXPECT_EQ(LevelData{}.completionTime, INF);
  EXPECT_FALSE(LevelData{}.wasSkipped);
  // Loading from empty storage must not create a file; the first one appears with the first save.
  EXPECT_TRUE(storage.Files().empty());
}

TEST_F(SavedGameTest, EveryFieldSurvivesASaveAndALoad) {
  const SavedGameRecord played = PlayedRecord();
  const Json defaults = SavedGameRecord{}.ToJson();
  const Json changed = played.ToJson();
  // Guards the test itself. A field added to the record but left at its default in PlayedRecord
  // could be lost by a save and still compare equal, so each key must differ from its default
  // first.
  for (const auto& [key, value] : changed.items()) EXPECT_NE(value, defaults[key]) << key;

  SaveEarlier(played);
  SavedGameRecord loaded = LaunchAndRead();
  EXPECT_EQ(loaded, played);
  EXPECT_EQ(loaded.levelsData[1].completionTime, INF) << "a skipped level stays never completed";
}

// The file format must stay readable by every later version of the game: keys in declaration order,
// infinity as "Infinity", scrambled with the fixed key.
TEST_F(SavedGameTest, TheFileIsTheScrambledRecordInDeclarationOrder) {
  SaveEarlier(PlayedRecord());
  ASSERT_NE(File("save.dat"), nullptr);
  Bytes bytes = *File("save.dat");
  // A key name readable in the raw bytes would mean the record was written without scrambling.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("firstLaunch"), std::string::npos);

  std::string error;
  std::optional<Json> json = engine::json::Parse(Decrypt(bytes), error);
  ASSERT_TRUE(json) << error;
  std::vector<std::string> keys;
  for (const auto& [key, value] : json->items()) keys.push_back(key);
  // Comparing whole vectors checks the order as well as the names, so a field that is added,
  // renamed or moved fails here.
  EXPECT_EQ(keys, (std::vector<std::string>{"firstLaunch",
                                            "initialColorPreset",
                                            "soundsEnabled",
                                            "musicEnabled",
                                            "showStory",
                                            "zimborTextsOption",
                                            "language",
                                            "roundedCorners",
                                            "resolutionCap",
                                            "showWardrobeIntro",
                                            "currentZimborCustomizations",
                                            "unlockedZimborCustomizations",
                                            "lastUnlockedEncyclopediaEntry",
                                            "unlockedEncyclopediaEntries",
                                            "levelsType",
                                            "arePuzzlesUnlocked",
                                            "levelsData",
                                            "puzzlesLevelsData",
                                            "signInToSocialServices",
                                            "achievementsData",
                                            "showLevelsButton",
                                            "showPuzzlesLevelsPopup",
                                            "nativeWidth",
                                            "nativeHeight",
                                            "levelsHintsUsed",
                                            "puzzlesLevelsHintsUsed"}));
  // These are the even numbers from 2 to 26 that PlayedRecord hands to the current customizations.
  EXPECT_EQ(engine::json::Dump((*json)["currentZimborCustomizations"]),
            R"({"skin":2,"skinColor":4,"mouth":6,"eyes":8,"eyebrows":10,"eyebrowsColor":12,"glasses":14,)"
            R"("ears":16,"earsColor":18,"facialHair":20,"facialHairColor":22,"hair":24,"hairColor":26})");
  // JSON has no number for infinity, so the time of the skipped level is stored as a string.
  EXPECT_EQ(engine::json::Dump((*json)["levelsData"][1]),
            R"({"completionTime":"Infinity","wasSkipped":true})");
  // Enums are stored as numbers. Renumbering the languages would turn German, 4 here, into another
  // language in files already saved.
  EXPECT_EQ((*json)["language"], 4);
}

// Bytes as an earlier version of the game wrote them: they must keep loading, and fields the file
// lacks keep their defaults.
TEST_F(SavedGameTest, AFileWrittenEarlierStillLoads) {
  // Kept as literal bytes instead of being built with Encrypt: a change to the scrambling or the
  // field names would otherwise alter the file and the loader together and go unnoticed.
  const Bytes earlier = {0xff, 0x9d, 0x9b, 0x21, 0x45, 0xa3, 0xf9, 0xfb, 0x8d, 0xe4, 0x5c, 0x0d, 0x7b, 0x9e,
                         0xa6, 0x53, 0xe5, 0xd3, 0x8e, 0x2d, 0x1b, 0xf2, 0xe1, 0xd6, 0x82, 0xf6, 0x47, 0x0f,
                         0x74, 0xd9, 0xbe, 0x0f, 0xb5, 0x93, 0xdf, 0x24, 0x52, 0xa6, 0xe8, 0xdb, 0x9f, 0xd5,
                         0x53, 0x1a, 0x72, 0x9e, 0xa6, 0x6e, 0xff, 0x9d, 0x9e, 0x27, 0x5a, 0xa0, 0xe1, 0xd2,
                         0x98, 0xf8, 0x5d, 0x00, 0x47, 0xd5, 0xf1, 0x50, 0xa6, 0x85, 0xdf, 0x01, 0x59, 0xb6,
                         0xe4, 0xd9, 0x85, 0xe5, 0x4b, 0x4c, 0x3f, 0x9e, 0xeb, 0x54, 0xf7, 0xec, 0x96, 0x21,
                         0x47, 0xa0, 0xe8, 0xd3, 0xce, 0xab, 0x46, 0x1c, 0x66, 0xd9, 0xe1, 0x19, 0xff, 0x9d,
                         0x9e, 0x27, 0x5a, 0xa0, 0xe1, 0xd2, 0x98, 0xf8, 0x5d, 0x00, 0x47, 0xd5, 0xf1, 0x50,
                         0xa6, 0x85, 0xc9, 0x7a, 0x19, 0xe5, 0xa1, 0x95, 0x9b, 0xf0, 0x41, 0x3d, 0x78, 0xd5,
                         0xec, 0x45, 0xe1, 0xdb, 0xdf, 0x72, 0x51, 0xb1, 0xe1, 0xc4, 0x89, 0xec, 0x6f, 0x13};
  Put("/save.dat", earlier);
  // Starts from the defaults and sets just what the file holds, so the comparison also covers the
  // fields the file lacks.
  SavedGameRecord expected;
  expected.firstLaunch = false;
  expected.language = SupportedLanguages::Polish;
  expected.levelsData = {{INF, true}, {42.5f, false}};
  EXPECT_EQ(LaunchAndRead(), expected);
}

// Hints are counted per level, also for levels not finished yet, without touching the progress lists:
// a level is solved without hints only when it was completed and never helped.
TEST_F(SavedGameTest, HintsAreCountedPerLevelApartFromTheProgress) {
  SavedGameRecord record;
  // Level 1 is completed, level 2 skipped and level 3 completed; level 4 has no entry.
  record.levelsData = {{12.0f, false}, {INF, true}, {30.0f, false}};
  // Levels count from 1, so level 3 lands at index 2, twice. Level 5 stretches the list to five
  // entries with zeros between, and level 0 does not exist and is ignored. That gives 0, 0, 2, 0,
  // 1; the puzzle hint goes to a list of its own.
  record.AddHintUsed(common::LevelsType::Story, 3);
  record.AddHintUsed(common::LevelsType::Story, 3);
  record.AddHintUsed(common::LevelsType::Story, 5);
  record.AddHintUsed(common::LevelsType::Story, 0);
  record.AddHintUsed(common::LevelsType::Puzzles, 1);
  EXPECT_EQ(record.levelsHintsUsed, (std::vector<int32_t>{0, 0, 2, 0, 1}));
  EXPECT_EQ(record.levelsData.size(), 3u) << "a hint in a level not reached unlocks nothing";
  EXPECT_EQ(record.GetHintsUsed(common::LevelsType::Puzzles, 1), 1);
  // A level past the end of the list reads as no hints.
  EXPECT_EQ(record.GetHintsUsed(common::LevelsType::Puzzles, 2), 0);
  EXPECT_TRUE(record.WasSolvedWithoutHints(common::LevelsType::Story, 1));
  EXPECT_FALSE(record.WasSolvedWithoutHints(common::LevelsType::Story, 2)) << "skipped, not solved";
  EXPECT_FALSE(record.WasSolvedWithoutHints(common::LevelsType::Story, 3)) << "helped";
  EXPECT_FALSE(record.WasSolvedWithoutHints(common::LevelsType::Story, 4)) << "not finished";
  // A count an edited file made negative counts as none and grows from there.
  record.levelsHintsUsed[0] = -7;
  EXPECT_EQ(record.GetHintsUsed(common::LevelsType::Story, 1), 0);
  // The count restarts from zero, so one hint gives 1 and not -6.
  record.AddHintUsed(common::LevelsType::Story, 1);
  EXPECT_EQ(record.GetHintsUsed(common::LevelsType::Story, 1), 1);
}

// The language is text where a number belongs, so it keeps its default, English. The fields on
// either side of it must still be read: one bad value does not cost the rest of the file.
TEST_F(SavedGameTest, UnknownKeysAndWrongTypesAreIgnored) {
  Put("/save.dat",
      Scrambled(R"({"soundsEnabled":false,"language":"Polish","nativeWidth":720,"comingLater":[1]})"));
  SavedGameRecord expected;
  expected.soundsEnabled = false;
  expected.nativeWidth = 720;
  EXPECT_EQ(LaunchAndRead(), expected);
}

TEST_F(SavedGameTest, TwoSavesInARowKeepTheFirstAsTheBackup) {
  SavedGame& game = Launch();
  game.nativeWidth = 1;
  ASSERT_TRUE(game.SaveLocal());
  // A copy, because the second save moves this file away and writes a new one under its name.
  const Bytes first = *File("save.dat");
  game.nativeWidth = 2;
  ASSERT_TRUE(game.SaveLocal());
  EXPECT_EQ(*File("save.bak"), first);
  EXPECT_EQ(LaunchAndRead().nativeWidth, 2);
  // Just the main file and its backup; a save must leave no helper file behind.
  EXPECT_EQ(storage.Files().size(), 2u);
}

// What a launch finds when the main file is unusable. The broken main file is kept, not deleted, until
// the next successful save replaces it, and that save leaves the good backup where it is.
TEST_F(SavedGameTest, AnUnusableMainFileFallsBackToTheBackup) {
  struct Case {
    const char* name;
    // The main file, made from the backup's good bytes.
    std::function<Bytes(const Bytes& good)> mainFile;
    // When set, the read of the main file fails although its bytes are in the storage.
    bool failRead = false;
  };
  const Case cases[] = {
      {"garbage",
       [](const Bytes&) {
         return Bytes{0x00, 0xff, 0x13, 0x37, 0x42};
       }},
      {"empty", [](const Bytes&) { return Bytes{}; }},
      {"cut short", [](const Bytes& good) { return Bytes(good.begin(), good.begin() + good.size() / 2); }},
      {"one byte changed",
       [](const Bytes& good) {
         Bytes bytes = good;
         bytes[0] ^= 0x01;  // the opening brace is gone
         return bytes;
       }},
      {"plain text, never scrambled",
       [](const Bytes&) {
         return Bytes{'{', '}'};
       }},
      {"JSON that is no record", [](const Bytes&) { return Scrambled("[1,2,3]"); }},
      {"unreadable", [](const Bytes&) { return Scrambled(R"({"nativeWidth":9})"); }, true},
  };
  const SavedGameRecord backup = PlayedRecord();
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Empties the storage in place, so nothing from the previous case remains, while the saved
    // game of that case, still alive, keeps a valid reference to it.
    storage = {};
    SaveEarlier(backup);
    // Turns the good save into the backup and leaves the main file missing until the case puts its
    // own there.
    ASSERT_TRUE(storage.Move("/save.dat", "/save.bak"));
    const Bytes backupBytes = *File("save.bak");
    const Bytes mainFile = testCase.mainFile(backupBytes);
    Put("/save.dat", mainFile);
    // Armed right before the launch under test. SaveEarlier launches the game too, so arming it
    // sooner could spend the failure there.
    if (testCase.failRead) storage.FailNextRead();

    SavedGame& game = Launch();
    EXPECT_EQ(RecordOf(game), backup);
    EXPECT_EQ(*File("save.dat"), mainFile) << "kept until the next save";

    // A value found in neither file, so the last launch proves that it read the new save.
    game.nativeWidth = 77;
    ASSERT_TRUE(game.SaveLocal());
    EXPECT_EQ(*File("save.bak"), backupBytes) << "the broken file must not push out the good backup";
    EXPECT_EQ(LaunchAndRead().nativeWidth, 77);
  }
}

// With nothing usable the defaults stand, and both broken files stay untouched until a save succeeds;
// that save replaces the main file and keeps the broken backup until the save after it.
TEST_F(SavedGameTest, BothFilesUnusableGivesTheDefaultsAndKeepsTheFiles) {
  const Bytes brokenMain = {0x01, 0x02, 0x03};
  // Scrambled properly but cut off after the colon, so this file gets as far as the parser and
  // fails there.
  const Bytes brokenBackup = Scrambled(R"({"nativeWidth":)");
  Put("/save.dat", brokenMain);
  Put("/save.bak", brokenBackup);

  SavedGame& game = Launch();
  EXPECT_EQ(RecordOf(game), SavedGameRecord{});
  EXPECT_EQ(*File("save.dat"), brokenMain);
  EXPECT_EQ(*File("save.bak"), brokenBackup);

  game.soundsEnabled = false;
  // The failure comes first to show that an unsuccessful save leaves both broken files as they
  // were; the same save is then repeated and succeeds.
  storage.FailNextWrite();
  EXPECT_FALSE(game.SaveLocal());
  EXPECT_EQ(*File("save.dat"), brokenMain);
  EXPECT_EQ(*File("save.bak"), brokenBackup);

  ASSERT_TRUE(game.SaveLocal());
  // The broken main file is overwritten instead of being moved, so the old backup remains.
  EXPECT_EQ(*File("save.bak"), brokenBackup);
  EXPECT_FALSE(LaunchAndRead().soundsEnabled);
}

TEST_F(SavedGameTest, AFailedWriteLeavesThePreviousSaveOnTheDevice) {
  SavedGameRecord previous = PlayedRecord();
  SaveEarlier(previous);
  const Bytes previousBytes = *File("save.dat");

  SavedGame& game = Launch();
  game.nativeWidth = 1;
  storage.FailNextWrite();
  EXPECT_FALSE(game.SaveLocal());
  // The previous save is moved to the backup before the new one is written, so it is already there
  // when the write fails, and the next launch finds it.
  EXPECT_EQ(*File("save.bak"), previousBytes);
  EXPECT_EQ(LaunchAndRead(), previous);

  // After the failed write the next one rotates nothing: the previous save stays the backup.
  SavedGame& again = Launch();
  again.nativeWidth = 2;
  ASSERT_TRUE(again.SaveLocal());
  EXPECT_EQ(*File("save.bak"), previousBytes);
  EXPECT_EQ(LaunchAndRead().nativeWidth, 2);
}

// Keeping a backup is worth less than the player's newest state: when the move fails, the save
// goes ahead and reports success.
TEST_F(SavedGameTest, AFailedBackupMoveStillWritesTheNewSave) {
  SaveEarlier(PlayedRecord());
  SavedGame& game = Launch();
  game.nativeWidth = 5;
  storage.FailNextMove();
  ASSERT_TRUE(game.SaveLocal());
  EXPECT_EQ(LaunchAndRead().nativeWidth, 5);
}

// The real folder: atomic writes leave exactly the two files behind.
TEST(SavedGameOnDiskTest, SavesAndLoadsInAFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder; the
  // removal below clears what an earlier process with the same id may have left.
  const fs::path folder = fs::temp_directory_path() / ("zimbor-saved-game-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  {
    engine::storage::FolderStorage storage(folder);
    SavedGameRecord played = PlayedRecord();
    // Two runs are needed to get both files: the first save creates save.dat, and the second moves
    // it to save.bak before writing its own.
    for (int run = 0; run < 2; ++run) {
      engine::scene::Scene scene;
      SavedGame& game = scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
      RecordOf(game) = played;
      ASSERT_TRUE(game.SaveLocal());
    }
    engine::scene::Scene scene;
    // A third start, with a saved game that has been assigned nothing, so its record can come only
    // from the folder.
    EXPECT_EQ(RecordOf(scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage)), played);
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"save.bak", "save.dat"}));
  fs::remove_all(folder);
}

TEST_F(SavedGameTest, ALaterCopyDestroysItselfAndNeverTouchesTheFiles) {
  SaveEarlier(PlayedRecord());
  const Bytes saved = *File("save.dat");
  SavedGame& first = Launch();
  // Created in the scene where first already is the instance. A copy in another scene would be no
  // rival, since the instance belongs to a scene.
  SavedGame& second = _scene->CreateObject("SavedGame (2)").AddBehaviour<SavedGame>(storage);
  EXPECT_EQ(SavedGame::instance(*_scene), &first);
  // Destruction is only pending here, so the reference to the copy can still be used until
  // FlushDestroyed below.
  EXPECT_TRUE(second.GetObject().IsDestroyPending());
  EXPECT_FALSE(second.SaveLocal()) << "its defaults must not overwrite the player's save";
  EXPECT_EQ(*File("save.dat"), saved);
  _scene->FlushDestroyed();
  // Removing the copy must not clear the instance, which was never the copy; removing the real one
  // further down must clear it.
  EXPECT_EQ(SavedGame::instance(*_scene), &first);

  _scene->Destroy(first.GetObject());
  _scene->FlushDestroyed();
  EXPECT_EQ(SavedGame::instance(*_scene), nullptr);
}

TEST_F(SavedGameTest, OnlyAFullSaveReachesTheCloud) {
  SavedGame& game = Launch();
  game.SaveLocal();
  EXPECT_EQ(cloud.writes, 0);
  // A full save writes the local file and then asks the cloud writer once, while SaveLocal above
  // left the count at 0.
  game.Save();
  EXPECT_EQ(cloud.writes, 1);
  EXPECT_NE(File("save.dat"), nullptr);
  // Having no writer is allowed: Save must still work and simply reaches no cloud, so the count
  // stays at 1.
  game.SetCloudSaveWriter(nullptr);
  game.Save();
  EXPECT_EQ(cloud.writes, 1);
}

TEST_F(SavedGameTest, LevelProgressForTheLevelController) {
  SavedGame& game = Launch();
  game.levelsData.resize(3);
  game.puzzlesLevelsData.resize(1);
  // Called through the interface, the way a level controller sees the saved game.
  common::ILevelProgress& progress = game;
  EXPECT_EQ(progress.GetLevelRecordsCount(common::LevelsType::Story), 3);
  EXPECT_EQ(progress.GetLevelRecordsCount(common::LevelsType::Puzzles), 1);
  // Values outside the enum, such as one cast from a bad number, give a count of 0 here and a null
  // list below instead of one of the real lists.
  EXPECT_EQ(progress.GetLevelRecordsCount(static_cast<common::LevelsType>(2)), 0);
  // Comparing addresses shows that the caller gets the saved game's own list, so its changes are
  // saved, and not a copy.
  EXPECT_EQ(game.GetLevelsData(common::LevelsType::Puzzles), &game.puzzlesLevelsData);
  EXPECT_EQ(game.GetLevelsData(static_cast<common::LevelsType>(-1)), nullptr);
  progress.SetInitialColorPreset(4);
  progress.SetUnlockedEncyclopediaEntries(7);
  progress.Save();
  SavedGameRecord loaded = LaunchAndRead();
  EXPECT_EQ(loaded.initialColorPreset, 4);
  EXPECT_EQ(loaded.unlockedEncyclopediaEntries, 7);
  // One write for the whole sequence: the two setters change the record in memory, and just the
  // explicit Save reaches the cloud.
  EXPECT_EQ(cloud.writes, 1);
}

TEST_F(SavedGameTest, AchievementEntriesGrowOnDemand) {
  SavedGame& game = Launch();
  // None has no entry, and 14 lies past the last achievement. Both give nullptr and must not make
  // the list grow.
  EXPECT_EQ(game.GetAchievementData(Achievement::None), nullptr);
  EXPECT_EQ(game.GetAchievementData(static_cast<Achievement>(14)), nullptr);
  AchievementData* entry = game.GetAchievementData(Achievement::TheExplorer);
  ASSERT_NE(entry, nullptr);
  // TheExplorer sits at index 3, so asking for it fills the empty list up to four entries, the
  // first three at their defaults.
  EXPECT_EQ(game.achievementsData.size(), 4u);
  entry->isUnlocked = entry->isPending = true;
  // Index 0 exists by now, so the existing entry is returned and the size stays at 4. A request
  // that does grow the vector may move its entries, so a pointer like the one above should not be
  // kept across it.
  EXPECT_EQ(game.GetAchievementData(Achievement::ANewZimbor), &game.achievementsData[0]);
  EXPECT_EQ(game.achievementsData.size(), 4u);
}

TEST_F(SavedGameTest, TheCloudRecordHoldsOnlyTheProgress) {
  SavedGame& game = Launch();
  // PlayedRecord has no field at its default, so a setting that slipped into the cloud data would
  // carry a changed value.
  RecordOf(game) = PlayedRecord();
  Bytes data = game.GetCloudSavedGameData();
  std::string error;
  std::optional<Json> json = engine::json::Parse(Decrypt(data), error);
  ASSERT_TRUE(json) << error;
  std::vector<std::string> keys;
  for (const auto& [key, value] : json->items()) keys.push_back(key);
  // The settings, such as language, sound and screen size, are absent, as are the achievements and
  // the first-launch flag: they belong to the device.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"currentZimborCustomizations", "unlockedZimborCustomizations",
                                      "lastUnlockedEncyclopediaEntry", "unlockedEncyclopediaEntries",
                                      "arePuzzlesUnlocked", "levelsData", "puzzlesLevelsData",
                                      "showLevelsButton", "levelsHintsUsed", "puzzlesLevelsHintsUsed"}));
  CloudSavedGame cloudRecord;
  cloudRecord.ReadJson(*json, nullptr);
  EXPECT_EQ(cloudRecord, CloudSavedGame::From(PlayedRecord()));
}

// From one device through the cloud to a fresh one: the progress arrives, the settings stay, the merge
// is saved on the device only.
TEST_F(SavedGameTest, MergingACloudRecordSavesLocally) {
  SavedGame& source = Launch();
  RecordOf(source) = PlayedRecord();
  // Taken before the next Launch, which destroys the game that source refers to.
  const Bytes data = source.GetCloudSavedGameData();

  // Empty storage stands for the second device, which has never saved.
  storage = {};
  SavedGame& game = Launch();
  int faceReplaced = 0;
  game.onCurrentFaceReplaced.Add([&] { ++faceReplaced; });
  ASSERT_TRUE(game.MergeCloudSavedGameData(data));
  // The merge replaces the worn customizations, and listeners must hear of it exactly once.
  EXPECT_EQ(faceReplaced, 1);
  EXPECT_EQ(cloud.writes, 0);

  SavedGameRecord expected;
  // The expectation uses the merge function itself, so this test covers the way through the saved
  // game and not the merge rules. The level comparison below makes sure that function brought
  // something over; otherwise a merge that did nothing could pass.
  MergeCloudSavedGame(expected, CloudSavedGame::From(PlayedRecord()));
  EXPECT_EQ(expected.levelsData, PlayedRecord().levelsData);
  EXPECT_TRUE(expected.firstLaunch) << "settings and flags stay on the device";
  EXPECT_EQ(LaunchAndRead(), expected);
}

TEST_F(SavedGameTest, UnusableCloudDataChangesAndSavesNothing) {
  // No bytes, bytes that are no scrambled text, valid JSON that is a number and not an object, and
  // JSON that is cut off.
  const Bytes unusable[] = {{}, {0xde, 0xad, 0xbe, 0xef}, Scrambled("42"), Scrambled(R"({"levelsData":[)")};
  SaveEarlier(PlayedRecord());
  const Bytes saved = *File("save.dat");
  SavedGame& game = Launch();
  int faceReplaced = 0;
  game.onCurrentFaceReplaced.Add([&] { ++faceReplaced; });
  for (const Bytes& data : unusable) {
    EXPECT_FALSE(game.MergeCloudSavedGameData(data));
    EXPECT_EQ(RecordOf(game), PlayedRecord());
  }
  EXPECT_EQ(faceReplaced, 0);
  EXPECT_EQ(*File("save.dat"), saved);
  // The stronger proof: saving the unchanged record would write the same save.dat again, but it
  // would also have moved the old one to save.bak.
  EXPECT_EQ(File("save.bak"), nullptr) << "no save happened, so no rotation either";
}

TEST_F(SavedGameTest, ResetKeepsSettingsAndAchievementsAndSavesEverywhere) {
  SavedGame& game = Launch();
  const SavedGameRecord played = PlayedRecord();
  RecordOf(game) = played;
  game.ResetProgress();
  // A reset is a full save and reaches the cloud once, unlike a merge.
  EXPECT_EQ(cloud.writes, 1);

  SavedGameRecord expected;  // the progress of a first run...
  // ...with everything a reset keeps.
  expected.firstLaunch = played.firstLaunch;
  expected.soundsEnabled = played.soundsEnabled;
  expected.musicEnabled = played.musicEnabled;
  expected.showStory = played.showStory;
  expected.zimborTextsOption = played.zimborTextsOption;
  expected.language = played.language;
  expected.roundedCorners = played.roundedCorners;
  expected.resolutionCap = played.resolutionCap;
  expected.signInToSocialServices = played.signInToSocialServices;
  expected.achievementsData = played.achievementsData;
  expected.nativeWidth = played.nativeWidth;
  expected.nativeHeight = played.nativeHeight;
  EXPECT_EQ(RecordOf(game), expected);
  // The same record must come from the file too, so the reset is not undone by the next start.
  EXPECT_EQ(LaunchAndRead(), expected);
}

}  // namespace
}  // namespace game::persistence
