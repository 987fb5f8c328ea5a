#include "game/persistence/legacy_web_progress.h"

#include <optional>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/common/level_catalogue.h"
#include "game/persistence/save_file.h"

namespace game::persistence {

namespace {

// The levels 1, 2, 3, ... of a set that were finished, up to the first one that was not: the records
// of a set have no gaps, the level after the last record being the one to play.
std::vector<LevelData> UnbrokenRecords(const std::set<std::string>& finished, common::LevelsType type) {
  std::vector<LevelData> records;
  while (finished.contains(
      common::MakeLevelUnitName(common::LevelsState::Gameplay, type, static_cast<int>(records.size()) + 1))) {
    // Finished, but the old file kept no time: the record's "no time", as for a skipped level.
    records.push_back(LevelData{});
  }
  return records;
}

}  // namespace

bool ApplyLegacyWebProgress(std::string_view text, SavedGameRecord& record, std::string& error) {
  std::string parseError;
  const std::optional<engine::json::Json> progress = engine::json::Parse(text, parseError);
  if (!progress) {
    error = parseError;
    return false;
  }
  if (!progress->is_object()) {
    error = "the progress is not a JSON object";
    return false;
  }
  std::set<std::string> finished;
  if (const auto list = progress->find("finished"); list != progress->end()) {
    if (!list->is_array()) {
      error = "\"finished\" is not a list of levels";
      return false;
    }
    // Anything but a level's name (a sample played, a stray value) stands for no level of a set.
    for (const engine::json::Json& name : *list) {
      if (name.is_string()) finished.insert(name.get<std::string>());
    }
  }
  record.levelsData = UnbrokenRecords(finished, common::LevelsType::Story);
  record.puzzlesLevelsData = UnbrokenRecords(finished, common::LevelsType::Puzzles);
  // The game goes on in the set the player was in.
  record.levelsType = common::LevelsType::Story;
  if (const auto level = progress->find("level"); level != progress->end() && level->is_string()) {
    const std::optional<common::LevelUnit> unit = common::ParseLevelUnitName(level->get<std::string>());
    if (unit && unit->kind == common::LevelUnit::Kind::Puzzles)
      record.levelsType = common::LevelsType::Puzzles;
  }
  // They have played: the game's first launch is behind them.
  record.firstLaunch = false;
  return true;
}

LegacyWebProgressCarryOver CarryOverLegacyWebProgress(engine::storage::Storage& storage) {
  if (!storage.Exists(LEGACY_WEB_PROGRESS_PATH)) return LegacyWebProgressCarryOver::None;
  // The backup alone is a saved game too: the saved game falls back on it.
  if (storage.Exists(SaveFile::SAVE_FILE_PATH) || storage.Exists(SaveFile::BACKUP_FILE_PATH)) {
    return LegacyWebProgressCarryOver::AlreadySaved;
  }
  const std::string file(LEGACY_WEB_PROGRESS_PATH);
  const std::optional<std::vector<std::uint8_t>> bytes = storage.ReadAll(LEGACY_WEB_PROGRESS_PATH);
  SavedGameRecord record;
  std::string error;
  if (!bytes ||
      !ApplyLegacyWebProgress(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                              record, error)) {
    engine::LogError("saved game: cannot carry " + file + " over: " + (bytes ? error : "it cannot be read") +
                     "; it is left as it is");
    return LegacyWebProgressCarryOver::Unreadable;
  }
  SaveFile saveFile(storage);
  if (!saveFile.Write(record.ToJson())) {
    engine::LogError("saved game: cannot write the progress of " + file + " into " +
                     std::string(SaveFile::SAVE_FILE_PATH) + "; trying again next time");
    return LegacyWebProgressCarryOver::WriteFailed;
  }
  engine::LogInfo("saved game: carried " + file + " over (" + std::to_string(record.levelsData.size()) +
                  " story and " + std::to_string(record.puzzlesLevelsData.size()) + " puzzle levels)");
  // Once carried, the old file would only be read again if the saved game were lost.
  if (!storage.Delete(LEGACY_WEB_PROGRESS_PATH)) {
    engine::LogWarning("saved game: cannot delete " + file + "; the saved game comes first from now on");
  }
  return LegacyWebProgressCarryOver::Carried;
}

}  // namespace game::persistence
