// A saved game of a player some way into the story, written before the game starts: the pictures of the
// screens that need progress (the levels menu with its locked level, the chapters, the encyclopedia)
// and their tests start from it. The finished levels are done in ten seconds each; the puzzles are open
// once the story has passed `puzzlesUnlockLevel`; the first `encyclopediaEntries` entries are unlocked,
// none read yet.
#pragma once

#include "game/persistence/setting_choices.h"

namespace engine::storage {
class Storage;
}

namespace game::persistence {

struct StoryProgress {
  int finishedLevels = 0;
  int puzzlesUnlockLevel = 12;
  int encyclopediaEntries = 5;
  SupportedLanguages language = SupportedLanguages::English;
};

// False when the device's storage refuses the file.
bool WriteStoryProgress(engine::storage::Storage& storage, const StoryProgress& progress);

}  // namespace game::persistence
