// The level controller: a single long-lived manager of the main content that turns a loaded level unit
// into a live board and moves the game from one level to the next. It builds the board (set-up, in
// game_controller.cpp), switches levels through hiding, unloading, loading and showing with one pending
// request at most (game_controller_switching.cpp), and keeps the catalogue: counts, unit names,
// unlocking, skipping, best times and the level clock (game_controller_progress.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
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
#include "game/common/level_catalogue.h"
#include "game/flow/level_clock.h"
#include "game/common/level_params_services.h"
#include "game/flow/level_specific_ui.h"
#include "game/common/levels_state.h"
#include "game/common/levels_type.h"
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

class GameController : public engine::scene::Behaviour {
 public:
  using LevelsState = common::LevelsState;
  using LoadSceneAnimator = flow::LoadSceneAnimator;
  using UnloadSceneAnimator = flow::UnloadSceneAnimator;
  // The one request kept while a switch runs.
  enum class PendingLevelSwitchType : int32_t {
    None = 0,
    Next = 1,
    Previous = 2,
    Restart = 3,
    LevelIndex = 4
  };

  static constexpr float INITIAL_WAIT_BEFORE_SHOW = 0.01f;
  static constexpr float LONGER_WAIT_BEFORE_SHOW = 0.2f;
  // At animation speed 1 the level-loading channel plays at full volume, from speed 2 up at half.
  static constexpr float FAST_ANIMATIONS_VOLUME = 0.5f;

  static GameController* instance;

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
  // The catalogue; SetLevelCounts takes the numbered sets from the content.
  int storyLevelsCount = 1;
  // The story's opening: navigation never wraps back into it and the levels button is hidden on it.
  int storyHiddenLevelsCount = 2;
  // The story level from which the puzzles are open.
  int puzzlesUnlockLevel = 97;
  int puzzlesLevelsCount = 1;
  // Encyclopedia entries that have a level of their own.
  int encyclopediaLevelsCount = 0;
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
  void SetLevelProgress(common::ILevelProgress* progress) { _levelProgress = progress; }
  void SetAchievementReports(common::IAchievementReports* reports) { _achievementReports = reports; }
  void SetLevelSounds(common::ILevelSounds* sounds) { _levelSounds = sounds; }
  void SetLevelTexts(common::ILevelTexts* texts) { _levelTexts = texts; }
  common::ILevelSounds* GetLevelSounds() const { return _levelSounds; }
  common::ILevelTexts* GetLevelTexts() const { return _levelTexts; }

  // ---- Loading (game_controller_switching.cpp) ----
  // Loads the unit of the level index under the current levels state and set.
  void LoadLevel();
  // Loads that unit directly, taking its set and index from the name (the levels state stays as it is):
  // lowers the shifted main-content objects and loads it next to the main content; the set-up follows
  // once the scene reports it loaded.
  std::shared_ptr<engine::scene::UnitOperation> LoadLevel(const std::string& unitName);
  // A unit has gone: once the level being left is out, the next one loads. The main content is ignored.
  void OnSceneUnloaded(const std::string& unitName);
  const std::string& GetCurrentLevelUnitName() const { return _currentSceneName; }
  int GetLevelIndex() const { return _levelIndex; }
  // The index loaded once the current level has gone.
  int GetNextLevelIndex() const { return _nextLevelIndex; }

  // ---- Level switching (game_controller_switching.cpp) ----
  // While a switch runs these become the single pending request (a later one replaces it); otherwise
  // the level hides and the next, previous or chosen one follows.
  void NextLevel();
  void PreviousLevel();
  void SetLevelIndex(int levelIndex);
  // Loads the same index again; ignored while a switch runs. Immediately: no hiding, and the camera
  // goes back to its first height.
  void RestartLevel(bool unloadImmediately);
  void UnloadLevel();
  void UnloadLevelImmediately();
  // The appearing animation has ended: the level clock starts, then a pending request takes over or
  // the level starts.
  void OnLevelLoadingAnimationFinished();
  // The level has gone (hidden, or at once): Zimbor goes, the unit unloads, the state is committed.
  void OnLevelUnloadingAnimationFinished();
  // Carries out the pending request, if any; true when there was one.
  bool TryApplyPendingLevelSwitch();
  PendingLevelSwitchType GetPendingLevelSwitchType() const { return _pendingLevelSwitchType; }
  int GetPendingLevelIndex() const { return _pendingLevelIndex; }

  // Mechanisms that move guests hold the switch back until their move has ended; they ask first.
  bool CanAddObjectPreventingUnloadAnimation() const { return CanLevelBeUnloaded(); }
  void AddObjectPreventingUnloadAnimation() { ++_objectsPreventingUnloadAnimation; }
  void RemoveObjectPreventingUnloadAnimation() { --_objectsPreventingUnloadAnimation; }
  int GetObjectsPreventingUnloadAnimation() const { return _objectsPreventingUnloadAnimation; }

  // The appearing animation runs: from the initial wait until the level has appeared.
  bool IsShowingLevel() const { return _loadSceneAnimator.IsWorking(); }
  bool IsHidingLevel() const { return _unloadSceneAnimator.IsWorking(); }
  // A switch runs: from the start of hiding (or of an immediate unload) until the next level appeared.
  bool IsLevelLoadingInProgress() const { return _isLevelLoadingInProgress; }
  // The switch waits for Zimbor or a mechanism before hiding.
  bool IsWaitingToUnloadLevel() const { return _isWaitingBeforeUnloadAnimation; }
  bool CanLevelBeUnloaded() const { return !_isLevelLoadingInProgress && !_isWaitingBeforeUnloadAnimation; }

  // ---- Pausing and animation speed (game_controller_switching.cpp) ----
  // Paused: time scale 0 and no fixed steps, so the mechanisms stand still; the show and hide
  // animations run on unscaled time and go on.
  void SetPaused(bool paused);
  bool IsPaused() const { return _isGamePaused; }
  // Both animations run this many times faster; their sound plays at that pitch, quieter.
  void SetLevelAnimationSpeedMultiplier(float speedMultiplier);
  float GetLevelAnimationSpeedMultiplier() const { return _loadSceneAnimator.animationsSpeedMultiplier; }

  // ---- Levels state (game_controller_switching.cpp) ----
  common::LevelsState GetLevelsState() const { return _levelsState; }
  common::LevelsState GetPreviousLevelsState() const { return _previousLevelsState; }
  // Records the current state as the previous one before changing it.
  void SetNewLevelsState(common::LevelsState levelsState);
  // The encyclopedia screen sets both when it opens over normal play.
  void SetLevelsState(common::LevelsState levelsState, common::LevelsState previousLevelsState);
  bool IsEncyclopediaLevelLoaded() const;
  bool IsLockedLevelLoaded() const;
  // The next level waits 0.2 s instead of 0.01 s before it appears (the first level after the
  // first-launch language choice).
  void WaitLongerBeforeNextShow() { _longerWaitBeforeShowAnimation = true; }

  // ---- Catalogue (game_controller_progress.cpp) ----
  // Takes the numbered sets' sizes from the content; a set the content lacks keeps its authored count.
  void SetLevelCounts(const common::LevelCounts& counts);
  common::LevelsType GetLevelsType() const { return _levelsType; }
  // A different set: its first unfinished level becomes current, and the choice is saved on the device.
  // Loads nothing.
  void SetLevelsType(common::LevelsType levelsType);
  int GetLevelsCount() const;
  int GetHiddenLevelsCount() const;
  int GetUnlockedLevelsCount() const;
  // The index the player is on, or is about to be on when a request is pending.
  int GetCurrentLevelIndex() const;
  bool IsCurrentLevelHidden() const;
  bool WasLevelSkipped(int levelIndex) const;
  std::string GetSceneNameFromLevelIndex(int levelIndex) const;
  engine::scene::Object* GetLevelSpecificUI(LevelSpecificUI ui) const;
  LevelSpecificUI GetCurrentLevelSpecificUI() const;
  engine::scene::Object* GetCurrentLevelSpecificUIObject() const;
  // Start-up: the saved set, and its first unfinished level (the last one when all are finished).
  void SetInitialLevelsType();
  void SetInitialLevelIndex();

  // ---- Special units (game_controller_progress.cpp) ----
  void LoadEncyclopediaLevel(int encyclopediaLevelIndex, bool saveCurrentLevel);
  void CloseEncyclopediaLevel();
  // At the end of a chapter the current level goes at once, without hiding.
  void LoadChaptersLevel(bool afterChapterEnd);
  void CloseChaptersLevel();
  void LoadLockedLevel();
  // With an index of 0 or more that level loads; with a negative one the level before the locked unit.
  void CloseLockedLevel(int levelIndex);
  int GetLevelBeforeEncyclopedia() const { return _levelBeforeEncyclopedia; }
  void SetLevelBeforeEncyclopedia(int levelIndex) { _levelBeforeEncyclopedia = levelIndex; }

  // ---- Progress (game_controller_progress.cpp) ----
  // Marks the first unfinished level skipped, so the one after it is playable.
  void UnlockLastLevel();
  // Every level of both sets playable, the puzzles and the levels button open.
  void UnlockAllLevels();
  // Back to story level 1 at once, and the saved progress forgotten.
  void ResetProgress();
  // Records the finished level: a new record unlocks the next level, a better time replaces the best.
  void StoreLevelInfoInSavedGame();
  // Play time of the current level so far, without the running stretch.
  double GetCurrentLevelTime() const { return _levelClock.GetCurrentLevelTime(); }
  const LevelClock& GetLevelClock() const { return _levelClock; }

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
  LevelInfo* GetCurrentLevelInfo() const;
  board::Tile* GetStartTile() const;
  player::Zimbor* GetZimbor() const;
  // Every tile, respectively every tool, currently loaded.
  std::vector<board::Tile*> GetTiles() const;
  std::vector<board::Tool*> GetTools() const;
  // The tile under a tool (or under the stack it stands on); nullptr when something else or nothing
  // is right below.
  board::Tile* FindTileBelowTool(const board::Tool& tool) const;

  // ---- Pivot: the centre the view turns around ----
  void SetLevelPivot(const glm::vec3& pivot);
  const glm::vec3& GetLevelPivot() const { return _levelPivot; }
  // The middle of the tiles' extent in x and z, each rounded to a whole cell with ties to even; y 0.
  static glm::vec3 ComputeLevelPivot(const std::vector<board::Tile*>& tiles);

  // ---- Finishing (game_controller_switching.cpp) ----
  // Zimbor has reached the end tile: the ending's kind is kept for the hiding, the level is marked
  // finished (its hiding plays the end-of-level delay), the result is recorded, onLevelFinished is told,
  // and the next level follows (an encyclopedia level plays again).
  void FinishLevel(bool silentEnding);
  // The next hiding follows a finished level.
  bool IsFinishedWithUnloadDelay() const { return _withUnloadDelay; }
  // The next hiding plays the quiet variant.
  bool IsSilentEnding() const { return _silentEnding; }
  engine::Signal<bool> onLevelFinished;  // silentEnding

  // ---- Shift of main-content objects while a level loads ----
  void SetupOffsetedGameObjects();
  void OffsetGameObjects();
  void RestoreOffsetedGameObjectsPosition();

 private:
  // The animators drive the set-up and the level's end from their routines.
  friend class flow::LoadSceneAnimator;
  friend class flow::UnloadSceneAnimator;

  // Destroys the unit's cameras and lights and finds its LevelInfo.
  void ReadLoadedLevel(engine::scene::Unit& unit);
  // The set-up passes over the tiles loaded now, which the appearing routine also takes its pivot from.
  void SetupScene(const std::vector<board::Tile*>& tiles);
  void SetupTiles(const std::vector<board::Tile*>& tiles);
  void SetupTools();
  void SetupTool(board::Tool& tool, std::vector<board::Tile*>& tilesWithTools,
                 std::unordered_set<board::Tile*>& seen);
  void SetupZimbor();
  void LevelStartInTiles();

  // Start-up.
  engine::time::Routine StartUpRoutine();
  engine::time::Routine GameSetupRoutine();

  // Switching.
  // The level switch: waits for Zimbor and the mechanisms that move guests, hides the level and ends it.
  engine::time::Routine UnloadLevelWorker();
  void StartLevelSwitch();
  // Ends the level at once, without hiding (what runs of a switch is dropped).
  void FinishLevelImmediately();
  // Lets time run while mechanisms finish during a paused switch, and pauses again afterwards.
  void RunTimeForPreventingObjects();
  void RestorePauseAfterPreventingObjects();
  void SetTimeRunning(bool running);
  void CommitLevelsState();
  // A unit that was ended while it loaded: unloaded at once instead of set up.
  bool TakeUnitToUnloadOnArrival(engine::scene::Unit& unit);
  // The level's unit was unloaded by someone else: the switch and the animations stop.
  void OnLevelRemoved();
  // Takes the set and the index from a unit name loaded directly.
  void AdoptUnitName(const std::string& unitName);
  bool IsZimborAnimating() const;

  // Catalogue.
  int GetStoredLevelsCount() const;
  int GetNextLevelIndexFrom(int levelIndex) const;
  int GetPreviousLevelIndexFrom(int levelIndex) const;
  // The index a chosen one stands for: wrapped into the unlocked levels, except in the encyclopedia.
  int GetChosenLevelIndex(int levelIndex) const;

  common::ILevelColors* _levelColors = nullptr;
  common::ILevelProgress* _levelProgress = nullptr;
  common::IAchievementReports* _achievementReports = nullptr;
  common::ILevelSounds* _levelSounds = nullptr;
  common::ILevelTexts* _levelTexts = nullptr;
  common::IGameStates* _gameStates = nullptr;
  bool _hasStartedUp = false;
  engine::Signal<engine::scene::Unit&>::Id _unitLoadedListener = 0;
  engine::Signal<const std::string&>::Id _unitUnloadedListener = 0;

  engine::WeakRef<board::Tile> _startTile;
  engine::WeakRef<player::Zimbor> _zimbor;
  engine::WeakRef<LevelInfo> _currentLevelInfo;
  glm::vec3 _levelPivot{0.0f};
  std::vector<glm::vec3> _gameObjectsToOffsetOriginalPositions;
  bool _inGameplay = true;
  bool _longerWaitBeforeShowAnimation = false;
  bool _isLevelSetupAfterLoadingAnimationPending = false;

  // Switching.
  float _fixedDeltaTime = 0.02f;
  bool _isGamePaused = true;
  bool _withUnloadDelay = false;
  LoadSceneAnimator _loadSceneAnimator{*this};
  UnloadSceneAnimator _unloadSceneAnimator{*this};
  common::LevelsState _previousLevelsState = common::LevelsState::Gameplay;
  common::LevelsState _levelsState = common::LevelsState::Gameplay;
  std::string _currentSceneName;
  // The unit asked to unload; its going is what lets the next level load.
  std::string _unloadingSceneName;
  std::shared_ptr<engine::scene::UnitOperation> _levelLoad;
  bool _unloadOnArrival = false;
  int _levelIndex = 1;
  int _nextLevelIndex = 1;
  bool _isLevelLoadingInProgress = false;
  bool _isWaitingBeforeUnloadAnimation = false;
  // The paused game runs while mechanisms finish before hiding; it pauses again afterwards.
  bool _isTimeRunningForPreventingObjects = false;
  engine::time::RoutineHandle _levelSwitchRoutine;
  PendingLevelSwitchType _pendingLevelSwitchType = PendingLevelSwitchType::None;
  int _pendingLevelIndex = 1;
  int _objectsPreventingUnloadAnimation = 0;
  bool _silentEnding = false;
  bool _restoreCameraPosition = false;

  // Catalogue.
  common::LevelsType _levelsType = common::LevelsType::Story;
  int _levelBeforeEncyclopedia = 1;
  LevelClock _levelClock;
};

}  // namespace game::flow
