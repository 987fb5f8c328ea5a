// The level controller: a single long-lived manager of the main content that turns a loaded level unit
// into a live board. It removes what only serves authoring, reads the level's settings, lets every
// tile find its neighbours and activity partners, puts every tool on the tile under it, places Zimbor
// on the start tile, computes the pivot the view turns around, and starts the level in every tile and
// in Zimbor once the level has appeared and gameplay is active.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/signal.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/time/routine.h"
#include "game/board/board_layers.h"
#include "game/flow/level_params_services.h"
#include "game/flow/levels_type.h"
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
  // Which kind of unit the level cycle shows: normal levels, or the encyclopedia, chapters or locked
  // level, each with its opening and closing stretch.
  enum class LevelsState : int32_t {
    Gameplay = 0,
    EncyclopediaOpening = 1,
    EncyclopediaOpened = 2,
    EncyclopediaClosing = 3,
    ChaptersOpening = 4,
    ChaptersOpened = 5,
    ChaptersClosing = 6,
    LockedLevelOpening = 7,
    LockedLevelOpened = 8,
    LockedLevelClosing = 9,
  };

  static constexpr float INITIAL_WAIT_BEFORE_SHOW = 0.01f;
  static constexpr float LONGER_WAIT_BEFORE_SHOW = 0.2f;

  static GameController* instance;

  // Authored.
  std::string zimborTemplate = player::ZIMBOR_TEMPLATE_NAME;
  // Height of the drop in the appearing animation and of the shift of gameObjectsToOffset.
  float levelOffset = 20.0f;
  // Main-content objects lowered by levelOffset while a level loads.
  std::vector<engine::WeakRef<engine::scene::Object>> gameObjectsToOffset;
  engine::physics::LayerMask tileLayerMask = board::TILE_LAYER_MASK;

  // Notifications for the screens and the camera.
  engine::Signal<int> onLevelShowing;  // level index; the level's content is in, it is about to appear
  engine::Signal<int> onLevelShown;    // level index; it has appeared (again when its start was deferred)
  engine::Signal<glm::vec3> onLevelPivotChanged;

  GameController() = default;
  ~GameController() override;

  // Becomes the instance and listens for loaded units; a later copy destroys its own object.
  void Awake() override;
  void OnDestroy() override;

  // The managers a level load calls out to; none of them owned, any may be left unset.
  void SetLevelColors(ILevelColors* colors) { _levelColors = colors; }
  void SetLevelProgress(ILevelProgress* progress) { _levelProgress = progress; }
  void SetAchievementReports(IAchievementReports* reports) { _achievementReports = reports; }

  // ---- Loading ----
  // Lowers the shifted main-content objects and loads the level unit next to the main content; the
  // set-up follows once the scene reports it loaded.
  std::shared_ptr<engine::scene::UnitOperation> LoadLevel(const std::string& unitName);
  const std::string& GetCurrentLevelUnitName() const { return _currentSceneName; }
  int GetLevelIndex() const { return _levelIndex; }
  LevelsType GetLevelsType() const { return _levelsType; }
  void SetLevelsType(LevelsType levelsType) { _levelsType = levelsType; }

  // ---- Levels state ----
  LevelsState GetLevelsState() const { return _levelsState; }
  // Records the current state as the previous one before changing it.
  void SetNewLevelsState(LevelsState levelsState);
  bool IsEncyclopediaLevelLoaded() const;
  // The next level waits 0.2 s instead of 0.01 s before it appears (the first level after the
  // first-launch language choice).
  void WaitLongerBeforeNextShow() { _longerWaitBeforeShowAnimation = true; }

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
  // The appearing routine runs: from the initial wait until the level has appeared.
  bool IsShowingLevel() const { return _isShowingLevel; }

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

  // ---- Finishing ----
  // Zimbor has reached the end tile: the ending's kind is kept for the hiding, the level is marked
  // finished (its hiding plays the end-of-level delay) and onLevelFinished tells the level switch.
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
  // The level comes in: initial wait, board, pivot, shifted objects back, then the level starts. The
  // drop-in animation runs between the restored objects and the start.
  engine::time::Routine AnimateLevelAppearing(float waitDuration);
  void OnLevelAppeared();

  ILevelColors* _levelColors = nullptr;
  ILevelProgress* _levelProgress = nullptr;
  IAchievementReports* _achievementReports = nullptr;
  engine::Signal<engine::scene::Unit&>::Id _unitLoadedListener = 0;

  engine::WeakRef<board::Tile> _startTile;
  engine::WeakRef<player::Zimbor> _zimbor;
  engine::WeakRef<LevelInfo> _currentLevelInfo;
  glm::vec3 _levelPivot{0.0f};
  std::vector<glm::vec3> _gameObjectsToOffsetOriginalPositions;
  bool _inGameplay = true;
  bool _longerWaitBeforeShowAnimation = false;
  bool _isLevelSetupAfterLoadingAnimationPending = false;
  bool _isShowingLevel = false;

  LevelsState _previousLevelsState = LevelsState::Gameplay;
  LevelsState _levelsState = LevelsState::Gameplay;
  LevelsType _levelsType = LevelsType::Story;
  std::string _currentSceneName;
  int _levelIndex = 1;
  bool _withUnloadDelay = false;
  bool _silentEnding = false;
};

}  // namespace game::flow
