/*
 * Sets up a temporary scene with one saved game, fills in the progress asked for and saves it to
 * the given storage.
 */
#include "game/persistence/story_progress.h"

#include "engine/scene/scene.h"
#include "game/persistence/saved_game.h"

namespace game::persistence {

bool WriteStoryProgress(engine::storage::Storage& storage, const StoryProgress& progress) {
  engine::scene::Scene scene;
  SavedGame& saved = scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
  saved.firstLaunch = false;
  saved.language = progress.language;
  saved.showLevelsButton = true;
  LevelData done;
  done.completionTime = 10.0f;
  // A negative number would turn into a huge size, so it counts as 0.
  saved.levelsData.assign(static_cast<std::size_t>(std::max(progress.finishedLevels, 0)), done);
  // With the unlock level at 12, eleven finished levels are enough, since 11 + 1 reaches 12.
  saved.arePuzzlesUnlocked = progress.finishedLevels + 1 >= progress.puzzlesUnlockLevel;
  saved.unlockedEncyclopediaEntries = progress.encyclopediaEntries;
  saved.lastUnlockedEncyclopediaEntry = 0;
  return saved.SaveLocal();
}

}  // namespace game::persistence
