// What must hold for any bytes found in the save file or received as cloud data, shared by the fuzzer
// (fuzz/save_file_fuzzer.cpp) and the test that feeds the loader random and damaged bytes in every build.
// The bytes go through the saved game itself, each launch a fresh scene over in-memory storage.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "game/persistence/saved_game_record.h"

namespace game::persistence::testing {

// A played record whose save stands as the backup while the checked bytes are the main file.
SavedGameRecord GoodRecord();

// Launches the game with the bytes as "/save.dat" beside a good "/save.bak", saves what it loaded and
// launches again; then merges the bytes as cloud data into a game that loaded the good record. Gives
// what went wrong, or "" when all held: unusable bytes give the backup's record and never cost the
// backup, a save loads back as written, a refused merge changes and saves nothing, and an accepted one
// never takes progress away, is saved, and gives a cloud record that reads back the same.
std::string CheckSaveBytes(std::span<const std::uint8_t> data);

}  // namespace game::persistence::testing
