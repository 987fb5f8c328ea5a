// Merging the cloud copy into the device's progress: the level-list rule case by case, and the record
// rules (unlocked counts and encyclopedia counters never drop, flags stay set, the cloud's face wins,
// everything outside the cloud record stays).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/persistence/cloud_merge.h"

namespace game::persistence {
namespace {

// Each test builds a device side and a cloud side in memory, makes one merge call that changes its
// first argument in place, and compares that argument with the expected result. The level lists
// are checked alone first, then through the overload that takes whole records. The remaining tests
// go through MergeCloudSavedGame, which merges the hint counts, flags, customizations and
// encyclopedia counters. The tests share nothing but the constant and helper below.
constexpr float INF = std::numeric_limits<float>::infinity();
// An infinite time loses to every finite one, and unlike NaN it equals itself, so skipped entries
// can still be compared.
const LevelData SKIPPED{INF, true};

LevelData Done(float time) {
  return {time, false};
}

TEST(CloudMergeTest, LevelListsMergeEntryByEntry) {
  struct Case {
    const char* name;
    std::vector<LevelData> local;
    std::vector<LevelData> cloud;
    std::vector<LevelData> merged;
  };
  // Entries pair up by index, so one merged list can mix both sides: {30, 5} with {20, 8} gives
  // {20, 5}. NaN appears only as cloud input, because an expected NaN would not equal itself.
  const Case cases[] = {
      {"both empty", {}, {}, {}},
      {"the cloud has more levels: appended as they are",
       {Done(10)},
       {Done(12), SKIPPED, Done(3.5f)},
       {Done(10), SKIPPED, Done(3.5f)}},
      {"the device has more levels: kept",
       {Done(10), Done(20), SKIPPED},
       {Done(11)},
       {Done(10), Done(20), SKIPPED}},
      {"skipped here, completed there", {SKIPPED}, {Done(42.5f)}, {Done(42.5f)}},
      {"completed here, skipped there", {Done(42.5f)}, {SKIPPED}, {Done(42.5f)}},
      {"skipped on both sides", {SKIPPED}, {SKIPPED}, {SKIPPED}},
      {"the better time wins either way", {Done(30), Done(5)}, {Done(20), Done(8)}, {Done(20), Done(5)}},
      {"a cloud time that is no number never replaces one",
       {Done(9)},
       {{std::numeric_limits<float>::quiet_NaN(), false}},
       {Done(9)}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The merge writes into its first argument, and the case table is const, so it works on a
    // copy.
    std::vector<LevelData> local = testCase.local;
    MergeLevelsData(local, testCase.cloud);
    EXPECT_EQ(local, testCase.merged);
  }
}

TEST(CloudMergeTest, BothLevelSetsAndThePuzzleUnlockMerge) {
  SavedGameRecord local;
  local.levelsData = {SKIPPED};
  CloudSavedGame cloud;
  cloud.levelsData = {Done(7), Done(8)};
  cloud.puzzlesLevelsData = {Done(1)};
  // The skipped first level takes the cloud's 7 and the 8 is appended; the empty puzzle list takes
  // the cloud's single entry.
  MergeLevelsData(local, cloud);
  EXPECT_EQ(local.levelsData, (std::vector<LevelData>{Done(7), Done(8)}));
  EXPECT_EQ(local.puzzlesLevelsData, (std::vector<LevelData>{Done(1)}));
}

TEST(CloudMergeTest, HintCountsKeepTheLargerSideLevelByLevel) {
  SavedGameRecord local;
  local.levelsHintsUsed = {0, 3, 1};
  local.puzzlesLevelsHintsUsed = {2};
  CloudSavedGame cloud;
  // Index by index the larger count wins: 0 and 1 give 1, 3 and 0 give 3. The zero at index 3 must
  // be kept, or the 4 would move to another level.
  cloud.levelsHintsUsed = {1, 0, 1, 0, 4};
  MergeCloudSavedGame(local, cloud);
  EXPECT_EQ(local.levelsHintsUsed, (std::vector<int32_t>{1, 3, 1, 0, 4}));
  EXPECT_EQ(local.puzzlesLevelsHintsUsed, (std::vector<int32_t>{2}))
      << "a cloud copy from before the counts takes nothing away";
}

TEST(CloudMergeTest, FlagsStaySetWhenSetOnEitherSide) {
  for (bool onDevice : {false, true}) {
    // The pair with both sides unset matters too: it catches a merge that sets the flags
    // regardless.
    for (bool inCloud : {false, true}) {
      SavedGameRecord local;
      local.arePuzzlesUnlocked = local.showLevelsButton = onDevice;
      CloudSavedGame cloud;
      cloud.arePuzzlesUnlocked = cloud.showLevelsButton = inCloud;
      MergeCloudSavedGame(local, cloud);
      EXPECT_EQ(local.arePuzzlesUnlocked, onDevice || inCloud) << onDevice << inCloud;
      EXPECT_EQ(local.showLevelsButton, onDevice || inCloud) << onDevice << inCloud;
    }
  }
}

TEST(CloudMergeTest, CountsNeverDropAndTheCloudsFaceWins) {
  SavedGameRecord local;
  // Each side leads in some fields, so copying either side whole would fail: the device has more
  // skins, the cloud more hair.
  local.unlockedZimborCustomizations.skin = 5;
  local.unlockedZimborCustomizations.hair = 2;
  local.unlockedZimborCustomizations.hairColor = 9;
  // The cloud leaves this field at its default, so the device's 2 must be overwritten rather than
  // kept as the larger value.
  local.currentZimborCustomizations.hair = 2;
  local.lastUnlockedEncyclopediaEntry = 6;
  local.unlockedEncyclopediaEntries = 3;
  CloudSavedGame cloud;
  cloud.unlockedZimborCustomizations.skin = 3;
  cloud.unlockedZimborCustomizations.hair = 4;
  cloud.unlockedZimborCustomizations.glasses = 7;
  cloud.currentZimborCustomizations.glasses = 7;
  cloud.lastUnlockedEncyclopediaEntry = 4;
  cloud.unlockedEncyclopediaEntries = 10;

  MergeCloudSavedGame(local, cloud);
  ZimborCustomizations unlocked;
  unlocked.skin = 5;
  unlocked.hair = 4;
  unlocked.hairColor = 9;
  unlocked.glasses = 7;
  EXPECT_EQ(local.unlockedZimborCustomizations, unlocked);
  EXPECT_EQ(local.currentZimborCustomizations, cloud.currentZimborCustomizations)
      << "the worn face is taken as it is, whatever the device wore";
  EXPECT_EQ(local.lastUnlockedEncyclopediaEntry, 6);
  EXPECT_EQ(local.unlockedEncyclopediaEntries, 10);
}

TEST(CloudMergeTest, WhatTheCloudDoesNotHoldStaysAsItIs) {
  SavedGameRecord local;
  local.firstLaunch = false;
  local.initialColorPreset = 4;
  local.language = SupportedLanguages::French;
  local.levelsType = common::LevelsType::Puzzles;
  local.achievementsData = {{true, true}};
  local.showPuzzlesLevelsPopup = true;
  local.nativeWidth = 1080;
  // Copied before the merge, since local is changed in place.
  SavedGameRecord expected = local;
  MergeCloudSavedGame(local, CloudSavedGame{});
  EXPECT_EQ(local, expected);
}

}  // namespace
}  // namespace game::persistence
