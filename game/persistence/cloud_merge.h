// Folding the cloud copy of the progress into the one on the device. Progress only ever grows: unlocked
// counts and encyclopedia counters take the larger side, a level counts as completed when it was
// completed on either side and keeps the better time, and the flags that unlock things stay set. The
// face Zimbor wears is the one thing the cloud simply imposes.
#pragma once

#include <vector>

#include "game/persistence/cloud_saved_game.h"
#include "game/persistence/level_data.h"
#include "game/persistence/saved_game_record.h"

namespace game::persistence {

// Whether the merge takes the face the cloud copy wears: a read does, while the merge that comes before
// a device's own write keeps the device's face, which is the newer one.
enum class CloudFace { Take, Keep };

// All the steps below, in this order.
void MergeCloudSavedGame(SavedGameRecord& local, const CloudSavedGame& cloud,
                         CloudFace face = CloudFace::Take);

// Each unlocked count becomes the larger side's; the worn face becomes the cloud's (unless kept).
void MergeZimborCustomizations(SavedGameRecord& local, const CloudSavedGame& cloud,
                               CloudFace face = CloudFace::Take);
// Both encyclopedia counters become the larger side's.
void MergeEncyclopedia(SavedGameRecord& local, const CloudSavedGame& cloud);
// The puzzle set is open when it is open on either side; then both level lists and both hint lists
// merge.
void MergeLevelsData(SavedGameRecord& local, const CloudSavedGame& cloud);
// Entry by entry: the better time, skipped only when skipped on both sides; entries that only the cloud
// has are appended, entries that only the device has stay.
void MergeLevelsData(std::vector<LevelData>& local, const std::vector<LevelData>& cloud);
// Hints shown per level: each level keeps the larger count, so a level helped on either device does not
// count as solved without hints on the other.
void MergeHintsUsed(std::vector<int32_t>& local, const std::vector<int32_t>& cloud);
// The levels button stays shown when it is shown on either side.
void MergeMisc(SavedGameRecord& local, const CloudSavedGame& cloud);

}  // namespace game::persistence
