/*
 * Merges field by field into local and only reads cloud. The steps touch separate fields, so none
 * depends on another's result. Because they use maximum, minimum, logical and/or or plain copying,
 * merging the same cloud copy a second time changes nothing more.
 */
#include "game/persistence/cloud_merge.h"

#include <algorithm>

namespace game::persistence {

void MergeCloudSavedGame(SavedGameRecord& local, const CloudSavedGame& cloud, CloudFace face) {
  MergeZimborCustomizations(local, cloud, face);
  MergeEncyclopedia(local, cloud);
  MergeLevelsData(local, cloud);
  MergeMisc(local, cloud);
}

void MergeZimborCustomizations(SavedGameRecord& local, const CloudSavedGame& cloud, CloudFace face) {
  // Walks the FIELDS table of member pointers, so an unlock count that is not listed there would
  // not be merged.
  for (const ZimborCustomizations::Field& field : ZimborCustomizations::FIELDS) {
    int32_t& unlocked = local.unlockedZimborCustomizations.*field.member;
    unlocked = std::max(unlocked, cloud.unlockedZimborCustomizations.*field.member);
  }
  if (face == CloudFace::Take) local.currentZimborCustomizations = cloud.currentZimborCustomizations;
}

void MergeEncyclopedia(SavedGameRecord& local, const CloudSavedGame& cloud) {
  // The counters are compared separately, so the result may mix both sides: 5 and 2 here with 3
  // and 4 in the cloud give 5 and 4.
  local.lastUnlockedEncyclopediaEntry =
      std::max(local.lastUnlockedEncyclopediaEntry, cloud.lastUnlockedEncyclopediaEntry);
  local.unlockedEncyclopediaEntries =
      std::max(local.unlockedEncyclopediaEntries, cloud.unlockedEncyclopediaEntries);
}

void MergeLevelsData(SavedGameRecord& local, const CloudSavedGame& cloud) {
  local.arePuzzlesUnlocked = local.arePuzzlesUnlocked || cloud.arePuzzlesUnlocked;
  MergeLevelsData(local.levelsData, cloud.levelsData);
  MergeLevelsData(local.puzzlesLevelsData, cloud.puzzlesLevelsData);
  MergeHintsUsed(local.levelsHintsUsed, cloud.levelsHintsUsed);
  MergeHintsUsed(local.puzzlesLevelsHintsUsed, cloud.puzzlesLevelsHintsUsed);
}

void MergeHintsUsed(std::vector<int32_t>& local, const std::vector<int32_t>& cloud) {
  // New entries start at 0 and then take the cloud's count: [1] merged with [0, 3] becomes [1, 3].
  // A longer local list keeps its tail.
  if (local.size() < cloud.size()) local.resize(cloud.size(), 0);
  for (std::size_t i = 0; i < cloud.size(); ++i) local[i] = std::max(local[i], cloud[i]);
}

void MergeLevelsData(std::vector<LevelData>& local, const std::vector<LevelData>& cloud) {
  for (std::size_t i = 0; i < cloud.size(); ++i) {
    if (i >= local.size()) {
      // Earlier passes have filled every lower index, so the appended entry lands exactly at i.
      local.push_back(cloud[i]);
      continue;
    }
    // Written as "cloud is better" so that a time that is no number never replaces a real one.
    if (cloud[i].completionTime < local[i].completionTime) local[i].completionTime = cloud[i].completionTime;
    local[i].wasSkipped = local[i].wasSkipped && cloud[i].wasSkipped;
  }
}

void MergeMisc(SavedGameRecord& local, const CloudSavedGame& cloud) {
  local.showLevelsButton = local.showLevelsButton || cloud.showLevelsButton;
}

}  // namespace game::persistence
