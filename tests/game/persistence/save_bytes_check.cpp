#include "tests/game/persistence/save_bytes_check.h"

#include <limits>
#include <optional>
#include <vector>

#include "engine/json/json.h"
#include "engine/storage/memory_storage.h"
#include "game/persistence/cloud_merge.h"
#include "game/persistence/save_file.h"

namespace game::persistence::testing {

namespace {

using engine::json::Dump;
using engine::json::Json;

std::string CheckMerge(const SavedGameRecord& before, const SavedGameRecord& after) {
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
  if (before.arePuzzlesUnlocked > after.arePuzzlesUnlocked ||
      before.showLevelsButton > after.showLevelsButton) {
    return "the merge cleared an unlock flag";
  }
  const std::vector<LevelData>* lists[][2] = {{&before.levelsData, &after.levelsData},
                                              {&before.puzzlesLevelsData, &after.puzzlesLevelsData}};
  for (const auto& [old, merged] : lists) {
    if (merged->size() < old->size()) return "the merge dropped levels";
    for (std::size_t i = 0; i < old->size(); ++i) {
      if (!((*merged)[i].completionTime <= (*old)[i].completionTime)) return "the merge lost a best time";
      if ((*merged)[i].wasSkipped && !(*old)[i].wasSkipped)
        return "the merge marked a completed level skipped";
    }
  }
  return "";
}

}  // namespace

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
  const SavedGameRecord good = GoodRecord();
  const std::vector<std::uint8_t> goodBytes = EncodeRecord(good.ToJson());
  engine::storage::MemoryStorage storage;
  storage.WriteAll(SaveFile::SAVE_FILE_PATH, data);
  storage.WriteAll(SaveFile::BACKUP_FILE_PATH, goodBytes);

  // Loading as the saved game does: the main file, else the backup.
  SaveFile file(storage);
  SavedGameRecord loaded;
  std::optional<Json> main = file.Read(SaveFile::SAVE_FILE_PATH);
  if (main) {
    loaded.ReadJson(*main, nullptr);
  } else {
    std::optional<Json> backup = file.Read(SaveFile::BACKUP_FILE_PATH);
    if (!backup) return "the good backup did not load";
    loaded.ReadJson(*backup, nullptr);
    if (!(loaded == good)) return "unusable bytes did not give the backup's record";
  }
  if (file.IsMainFileBroken() == main.has_value()) return "the main file's state is wrong";

  if (!file.Write(loaded.ToJson())) return "saving what was loaded failed";
  if (!main && storage.ReadAll(SaveFile::BACKUP_FILE_PATH) != goodBytes) return "a save lost the good backup";
  std::optional<Json> written = file.Read(SaveFile::SAVE_FILE_PATH);
  if (!written) return "a written save does not load";
  SavedGameRecord reloaded;
  reloaded.ReadJson(*written, nullptr);
  if (Dump(reloaded.ToJson()) != Dump(loaded.ToJson())) return "a save did not load back as written";

  // The same bytes as cloud data.
  std::optional<Json> cloudJson = DecodeRecord(std::vector<std::uint8_t>(data.begin(), data.end()));
  if (!cloudJson) return "";
  CloudSavedGame cloud;
  cloud.ReadJson(*cloudJson, nullptr);
  SavedGameRecord merged = good;
  MergeCloudSavedGame(merged, cloud);
  return CheckMerge(good, merged);
}

}  // namespace game::persistence::testing
