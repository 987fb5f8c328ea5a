// The level controller: a single long-lived manager of the main content that turns a loaded level unit
// into a live board and moves the game from one level to the next. It is the front of three pieces:
// the board builder (board_builder.h), the level switcher with its single pending request and the
// levels state (level_switcher.h), and the catalogue with the player's progress (level_progression.h).
// Itself it keeps the authored fields, the services it is handed, the notifications, start-up
// (game_controller_start_up.cpp) and the level's start, deferred while gameplay is inactive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/lifetime.h"
#include "engine/core/signal.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/time/routine.h"
#include "game/board/board_layers.h"
#include "game/board/level_events.h"
#include "game/common/level_catalogue.h"
#include "game/common/level_params_services.h"
#include "game/common/levels_state.h"
#include "game/common/levels_type.h"
#include "game/flow/board_builder.h"
#include "game/flow/level_clock.h"
#include "game/flow/level_progression.h"
#include "game/flow/level_specific_ui.h"
#include "game/flow/level_switcher.h"
#include "game/flow/load_scene_animator.h"
#include "game/flow/unload_scene_animator.h"
#include "game/player/zimbor_template.h"

namespace game::board {
class Tile;
class Tool;
}  // namespace game::board

namespace game::player {
class Zimbor;
}

namespace game::flow {

class LevelInfo;

// The authored set sizes (storyLevelsCount and the rest) are the catalogue's, read in place. The board's
// level events (finishing, holding the switch, the drop height) come here.
class GameController : public engine::scene::Behaviour, public LevelSetSizes, public board::ILevelEvents {
 public:
  using LevelsState = common::LevelsState;
  using LoadSceneAnimator = flow::LoadSceneAnimator;
  using UnloadSceneAnimator = flow::UnloadSceneAnimator;
  using PendingLevelSwitchType = flow::PendingLevelSwitchType;

  static constexpr float INITIAL_WAIT_BEFORE_SHOW = 0.01f;
  static constexpr float LONGER_WAIT_BEFORE_SHOW = 0.2f;
  static constexpr float FAST_ANIMATIONS_VOLUME = LevelSwitcher::FAST_ANIMATIONS_VOLUME;

  // The scene's one GameController, or nullptr.
  static GameController* instance(const engine::scene::Scene& scene);

  // Authored.
  std::string zimborTemplate = player::ZIMBOR_TEMPLATE_NAME;
  // Height of the drop in the appearing animation and of the shift of gameObjectsToOffset.
  float levelOffset = 20.0f;
  // Main-content objects lowered by levelOffset while a level loads.
  std::vector<engine::WeakRef<engine::scene::Object>> gameObjectsToOffset;
  engine::physics::LayerMask tileLayerMask = board::TILE_LAYER_MASK;
  // Base durations of the appearing and disappearing animations and of the end-of-level effect.
  float loadDuration = 1.0f;
  float unloadDuration = 1.0f;
  float unloadDelayDuration = 1.0f;
  std::shared_ptr<const engine::audio::AudioClip> loadSfx;
  std::shared_ptr<const engine::audio::AudioClip> unloadSfx;
  // The hint panels a level may ask for.
  engine::WeakRef<engine::scene::Object> swipeToMoveUI;
  engine::WeakRef<engine::scene::Object> levelRestartUI;
  engine::WeakRef<engine::scene::Object> levelsMenuUI;
  engine::WeakRef<engine::scene::Object> encyclopediaUI;
  engine::WeakRef<engine::scene::Object> toBeContinuedUI;
  engine::WeakRef<engine::scene::Object> thankYouUI;
  engine::WeakRef<engine::scene::Object> cameraRotationUI;

  // Notifications for the screens and the camera.
  engine::Signal<int> onLevelShowing;  // level index; the level's content is in, it is about to appear
  engine::Signal<int> onLevelShown;    // level index; it has appeared (again when its start was deferred)
  engine::Signal<> onLevelHiding;      // the level starts to disappear
  engine::Signal<glm::vec3> onLevelPivotChanged;
  engine::Signal<glm::vec2> onLevelSpanChanged;

  GameController() = default;
  ~GameController() override;

  // Becomes the instance, takes the platform's fixed step and listens for loaded and unloaded units; a
  // later copy destroys its own object.
  void Awake() override;
  // With startsGameOnStart, the start-up routine (game_controller_start_up.cpp).
  void Start() override;
  void OnDestroy() override;

  // ---- Start-up (game_controller_start_up.cpp) ----
  // The main content of a real run starts the game itself: after a short real-time wait the saved set
  // and its first unfinished level are taken, and the first level loads (after the language choice on
  // the very first launch). The headless tools leave it off and load their levels directly.
  bool startsGameOnStart = false;
  // Real seconds the start-up waits before it reads the saved game.
  static constexpr float START_UP_WAIT = 0.5f;
  // Delay between recording the shifted objects' places and loading the first level.
  static constexpr float GAME_SETUP_DELAY = 0.01f;
  // The screens that start-up hands over to; none means straight into the level.
  void SetGameStates(common::IGameStates* states) { _gameStates = states; }
  // The first-launch language choice has closed: the first level loads, after the longer wait.
  void OnGameCanBeStarted();
  void ShowLanguageSelection();
  // Records the shifted objects' places, then loads the current level a moment later.
  void StartGameSetup();
  void SetupGame();
  // Start-up has run up to the point where the first level is asked for (or the language choice).
  bool HasStartedUp() const { return _hasStartedUp; }

  // The managers the controller calls out to; none of them owned, any may be left unset.
  void SetLevelColors(common::ILevelColors* colors) { _levelColors = colors; }
  void SetLevelProgress(common::ILevelProgress* progress) { _progression.SetProgress(progress); }
  void SetAchievementReports(common::IAchievementReports* reports) { _achievementReports = reports; }
  void SetLevelSounds(common::ILevelSounds* sounds) { _levelSounds = sounds; }
  void SetLevelTexts(common::ILevelTexts* texts) { _levelTexts = texts; }
  common::ILevelSounds* GetLevelSounds() const { return _levelSounds; }
  common::ILevelTexts* GetLevelTexts() const { return _levelTexts; }

  // ---- Loading (game_controller_switching.cpp) ----
  // Loads the unit of the level index under the current levels state and set.
  void LoadLevel() { _switcher.LoadLevel(); }
  // Loads that unit directly, taking its set and index from the name (the levels state stays as it is):
  // lowers the shifted main-content objects and loads it next to the main content; the set-up follows
  // once the scene reports it loaded.
  std::shared_ptr<engine::scene::UnitOperation> LoadLevel(const std::string& unitName) {
    return _switcher.LoadLevel(unitName);
  }
  // A unit has gone: once the level being left is out, the next one loads. The main content is ignored.
  void OnSceneUnloaded(const std::string& unitName) { _switcher.OnSceneUnloaded(unitName); }
  const std::string& GetCurrentLevelUnitName() const { return _switcher.GetCurrentLevelUnitName(); }
  int GetLevelIndex() const { return _switcher.GetLevelIndex(); }
  // The index loaded once the current level has gone.
  int GetNextLevelIndex() const { return _switcher.GetNextLevelIndex(); }

  // ---- Level switching (game_controller_switching.cpp) ----
  // While a switch runs these become the single pending request (a later one replaces it); otherwise
  // the level hides and the next, previous or chosen one follows.
  void NextLevel() { _switcher.NextLevel(); }
  void PreviousLevel() { _switcher.PreviousLevel(); }
  void SetLevelIndex(int levelIndex) { _switcher.SetLevelIndex(levelIndex); }
  // Loads the same index again; ignored while a switch runs. Immediately: no hiding, and the camera
  // goes back to its first height.
  void RestartLevel(bool unloadImmediately) { _switcher.RestartLevel(unloadImmediately); }
  void UnloadLevel() { _switcher.UnloadLevel(); }
  void UnloadLevelImmediately() { _switcher.UnloadLevelImmediately(); }
  // The appearing animation has ended: the level clock starts, then a pending request takes over or
  // the level starts.
  void OnLevelLoadingAnimationFinished() { _switcher.OnLevelLoadingAnimationFinished(); }
  // The level has gone (hidden, or at once): Zimbor goes, the unit unloads, the state is committed.
  void OnLevelUnloadingAnimationFinished() { _switcher.OnLevelUnloadingAnimationFinished(); }
  // Carries out the pending request, if any; true when there was one.
  bool TryApplyPendingLevelSwitch() { return _switcher.TryApplyPendingLevelSwitch(); }
  PendingLevelSwitchType GetPendingLevelSwitchType() const { return _switcher.GetPendingLevelSwitchType(); }
  int GetPendingLevelIndex() const { return _switcher.GetPendingLevelIndex(); }

  // Mechanisms that move guests hold the switch back until their move has ended; they ask first.
  bool CanAddObjectPreventingUnloadAnimation() const override { return CanLevelBeUnloaded(); }
  bool IsGamePaused() const override { return IsPaused(); }
  void AddObjectPreventingUnloadAnimation() override { _switcher.AddObjectPreventingUnloadAnimation(); }
  void RemoveObjectPreventingUnloadAnimation() override { _switcher.RemoveObjectPreventingUnloadAnimation(); }
  int GetObjectsPreventingUnloadAnimation() const { return _switcher.GetObjectsPreventingUnloadAnimation(); }

  // The appearing animation runs: from the initial wait until the level has appeared.
  bool IsShowingLevel() const { return _switcher.IsShowingLevel(); }
  bool IsHidingLevel() const { return _switcher.IsHidingLevel(); }
  // A switch runs: from the start of hiding (or of an immediate unload) until the next level appeared.
  bool IsLevelLoadingInProgress() const { return _switcher.IsLevelLoadingInProgress(); }
  // The switch waits for Zimbor or a mechanism before hiding.
  bool IsWaitingToUnloadLevel() const { return _switcher.IsWaitingToUnloadLevel(); }
  bool CanLevelBeUnloaded() const { return _switcher.CanLevelBeUnloaded(); }

  // ---- Pausing and animation speed (game_controller_switching.cpp) ----
  // Paused: time scale 0 and no fixed steps, so the mechanisms stand still; the show and hide
  // animations run on unscaled time and go on.
  void SetPaused(bool paused) { _switcher.SetPaused(paused); }
  bool IsPaused() const { return _switcher.IsPaused(); }
  // Both animations run this many times faster; their sound plays at that pitch, quieter.
  void SetLevelAnimationSpeedMultiplier(float speedMultiplier) {
    _switcher.SetLevelAnimationSpeedMultiplier(speedMultiplier);
  }
  float GetLevelAnimationSpeedMultiplier() const { return _switcher.GetLevelAnimationSpeedMultiplier(); }

  // ---- The watch on switches that never end (level_switch_guard.h) ----
  // Once a frame: a switch still running 10 s after it began stops the game, naming the switch. Armed
  // from the start in debug and sanitizer builds; the scenario tests arm it in every build.
  void Update() override;
  void SetStuckSwitchGuard(bool armed) { _switcher.SetStuckSwitchGuard(armed); }

  // ---- Levels state (game_controller_switching.cpp) ----
  common::LevelsState GetLevelsState() const { return _switcher.GetLevelsState(); }
  common::LevelsState GetPreviousLevelsState() const { return _switcher.GetPreviousLevelsState(); }
  // Records the current state as the previous one before changing it.
  void SetNewLevelsState(common::LevelsState levelsState) { _switcher.SetNewLevelsState(levelsState); }
  // The encyclopedia screen sets both when it opens over normal play.
  void SetLevelsState(common::LevelsState levelsState, common::LevelsState previousLevelsState) {
    _switcher.SetLevelsState(levelsState, previousLevelsState);
  }
  bool IsEncyclopediaLevelLoaded() const { return _switcher.IsEncyclopediaLevelLoaded(); }
  bool IsLockedLevelLoaded() const { return _switcher.IsLockedLevelLoaded(); }
  // The next level waits 0.2 s instead of 0.01 s before it appears (the first level after the
  // first-launch language choice).
  void WaitLongerBeforeNextShow() { _longerWaitBeforeShowAnimation = true; }

  // ---- Catalogue (game_controller_progress.cpp) ----
  // SetLevelCounts (from LevelSetSizes) takes the numbered sets' sizes from the content.
  common::LevelsType GetLevelsType() const { return _progression.GetLevelsType(); }
  // A different set: its first unfinished level becomes current, and the choice is saved on the device.
  // Loads nothing.
  void SetLevelsType(common::LevelsType levelsType);
  int GetLevelsCount() const { return _progression.GetLevelsCount(); }
  int GetHiddenLevelsCount() const { return _progression.GetHiddenLevelsCount(); }
  int GetUnlockedLevelsCount() const { return _progression.GetUnlockedLevelsCount(); }
  // The index the player is on, or is about to be on when a request is pending.
  int GetCurrentLevelIndex() const { return _switcher.GetCurrentLevelIndex(); }
  bool IsCurrentLevelHidden() const { return GetCurrentLevelIndex() <= GetHiddenLevelsCount(); }
  bool WasLevelSkipped(int levelIndex) const { return _progression.WasLevelSkipped(levelIndex); }
  std::string GetSceneNameFromLevelIndex(int levelIndex) const {
    return _switcher.GetSceneNameFromLevelIndex(levelIndex);
  }
  engine::scene::Object* GetLevelSpecificUI(LevelSpecificUI ui) const;
  LevelSpecificUI GetCurrentLevelSpecificUI() const;
  engine::scene::Object* GetCurrentLevelSpecificUIObject() const;
  // Start-up: the saved set, and its first unfinished level (the last one when all are finished).
  void SetInitialLevelsType();
  void SetInitialLevelIndex();

  // ---- Special units (game_controller_progress.cpp) ----
  void LoadEncyclopediaLevel(int encyclopediaLevelIndex, bool saveCurrentLevel) {
    _switcher.LoadEncyclopediaLevel(encyclopediaLevelIndex, saveCurrentLevel);
  }
  void CloseEncyclopediaLevel() { _switcher.CloseEncyclopediaLevel(); }
  // At the end of a chapter the current level goes at once, without hiding.
  void LoadChaptersLevel(bool afterChapterEnd) { _switcher.LoadChaptersLevel(afterChapterEnd); }
  void CloseChaptersLevel() { _switcher.CloseChaptersLevel(); }
  void LoadLockedLevel() { _switcher.LoadLockedLevel(); }
  // With an index of 0 or more that level loads; with a negative one the level before the locked unit.
  void CloseLockedLevel(int levelIndex) { _switcher.CloseLockedLevel(levelIndex); }
  int GetLevelBeforeEncyclopedia() const { return _switcher.GetLevelBeforeEncyclopedia(); }
  void SetLevelBeforeEncyclopedia(int levelIndex) { _switcher.SetLevelBeforeEncyclopedia(levelIndex); }

  // ---- Progress (game_controller_progress.cpp) ----
  // Marks the first unfinished level skipped, so the one after it is playable.
  void UnlockLastLevel() { _progression.UnlockLastLevel(); }
  // Every level of both sets playable, the puzzles and the levels button open.
  void UnlockAllLevels() { _progression.UnlockAllLevels(); }
  // Back to story level 1 at once, and the saved progress forgotten.
  void ResetProgress();
  // Records the finished level: a new record unlocks the next level, a better time replaces the best.
  void StoreLevelInfoInSavedGame();
  // Play time of the current level so far, without the running stretch.
  double GetCurrentLevelTime() const { return GetLevelClock().GetCurrentLevelTime(); }
  const LevelClock& GetLevelClock() const { return _progression.GetLevelClock(); }
  LevelClock& GetLevelClock() { return _progression.GetLevelClock(); }

  // ---- Set-up phases ----
  // A unit has been loaded: for a level unit, authoring objects go, the level's settings are read and
  // applied, the screens hear LevelShowing, and the appearing routine starts with its initial wait.
  void OnSceneLoaded(engine::scene::Unit& unit);
  void SetupLevelSpecificParams(const LevelInfo* levelInfo);
  // Builds the board: SetupTiles, SetupTools, SetupZimbor.
  void SetupScene();
  // Sends LevelShown and starts the level in every tile and in Zimbor, unless gameplay is inactive
  // (and no chapters or encyclopedia unit is open): then the start waits for OnGameplayActive.
  void SetupLevelAfterLoadingAnimation();
  void OnGameplayActive();
  void OnGameplayInactive();
  bool IsInGameplay() const { return _inGameplay; }
  bool IsLevelSetupAfterLoadingAnimationPending() const { return _isLevelSetupAfterLoadingAnimationPending; }

  // ---- The loaded level ----
  LevelInfo* GetCurrentLevelInfo() const { return _board.GetCurrentLevelInfo(); }
  board::Tile* GetStartTile() const { return _board.GetStartTile(); }
  player::Zimbor* GetZimbor() const { return _board.GetZimbor(); }
  // Every tile, respectively every tool, currently loaded.
  std::vector<board::Tile*> GetTiles() const { return _board.GetTiles(); }
  std::vector<board::Tool*> GetTools() const { return _board.GetTools(); }
  // The tile under a tool (or under the stack it stands on); nullptr when something else or nothing
  // is right below.
  board::Tile* FindTileBelowTool(const board::Tool& tool) const { return _board.FindTileBelowTool(tool); }

  // ---- Pivot: the centre the view turns around ----
  void SetLevelPivot(const glm::vec3& pivot);
  const glm::vec3& GetLevelPivot() const { return _levelPivot; }
  // The middle of the tiles' extent in x and z, each rounded to a whole cell with ties to even; y 0.
  static glm::vec3 ComputeLevelPivot(const std::vector<board::Tile*>& tiles) {
    return BoardBuilder::ComputeLevelPivot(tiles);
  }
  // The cells the level's tiles span in x and z, told to onLevelSpanChanged (the camera frames it).
  void SetLevelSpan(const glm::vec2& span) { onLevelSpanChanged.Invoke(span); }
  static glm::vec2 ComputeLevelSpan(const std::vector<board::Tile*>& tiles) {
    return BoardBuilder::ComputeLevelSpan(tiles);
  }

  // ---- Finishing (game_controller_switching.cpp) ----
  // Zimbor has reached the end tile: the ending's kind is kept for the hiding, the level is marked
  // finished (its hiding plays the end-of-level delay), the result is recorded, onLevelFinished is told,
  // and the next level follows (an encyclopedia level plays again).
  void FinishLevel(bool silentEnding) override { _switcher.FinishLevel(silentEnding); }
  // The board's falling tiles fall as far as the level drops in.
  float GetLevelOffset() const override { return levelOffset; }
  // The next hiding follows a finished level.
  bool IsFinishedWithUnloadDelay() const { return _switcher.IsFinishedWithUnloadDelay(); }
  // The next hiding plays the quiet variant.
  bool IsSilentEnding() const { return _switcher.IsSilentEnding(); }
  engine::Signal<bool> onLevelFinished;  // silentEnding
  // The last end tile of a chapter: the level's result is kept as a finished level's would be (so the
  // chapter's last level counts as done), and the screens open the credits in their chapter-end mode.
  void ReachChapterEnd() override;
  engine::Signal<> onChapterEndReached;

  // ---- Shift of main-content objects while a level loads ----
  void SetupOffsetedGameObjects();
  void OffsetGameObjects();
  void RestoreOffsetedGameObjectsPosition();

 private:
  // The animators drive the set-up and the level's end from their routines; the switcher tells the
  // level start it was left.
  friend class flow::LoadSceneAnimator;
  friend class flow::UnloadSceneAnimator;
  friend class flow::LevelSwitcher;

  // The set-up passes over the tiles loaded now, which the appearing routine also takes its pivot from.
  void SetupScene(const std::vector<board::Tile*>& tiles);
  void ForgetDeferredLevelStart() { _isLevelSetupAfterLoadingAnimationPending = false; }

  // Start-up.
  engine::time::Routine StartUpRoutine();
  engine::time::Routine GameSetupRoutine();

  common::ILevelColors* _levelColors = nullptr;
  common::IAchievementReports* _achievementReports = nullptr;
  common::ILevelSounds* _levelSounds = nullptr;
  common::ILevelTexts* _levelTexts = nullptr;
  common::IGameStates* _gameStates = nullptr;
  bool _hasStartedUp = false;
  engine::Signal<engine::scene::Unit&>::Id _unitLoadedListener = 0;
  engine::Signal<const std::string&>::Id _unitUnloadedListener = 0;

  glm::vec3 _levelPivot{0.0f};
  std::vector<glm::vec3> _gameObjectsToOffsetOriginalPositions;
  bool _inGameplay = true;
  bool _longerWaitBeforeShowAnimation = false;
  bool _isLevelSetupAfterLoadingAnimationPending = false;

  BoardBuilder _board{*this};
  LevelProgression _progression{*this};
  LevelSwitcher _switcher{*this, _progression, _board};
};

}  // namespace game::flow
