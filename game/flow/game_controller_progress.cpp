// The level controller's catalogue and progression: counts, unit names and navigation over the
// unlocked levels, the special units, the records kept in the saved game, and the level clock.
#include <algorithm>
#include <vector>

#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/persistence/saved_game.h"

namespace game::flow {

using persistence::LevelData;
using persistence::SavedGame;

namespace {

// The saved records of a set; none without a saved game.
std::vector<LevelData>* GetLevelsData(common::LevelsType levelsType) {
  SavedGame* savedGame = SavedGame::instance;
  return savedGame ? savedGame->GetLevelsData(levelsType) : nullptr;
}

}  // namespace

// ---- Counts and names ----

void GameController::SetLevelCounts(const common::LevelCounts& counts) {
  // A count of zero or less for story or puzzles is ignored and the former value stays; the
  // encyclopedia count below is taken as it comes, so zero gets through there.
  if (counts.story > 0) storyLevelsCount = counts.story;
  if (counts.puzzles > 0) puzzlesLevelsCount = counts.puzzles;
  encyclopediaLevelsCount = counts.encyclopedia;
}

// Every set other than Puzzles is counted as the story.
int GameController::GetLevelsCount() const {
  return _levelsType == common::LevelsType::Puzzles ? puzzlesLevelsCount : storyLevelsCount;
}

int GameController::GetHiddenLevelsCount() const {
  return _levelsType == common::LevelsType::Story ? storyHiddenLevelsCount : 0;
}

// Records are kept by position, entry n - 1 for level n, so their number is also how far the
// player has got. Skipped levels have a record too and count here.
int GameController::GetStoredLevelsCount() const {
  const std::vector<LevelData>* records = GetLevelsData(_levelsType);
  return records ? static_cast<int>(records->size()) : 0;
}

int GameController::GetUnlockedLevelsCount() const {
  return common::CountUnlockedLevels(GetLevelsCount(), GetStoredLevelsCount());
}

int GameController::GetNextLevelIndexFrom(int levelIndex) const {
  // Puzzles have no opening, so they wrap to their first level.
  return common::WrapNextLevelIndex(levelIndex, GetUnlockedLevelsCount(), GetHiddenLevelsCount());
}

int GameController::GetPreviousLevelIndexFrom(int levelIndex) const {
  return common::WrapPreviousLevelIndex(levelIndex, GetUnlockedLevelsCount(), GetHiddenLevelsCount());
}

int GameController::GetChosenLevelIndex(int levelIndex) const {
  // An encyclopedia index is an entry of its own, not a level of the set.
  if (IsEncyclopediaLevelLoaded()) return levelIndex;
  return common::WrapLevelIndex(levelIndex, GetUnlockedLevelsCount());
}

// Looks ahead without changing anything: the index as it will be once the queued request is
// carried out. With no request, or a queued restart, that is _nextLevelIndex.
int GameController::GetCurrentLevelIndex() const {
  switch (_pendingLevelSwitchType) {
    case PendingLevelSwitchType::Next:
      return GetNextLevelIndexFrom(_nextLevelIndex);
    case PendingLevelSwitchType::Previous:
      return GetPreviousLevelIndexFrom(_nextLevelIndex);
    case PendingLevelSwitchType::LevelIndex:
      // The index as it was requested; SetLevelIndex passes it through GetChosenLevelIndex only
      // when the request is applied.
      return _pendingLevelIndex;
    default:
      return _nextLevelIndex;
  }
}

// Hidden levels are the first ones of the set, so with 2 of them indexes 1 and 2 are hidden.
// Without hidden levels, index 1 already fails the test.
bool GameController::IsCurrentLevelHidden() const {
  return GetCurrentLevelIndex() <= GetHiddenLevelsCount();
}

bool GameController::WasLevelSkipped(int levelIndex) const {
  const std::vector<LevelData>* records = GetLevelsData(_levelsType);
  // Level indexes start at 1, so both ends are checked before the shift to a zero-based position.
  // A level without a record counts as not skipped.
  if (!records || levelIndex < 1 || levelIndex > static_cast<int>(records->size())) return false;
  return (*records)[levelIndex - 1].wasSkipped;
}

// The name depends on the levels state as well as on the index, which is why the special units set
// their state before the next level loads.
std::string GameController::GetSceneNameFromLevelIndex(int levelIndex) const {
  return common::MakeLevelUnitName(_levelsState, _levelsType, levelIndex);
}

engine::scene::Object* GameController::GetLevelSpecificUI(LevelSpecificUI ui) const {
  switch (ui) {
    case LevelSpecificUI::SwipeToMove:
      return swipeToMoveUI.Get();
    case LevelSpecificUI::LevelRestart:
      return levelRestartUI.Get();
    case LevelSpecificUI::LevelsMenu:
      return levelsMenuUI.Get();
    case LevelSpecificUI::Encyclopedia:
      return encyclopediaUI.Get();
    case LevelSpecificUI::ToBeContinued:
      return toBeContinuedUI.Get();
    case LevelSpecificUI::ThankYou:
      return thankYouUI.Get();
    case LevelSpecificUI::CameraRotation:
      return cameraRotationUI.Get();
    default:
      return nullptr;
  }
}

LevelSpecificUI GameController::GetCurrentLevelSpecificUI() const {
  const LevelInfo* info = GetCurrentLevelInfo();
  return info ? info->levelSpecificUI : LevelSpecificUI::None;
}

// Null when there is no level info, since that maps to None, so callers have to check the result.
engine::scene::Object* GameController::GetCurrentLevelSpecificUIObject() const {
  return GetLevelSpecificUI(GetCurrentLevelSpecificUI());
}

// ---- Sets ----

void GameController::SetLevelsType(common::LevelsType levelsType) {
  if (levelsType == _levelsType) return;
  _levelsType = levelsType;
  // Must follow the assignment above: the level and record counts it reads are those of the
  // current set.
  SetInitialLevelIndex();
  if (SavedGame* savedGame = SavedGame::instance) {
    savedGame->levelsType = levelsType;
    savedGame->SaveLocal();
  }
}

// Has to run before SetInitialLevelIndex at start-up, because the first index is worked out for
// the set chosen here. Without a saved game the set stays as it is.
void GameController::SetInitialLevelsType() {
  if (const SavedGame* savedGame = SavedGame::instance) _levelsType = savedGame->levelsType;
}

void GameController::SetInitialLevelIndex() {
  // The first unfinished level, or the last one once all are finished.
  const int index = std::min(GetLevelsCount(), GetStoredLevelsCount() + 1);
  // With 40 levels and 12 records this is 13; with 40 records it is 40, not 41. Both indexes get
  // it, so no level change is left outstanding between them.
  _levelIndex = index;
  _nextLevelIndex = index;
}

// ---- Special units ----

void GameController::LoadEncyclopediaLevel(int encyclopediaLevelIndex, bool saveCurrentLevel) {
  // From one entry to the next the encyclopedia simply stays open.
  if (_levelsState == common::LevelsState::Gameplay) SetNewLevelsState(common::LevelsState::EncyclopediaOpening);
  // Passing false when moving between entries keeps the level to return to; _levelIndex would by
  // then hold an entry's index.
  if (saveCurrentLevel) _levelBeforeEncyclopedia = _levelIndex;
  SetLevelIndex(encyclopediaLevelIndex);
}

void GameController::CloseEncyclopediaLevel() {
  // Set before the index: in an opening or opened encyclopedia state GetChosenLevelIndex would
  // take the saved level for an entry and leave it unwrapped.
  SetNewLevelsState(common::LevelsState::EncyclopediaClosing);
  SetLevelIndex(_levelBeforeEncyclopedia);
}

// After a chapter's end the old level goes at once, without its hiding animation, and the camera
// returns to its initial height. The level index is left alone, so closing the chapters leads back
// to it.
void GameController::LoadChaptersLevel(bool afterChapterEnd) {
  SetNewLevelsState(common::LevelsState::ChaptersOpening);
  RestartLevel(afterChapterEnd);
}

void GameController::CloseChaptersLevel() {
  SetNewLevelsState(common::LevelsState::ChaptersClosing);
  RestartLevel(false);
}

void GameController::LoadLockedLevel() {
  SetNewLevelsState(common::LevelsState::LockedLevelOpening);
  RestartLevel(false);
}

void GameController::CloseLockedLevel(int levelIndex) {
  // A negative index means that no level was chosen; _nextLevelIndex then stays and the restart
  // below brings that level in.
  if (levelIndex >= 0) SetLevelIndex(levelIndex);
  SetNewLevelsState(common::LevelsState::LockedLevelClosing);
  // Does nothing when the chosen level's switch has already started.
  RestartLevel(false);
}

// ---- Progress ----

void GameController::UnlockLastLevel() {
  SavedGame* savedGame = SavedGame::instance;
  std::vector<LevelData>* records = GetLevelsData(_levelsType);
  if (!savedGame || !records) return;
  // The new record lands on the first level without one: with 5 records it marks level 6 as
  // skipped, and level 7 becomes the first unfinished one.
  LevelData skipped;
  skipped.wasSkipped = true;
  records->push_back(skipped);
  savedGame->Save();
}

void GameController::UnlockAllLevels() {
  SavedGame* savedGame = SavedGame::instance;
  if (!savedGame) return;
  std::vector<LevelData>& story = savedGame->levelsData;
  std::vector<LevelData>& puzzles = savedGame->puzzlesLevelsData;
  // Only ever grows the list, so existing times are kept and a list longer than the set is not
  // cut.
  if (static_cast<int>(story.size()) < storyLevelsCount)
    story.resize(static_cast<std::size_t>(storyLevelsCount));
  if (static_cast<int>(puzzles.size()) < puzzlesLevelsCount)
    puzzles.resize(static_cast<std::size_t>(puzzlesLevelsCount));
  // The popup is requested only when the puzzles were still locked, so a repeated call does not
  // bring it back.
  if (!savedGame->arePuzzlesUnlocked) {
    savedGame->arePuzzlesUnlocked = true;
    savedGame->showPuzzlesLevelsPopup = true;
  }
  savedGame->showLevelsButton = true;
  savedGame->Save();
}

void GameController::ResetProgress() {
  _levelsType = common::LevelsType::Story;
  _currentLevelInfo = nullptr;
  // Set before FinishLevelImmediately, which copies it to _levelIndex and may load that level
  // straight away. The camera flag below is read by the same load.
  _nextLevelIndex = 1;
  _restoreCameraPosition = true;
  _isLevelLoadingInProgress = true;
  FinishLevelImmediately();
  if (SavedGame* savedGame = SavedGame::instance) savedGame->ResetProgress();
}

void GameController::StoreLevelInfoInSavedGame() {
  SavedGame* savedGame = SavedGame::instance;
  std::vector<LevelData>* records = GetLevelsData(_levelsType);
  // Closes the running stretch before the level time is read further down. It uses unscaled time,
  // like the restart of the clock after loading, so both are on one scale.
  _levelClock.AddRunningStretch(GetScene().GetClock().UnscaledTime());
  if (!savedGame || !records || _levelIndex < 1) return;
  // A level further on than the records reach gets records up to it, which unlocks the one after it.
  const bool appended = static_cast<int>(records->size()) < _levelIndex;
  // With 3 records and level 5 finished, the list grows to 5 and level 4 gets a default record as
  // well.
  if (appended) records->resize(static_cast<std::size_t>(_levelIndex));
  // Taken only after the resize, which may move the records and would leave an earlier reference
  // dangling.
  LevelData& record = (*records)[static_cast<std::size_t>(_levelIndex - 1)];
  const float time = static_cast<float>(_levelClock.GetCurrentLevelTime());
  // Only a better time is stored, and it also clears the skipped mark. A slower replay changes
  // nothing and is not saved.
  if (time < record.completionTime) {
    record.wasSkipped = false;
    record.completionTime = time;
    savedGame->Save();
    return;
  }
  // The time did not beat the new record's default, but the added records still unlock a level and
  // have to be kept.
  if (appended) savedGame->Save();
}

}  // namespace game::flow
