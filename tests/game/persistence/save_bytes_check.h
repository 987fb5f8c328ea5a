// What must hold for any bytes found in the save file or received as cloud data, shared by the fuzzer
// entry point and the test that feeds the loader random and mutated bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "game/persistence/saved_game_record.h"

namespace game::persistence::testing {

// A played record whose save stands as the backup while the checked bytes are the main file.
SavedGameRecord GoodRecord();

// Loads the bytes as "/save.dat" beside a good "/save.bak", saves what was loaded and loads that again,
// then merges the bytes as cloud data into the good record. Gives what went wrong, or "" when all held:
// unusable bytes give the backup's record and never cost the backup, a save reads back as written, and
// a merge never takes progress away.
std::string CheckSaveBytes(std::span<const std::uint8_t> data);

}  // namespace game::persistence::testing
