// The progress the first web build of the game kept beside the saved game, "/web-progress.json":
// {"level": "004", "finished": ["001", "002", "003"]}. A player coming back to the page keeps what
// they earned there: on the first start without a saved game the file becomes one — the finished story
// levels from 001 on, as far as they run without a gap, and the puzzles from P001 likewise, as level
// records with no time — and the old file goes.
#pragma once

#include <string>
#include <string_view>

#include "engine/storage/storage.h"
#include "game/persistence/saved_game_record.h"

namespace game::persistence {

inline constexpr std::string_view LEGACY_WEB_PROGRESS_PATH = "/web-progress.json";

// Puts the old file's progress into the record: its levels records and the set the player was last in.
// False with the reason, and the record untouched, when the text is no such file.
bool ApplyLegacyWebProgress(std::string_view text, SavedGameRecord& record, std::string& error);

enum class LegacyWebProgressCarryOver {
  None,          // no old file
  AlreadySaved,  // the device holds a saved game: it is the player's progress, the old file is left alone
  Carried,       // the saved game is written and the old file is gone
  Unreadable,    // the old file is damaged; it stays where it is, and nothing is written
  WriteFailed,   // the saved game could not be written; the old file stays for the next start
};

// Carries the old file over into the saved game on `storage`, once; call it before the saved game is
// loaded. Problems are logged with the file's name.
LegacyWebProgressCarryOver CarryOverLegacyWebProgress(engine::storage::Storage& storage);

}  // namespace game::persistence
