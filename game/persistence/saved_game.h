// The saved game manager, one instance for the whole run: it carries every remembered field (see
// SavedGameRecord), loads them from the device the moment it is created, writes them back when other
// parts of the game ask for a local or a full save, and exchanges the reduced cloud copy with the game
// services. Other parts read and write its fields directly, then call SaveLocal() or Save().
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "engine/storage/storage.h"
#include "game/common/level_params_services.h"
#include "game/persistence/achievement_data.h"
#include "game/persistence/cloud_merge.h"
#include "game/persistence/cloud_save_writer.h"
#include "game/persistence/cloud_saved_game.h"
#include "game/persistence/level_data.h"
#include "game/persistence/save_file.h"
#include "game/persistence/saved_game_record.h"
#include "game/persistence/zimbor_customizations.h"

namespace game::persistence {

class SavedGame : public engine::scene::Behaviour, public SavedGameRecord, public common::ILevelProgress {
 public:
  using LevelData = persistence::LevelData;
  using AchievementData = persistence::AchievementData;
  using ZimborCustomizations = persistence::ZimborCustomizations;
  using CloudSavedGame = persistence::CloudSavedGame;

  // The scene's one SavedGame, or nullptr.
  static SavedGame* instance(const engine::scene::Scene& scene);

  // The files live in `storage`, which must outlive the saved game: the player's data folder in the
  // apps, memory in tests.
  explicit SavedGame(engine::storage::Storage& storage);
  ~SavedGame() override;

  // Becomes the instance and loads; a later copy destroys its own object and loads nothing.
  void Awake() override;
  void OnDestroy() override;

  // Fills the fields from "/save.dat", else from "/save.bak"; with neither usable they keep their values.
  void Load();
  // Writes the record to the device, keeping the previous save as the backup; false when the write failed
  // (or when this is a duplicate about to be destroyed).
  bool SaveLocal();
  // SaveLocal(), then the cloud copy through the game services when they are there.
  void Save() override;

  // The cloud record built from the fields now, scrambled.
  std::vector<std::uint8_t> GetCloudSavedGameData() const;
  // Unscrambles and merges a cloud record (see cloud_merge.h), then saves locally. Data that is empty
  // or holds no record changes nothing, saves nothing and gives false. Before a write of its own the
  // device keeps its face (CloudFace::Keep).
  bool MergeCloudSavedGameData(std::vector<std::uint8_t> data, CloudFace face = CloudFace::Take);

  // Back to a fresh start of the story: face parts, encyclopedia, both level sets and the one-time
  // unlock flags. Settings, achievements and the first-launch flag stay. Then Save(), so the cloud
  // copy is reset too.
  void ResetProgress() override;

  // The game services register here to write the cloud copy on every Save(); nullptr unregisters.
  void SetCloudSaveWriter(ICloudSaveWriter* writer) { _cloudSaveWriter = writer; }

  // Raised when a cloud merge has replaced the face Zimbor wears, so his face texture can be rebuilt.
  engine::Signal<> onCurrentFaceReplaced;

  // What the level controller reads and writes of the player's progress.
  common::LevelsType GetSavedLevelsType() const override { return levelsType; }
  void SaveLevelsTypeLocally(common::LevelsType type) override;
  bool IsFirstLaunch() const override { return firstLaunch; }
  int GetLevelRecordsCount(common::LevelsType levelsType) const override;
  std::optional<common::LevelRecord> GetLevelRecord(common::LevelsType levelsType,
                                                    int levelIndex) const override;
  void SetLevelRecord(common::LevelsType levelsType, int levelIndex,
                      const common::LevelRecord& record) override;
  void UnlockAllLevels(int storyLevelsCount, int puzzlesLevelsCount) override;
  int GetInitialColorPreset() const override { return initialColorPreset; }
  void SetInitialColorPreset(int preset) override { initialColorPreset = preset; }
  int GetUnlockedEncyclopediaEntries() const override { return unlockedEncyclopediaEntries; }
  void SetUnlockedEncyclopediaEntries(int count) override { unlockedEncyclopediaEntries = count; }

  static std::string_view GetSaveFilePath() { return SaveFile::SAVE_FILE_PATH; }
  static std::string_view GetSaveFileBackupPath() { return SaveFile::BACKUP_FILE_PATH; }

 private:
  bool LoadFile(std::string_view fileName);

  void ResetMiscSettings();
  void ResetZimborCustomizations();
  void ResetEncyclopedia();
  void ResetLevelsData();

  SaveFile _file;
  ICloudSaveWriter* _cloudSaveWriter = nullptr;
  bool _isDuplicate = false;
};

}  // namespace game::persistence
