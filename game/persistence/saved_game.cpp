/*
 * Holds the player's progress as a scene service, loads it on Awake, saves it to the device and
 * exchanges a reduced copy with the cloud. A full save writes the device file first and then calls
 * the registered writer; cloud bytes coming in are decoded, merged into the fields and saved on
 * the device only. Level numbers start at 1, while the record lists start at 0. Most setters and
 * the single resets change memory only, so a save has to follow.
 */
#include "game/persistence/saved_game.h"

#include <optional>
#include <utility>

#include "engine/scene/scene.h"
#include "game/persistence/cloud_merge.h"

namespace game::persistence {

SavedGame* SavedGame::instance(const engine::scene::Scene& scene) {
  return scene.GetService<SavedGame>();
}

SavedGame::SavedGame(engine::storage::Storage& storage) : _file(storage) {}

SavedGame::~SavedGame() = default;

void SavedGame::Awake() {
  if (!GetScene().ClaimService(this)) {
    // Until it is gone it holds only defaults, which must never be written over the player's save.
    _isDuplicate = true;
    GetScene().Destroy(GetObject());
    return;
  }
  // At once, so that every manager created after this one can read its settings when it starts.
  Load();
}

void SavedGame::OnDestroy() {
  GetScene().ReleaseService(this);
}

void SavedGame::Load() {
  // The main file goes first, not just because it is newer: this read also tells SaveFile whether
  // the main file is fit to become the backup.
  if (LoadFile(GetSaveFilePath())) return;
  LoadFile(GetSaveFileBackupPath());
}

bool SavedGame::LoadFile(std::string_view fileName) {
  std::optional<engine::json::Json> record = _file.Read(fileName);
  if (!record) return false;
  // A field of the wrong type keeps its value; the rest of the file still counts.
  ReadJson(*record, nullptr);
  return true;
}

bool SavedGame::SaveLocal() {
  if (_isDuplicate) return false;
  return _file.Write(SavedGameRecord::ToJson());
}

void SavedGame::Save() {
  SaveLocal();
  // The cloud data is built from the fields in memory, not from the file just written, so a failed
  // device write does not hold it back.
  if (_cloudSaveWriter) _cloudSaveWriter->SaveGameToCloud();
}

std::vector<std::uint8_t> SavedGame::GetCloudSavedGameData() const {
  return EncodeRecord(CloudSavedGame::From(*this).ToJson());
}

bool SavedGame::MergeCloudSavedGameData(std::vector<std::uint8_t> data, CloudFace face) {
  if (data.empty()) return false;
  std::optional<engine::json::Json> json = DecodeRecord(std::move(data));
  if (!json) return false;
  CloudSavedGame cloud;
  cloud.ReadJson(*json, nullptr);
  MergeCloudSavedGame(*this, cloud, face);
  // Raised after the merge, so that listeners already find the new face in the fields.
  if (face == CloudFace::Take) onCurrentFaceReplaced.Invoke();
  // Not Save(), which would ask the writer for another cloud write from within a merge.
  SaveLocal();
  return true;
}

void SavedGame::ResetProgress() {
  ResetMiscSettings();
  ResetZimborCustomizations();
  ResetEncyclopedia();
  ResetLevelsData();
  // One save after all four resets, so no half-reset state is written and the backup is rotated
  // just once.
  Save();
}

int SavedGame::GetLevelRecordsCount(common::LevelsType levelsType) const {
  const std::vector<LevelData>* list = GetLevelsData(levelsType);
  return list ? static_cast<int>(list->size()) : 0;
}

void SavedGame::SaveLevelsTypeLocally(common::LevelsType type) {
  levelsType = type;
  // The cloud copy has no field for the levels type, so a device save is enough.
  SaveLocal();
}

std::optional<common::LevelRecord> SavedGame::GetLevelRecord(common::LevelsType type, int levelIndex) const {
  const std::vector<LevelData>* list = GetLevelsData(type);
  // With three records, levels 1 to 3 read entries 0 to 2; level 0 or 4 gives nothing.
  if (!list || levelIndex < 1 || levelIndex > static_cast<int>(list->size())) return std::nullopt;
  const LevelData& data = (*list)[static_cast<std::size_t>(levelIndex - 1)];
  return common::LevelRecord{data.completionTime, data.wasSkipped};
}

void SavedGame::SetLevelRecord(common::LevelsType type, int levelIndex, const common::LevelRecord& record) {
  std::vector<LevelData>* list = GetLevelsData(type);
  if (!list || levelIndex < 1) return;
  // Grows the list and never shrinks it. Setting level 5 when there are three records adds entries
  // for 4 and 5, and level 4 keeps the defaults: infinite time, not skipped.
  if (static_cast<int>(list->size()) < levelIndex) list->resize(static_cast<std::size_t>(levelIndex));
  LevelData& data = (*list)[static_cast<std::size_t>(levelIndex - 1)];
  data.completionTime = record.completionTime;
  data.wasSkipped = record.wasSkipped;
}

void SavedGame::UnlockAllLevels(int storyLevelsCount, int puzzlesLevelsCount) {
  // Levels count as unlocked by having a record, so missing ones are added with default values.
  // Existing times stay, and a list already longer than the count is not cut.
  if (static_cast<int>(levelsData.size()) < storyLevelsCount)
    levelsData.resize(static_cast<std::size_t>(storyLevelsCount));
  if (static_cast<int>(puzzlesLevelsData.size()) < puzzlesLevelsCount)
    puzzlesLevelsData.resize(static_cast<std::size_t>(puzzlesLevelsCount));
  // The popup is asked for only when the puzzles were still locked, so a second call does not
  // bring it up again.
  if (!arePuzzlesUnlocked) {
    arePuzzlesUnlocked = true;
    showPuzzlesLevelsPopup = true;
  }
  showLevelsButton = true;
  Save();
}

void SavedGame::ResetMiscSettings() {
  showWardrobeIntro = true;
  initialColorPreset = 0;
  showLevelsButton = false;
  showPuzzlesLevelsPopup = false;
}

void SavedGame::ResetZimborCustomizations() {
  currentZimborCustomizations = ZimborCustomizations{};
  unlockedZimborCustomizations = ZimborCustomizations{};
}

void SavedGame::ResetEncyclopedia() {
  lastUnlockedEncyclopediaEntry = 0;
  // The same starting count as the default in CloudSavedGame; keep the two equal.
  unlockedEncyclopediaEntries = 2;
}

void SavedGame::ResetLevelsData() {
  levelsType = common::LevelsType::Story;
  levelsData.clear();
  arePuzzlesUnlocked = false;
  puzzlesLevelsData.clear();
  levelsHintsUsed.clear();
  puzzlesLevelsHintsUsed.clear();
}

}  // namespace game::persistence
