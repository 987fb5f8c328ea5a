/*
 * Runs one string of bytes through a live saved game, first as the main save file and then as
 * cloud data, and gives the first broken rule as text, or an empty string. Each check decodes the
 * bytes itself with DecodeRecord and holds the saved game to that verdict. A check owns one
 * MemoryStorage and starts the game over it more than once. The first Launch sits in an inner
 * scope so that its scene is gone before the next one starts, and the second launch can then know
 * just what reached the files. Records copied out of a launch carry the expectations across that
 * gap.
 */
#include "tests/game/persistence/save_bytes_check.h"

#include <limits>
#include <optional>
#include <vector>

#include "engine/json/json.h"
#include "engine/scene/scene.h"
#include "engine/storage/memory_storage.h"
#include "game/persistence/save_file.h"
#include "game/persistence/saved_game.h"

namespace game::persistence::testing {

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::json::Dump;
using engine::storage::MemoryStorage;

// One start of the game over the storage: a fresh scene whose saved game loads the moment it exists.
struct Launch {
  explicit Launch(MemoryStorage& storage)
      : game(scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage)) {}

  bool IsTheInstance() const { return SavedGame::instance(scene) == &game; }
  // Copies the record part out of the saved game, so the result stays valid after the launch and
  // its scene are gone.
  SavedGameRecord Record() const { return game; }

  // Must stay declared before game: members are initialised in this order, and game is bound to a
  // behaviour created in this scene.
  engine::scene::Scene scene;
  SavedGame& game;
};

// Compared as the file would hold them, so that a NaN read from a file still equals itself.
bool SameAsStored(const SavedGameRecord& a, const SavedGameRecord& b) {
  return Dump(a.ToJson()) == Dump(b.ToJson());
}

// A missing file gives nullopt, which compares unequal to any bytes, even to an empty file's.
std::optional<Bytes> FileOf(const MemoryStorage& storage, std::string_view path) {
  if (!storage.Exists(path)) return std::nullopt;
  return storage.ReadAll(path);
}

std::string CheckMerge(const SavedGameRecord& before, const SavedGameRecord& after) {
  // Each entry of FIELDS carries a pointer to member, so one loop compares the same field in both
  // records and can name the one that failed.
  for (const ZimborCustomizations::Field& field : ZimborCustomizations::FIELDS) {
    if (after.unlockedZimborCustomizations.*field.member <
        before.unlockedZimborCustomizations.*field.member) {
      return std::string("the merge lowered the unlocked ") + field.name;
    }
  }
  if (after.lastUnlockedEncyclopediaEntry < before.lastUnlockedEncyclopediaEntry ||
      after.unlockedEncyclopediaEntries < before.unlockedEncyclopediaEntries) {
    return "the merge lowered an encyclopedia counter";
  }
  // For bools, greater means true before and false after, so gaining a flag passes and losing one
  // fails.
  if (before.arePuzzlesUnlocked > after.arePuzzlesUnlocked ||
      before.showLevelsButton > after.showLevelsButton) {
    return "the merge cleared an unlock flag";
  }
  const std::vector<LevelData>* lists[][2] = {{&before.levelsData, &after.levelsData},
                                              {&before.puzzlesLevelsData, &after.puzzlesLevelsData}};
  for (const auto& [old, merged] : lists) {
    // This comes before the loop because the loop indexes the merged list up to the old size. A
    // longer merged list is fine: the cloud may know more levels.
    if (merged->size() < old->size()) return "the merge dropped levels";
    for (std::size_t i = 0; i < old->size(); ++i) {
      // Written as a negated <= so that a NaN in the merged list fails too. With an old time of
      // 31.5, a merged 20 passes while 40 or NaN does not; an old infinity accepts a finite time.
      if (!((*merged)[i].completionTime <= (*old)[i].completionTime)) return "the merge lost a best time";
      if ((*merged)[i].wasSkipped && !(*old)[i].wasSkipped)
        return "the merge marked a completed level skipped";
    }
  }
  // What stays on the device.
  SavedGameRecord kept = after;
  kept.currentZimborCustomizations = before.currentZimborCustomizations;
  kept.unlockedZimborCustomizations = before.unlockedZimborCustomizations;
  kept.lastUnlockedEncyclopediaEntry = before.lastUnlockedEncyclopediaEntry;
  kept.unlockedEncyclopediaEntries = before.unlockedEncyclopediaEntries;
  kept.arePuzzlesUnlocked = before.arePuzzlesUnlocked;
  kept.levelsData = before.levelsData;
  kept.puzzlesLevelsData = before.puzzlesLevelsData;
  kept.showLevelsButton = before.showLevelsButton;
  if (!SameAsStored(kept, before)) return "the merge changed a field the cloud does not carry";
  return "";
}

std::string CheckMainFile(std::span<const std::uint8_t> data) {
  const SavedGameRecord good = GoodRecord();
  const Bytes goodBytes = EncodeRecord(good.ToJson());
  const Bytes bytes(data.begin(), data.end());
  // The expected outcome hangs on this: a decoded record must be what the game loads, and nullopt
  // means the backup must be loaded instead.
  const std::optional<engine::json::Json> main = DecodeRecord(bytes);
  MemoryStorage storage;
  storage.WriteAll(SaveFile::SAVE_FILE_PATH, bytes);
  storage.WriteAll(SaveFile::BACKUP_FILE_PATH, goodBytes);

  SavedGameRecord loaded;
  {
    Launch launch(storage);
    if (!launch.IsTheInstance()) return "another saved game is alive";
    loaded = launch.Record();
    if (main) {
      // Starts from the defaults, so fields the bytes lack are expected to hold their first-run
      // values.
      SavedGameRecord expected;
      expected.ReadJson(*main, nullptr);
      if (!SameAsStored(loaded, expected)) return "a usable main file did not give its record";
    } else if (!(loaded == good)) {
      return "unusable bytes did not give the backup's record";
    }
    if (!launch.game.SaveLocal()) return "saving what was loaded failed";
    // A usable main file becomes the backup; a broken one is never pushed over a good backup.
    if (FileOf(storage, SaveFile::BACKUP_FILE_PATH) != (main ? bytes : goodBytes))
      return main ? "the save did not keep the previous file as the backup" : "a save lost the good backup";
  }
  // Loads the file SaveLocal has just written. The comparison goes through the stored form because
  // loaded may hold a NaN taken from the checked bytes.
  Launch again(storage);
  if (!SameAsStored(again.Record(), loaded)) return "a save did not load back as written";
  return "";
}

std::string CheckCloudData(std::span<const std::uint8_t> data) {
  const SavedGameRecord good = GoodRecord();
  const Bytes bytes(data.begin(), data.end());
  const bool isRecord = !bytes.empty() && DecodeRecord(bytes).has_value();
  MemoryStorage storage;
  storage.WriteAll(SaveFile::SAVE_FILE_PATH, EncodeRecord(good.ToJson()));
  // Plain auto makes a copy here, so a save made by the merge cannot change what it is compared
  // with.
  const auto filesBefore = storage.Files();

  SavedGameRecord merged;
  {
    Launch launch(storage);
    if (!launch.IsTheInstance()) return "another saved game is alive";
    const bool accepted = launch.game.MergeCloudSavedGameData(bytes);
    if (accepted != isRecord)
      return accepted ? "the merge took bytes that hold no record" : "the merge refused a record";
    if (!accepted) {
      if (!(launch.Record() == good)) return "a refused merge changed the record";
      if (storage.Files() != filesBefore) return "a refused merge saved";
      return "";
    }
    // Taken before the second merge below, which must leave the record equal to this copy.
    merged = launch.Record();
    if (std::string problem = CheckMerge(good, merged); !problem.empty()) return problem;

    // The cloud copy of what was merged reads back the same.
    std::optional<engine::json::Json> out = DecodeRecord(launch.game.GetCloudSavedGameData());
    if (!out) return "the cloud record does not read back";
    CloudSavedGame cloud;
    cloud.ReadJson(*out, nullptr);
    // Both sides are cut down to the cloud fields and compared as text, which lets a NaN match
    // itself.
    if (Dump(cloud.ToJson()) != Dump(CloudSavedGame::From(merged).ToJson()))
      return "the cloud record did not read back as written";

    // Progress already merged is merged again without change.
    if (!launch.game.MergeCloudSavedGameData(bytes)) return "the merge refused the same record twice";
    if (!SameAsStored(launch.Record(), merged)) return "merging the same record twice changed it";
  }
  // The merge was saved on the device.
  Launch again(storage);
  if (!SameAsStored(again.Record(), merged)) return "a merge was not saved";
  return "";
}

}  // namespace

// Must hold no NaN, since the checks compare it with == and a NaN never equals itself. Its
// progress lies above the defaults, such as hair 4 and six encyclopedia entries, so a merge that
// lowers something has something to lower. The infinite time marks a skipped level between two
// completed ones.
SavedGameRecord GoodRecord() {
  SavedGameRecord record;
  record.firstLaunch = false;
  record.language = SupportedLanguages::Russian;
  record.unlockedZimborCustomizations.hair = 4;
  record.currentZimborCustomizations.hair = 3;
  record.unlockedEncyclopediaEntries = 6;
  record.arePuzzlesUnlocked = true;
  record.levelsData = {{31.5f, false}, {std::numeric_limits<float>::infinity(), true}, {8.0f, false}};
  record.puzzlesLevelsData = {{12.0f, false}};
  record.achievementsData = {{true, false}, {true, true}};
  record.nativeWidth = 1080;
  record.nativeHeight = 2400;
  return record;
}

std::string CheckSaveBytes(std::span<const std::uint8_t> data) {
  if (std::string problem = CheckMainFile(data); !problem.empty()) return problem;
  return CheckCloudData(data);
}

}  // namespace game::persistence::testing
