#include "game/flow/game_controller.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/unit.h"
#include "game/animation/grid_rounding.h"
#include "game/board/tile.h"
#include "game/board/tile_neigbors_finder.h"
#include "game/board/tool.h"
#include "game/flow/level_content.h"
#include "game/flow/level_info.h"
#include "game/player/zimbor.h"

namespace game::flow {

using board::Tile;
using board::Tool;
using engine::scene::Object;
using engine::scene::Unit;

namespace {

// One cell straight down from a tool's centre reaches the middle of the cell below it.
constexpr float TOOL_RAY_LENGTH = 1.0f;
// Room for the boxes a one-unit ray can cross; the nearest ones come first.
constexpr std::size_t TOOL_RAY_HITS = 8;

// Objects that only serve authoring: a camera or a light placed in the level, as a behaviour or as a
// marker named so. Asked only of objects that are neither tiles nor tools.
bool IsAuthoringOnly(const Object& object) {
  if (object.GetBehaviour<engine::render::Camera>() ||
      object.GetBehaviour<engine::render::DirectionalLight>())
    return true;
  const std::string& name = object.GetName();
  return (name == "Camera" || name == "Light") && !object.GetBehaviour<LevelInfo>();
}

// The hits of a ray that really start below its origin: a box that contains the origin (the tool's
// own, or the lower tool a repeated cast starts in) is not something the ray meets.
bool StartsInside(const engine::physics::RaycastHit& hit) {
  return hit.distance <= 0.0f && hit.normal == glm::vec3(0.0f);
}

}  // namespace

GameController* GameController::instance = nullptr;

GameController::~GameController() {
  if (instance == this) instance = nullptr;
}

void GameController::Awake() {
  if (instance && instance != this) {
    GetScene().Destroy(GetObject());
    return;
  }
  instance = this;
  // Pausing sets the fixed step to 0; resuming restores the platform's own.
  _fixedDeltaTime = GetScene().GetClock().GetFixedDeltaTime();
  _unitLoadedListener = GetScene().onUnitLoaded.Add([this](Unit& unit) { OnSceneLoaded(unit); });
  _unitUnloadedListener =
      GetScene().onUnitUnloaded.Add([this](const std::string& name) { OnSceneUnloaded(name); });
}

void GameController::OnDestroy() {
  if (instance != this) return;
  GetScene().onUnitLoaded.Remove(_unitLoadedListener);
  GetScene().onUnitUnloaded.Remove(_unitUnloadedListener);
  instance = nullptr;
}

// ---- Phase 1: content loaded ----

void GameController::OnSceneLoaded(Unit& unit) {
  // The main content (and anything else that is not a level) loads without a board.
  if (!IsLevelUnitName(unit.GetName())) return;
  // A level that was ended while it loaded is not set up.
  if (TakeUnitToUnloadOnArrival(unit)) return;
  // What held the last level's switch back went with it.
  _objectsPreventingUnloadAnimation = 0;
  ReadLoadedLevel(unit);
  SetupLevelSpecificParams(_currentLevelInfo.Get());
  onLevelShowing.Invoke(_levelIndex);

  float wait = INITIAL_WAIT_BEFORE_SHOW;
  if (_longerWaitBeforeShowAnimation) {
    wait = LONGER_WAIT_BEFORE_SHOW;
    _longerWaitBeforeShowAnimation = false;
  }
  _loadSceneAnimator.Start(wait);
}

void GameController::ReadLoadedLevel(Unit& unit) {
  _currentLevelInfo = nullptr;
  for (const auto& object : unit.GetObjects()) {
    // Tiles and tools are the board; only the other objects can be settings or authoring aids. Asking
    // for the board first keeps this pass cheap on a big level.
    if (object->GetBehaviour<Tile>() || object->GetBehaviour<Tool>()) continue;
    if (IsAuthoringOnly(*object)) {
      GetScene().Destroy(*object);
      continue;
    }
    if (_currentLevelInfo) continue;
    if (LevelInfo* info = object->GetBehaviour<LevelInfo>()) _currentLevelInfo = info;
  }
}

void GameController::SetupLevelSpecificParams(const LevelInfo* levelInfo) {
  // An encyclopedia level always shows in the encyclopedia's colours and changes no progress.
  if (IsEncyclopediaLevelLoaded()) {
    if (_levelColors) _levelColors->SetEncyclopediaPreset();
    return;
  }
  if (!levelInfo) {
    if (_levelColors) _levelColors->SetPreset(0);
    return;
  }
  const int preset = levelInfo->colorsPreset;
  if (preset >= 0 && _levelColors) _levelColors->SetPreset(preset);

  if (_levelProgress) {
    bool savedGameChanged = false;
    // On the first level not finished yet, the screens take this level's colours from now on.
    const bool isFirstUnfinished = _levelIndex == _levelProgress->GetLevelRecordsCount(_levelsType) + 1;
    if (isFirstUnfinished && preset >= 0 && _levelProgress->GetInitialColorPreset() != preset) {
      _levelProgress->SetInitialColorPreset(preset);
      savedGameChanged = true;
    }
    // The count of unlocked encyclopedia entries only ever grows.
    const int unlocked = levelInfo->unlockedEncyclopediaEntriesCount;
    if (unlocked > 0 && unlocked > _levelProgress->GetUnlockedEncyclopediaEntries()) {
      _levelProgress->SetUnlockedEncyclopediaEntries(unlocked);
      _levelProgress->Save();
    } else if (savedGameChanged) {
      _levelProgress->Save();
    }
  }
  if (levelInfo->unlockedAchievement != persistence::Achievement::None && _achievementReports) {
    _achievementReports->ReportAchievement(levelInfo->unlockedAchievement);
  }
}

// ---- Phase 2: the board ----

void GameController::SetupScene() {
  SetupScene(GetTiles());
}

void GameController::SetupScene(const std::vector<Tile*>& tiles) {
  SetupTiles(tiles);
  SetupTools();
  SetupZimbor();
}

void GameController::SetupTiles(const std::vector<Tile*>& tiles) {
  _startTile = nullptr;
  board::TileNeigborsFinder finder(tileLayerMask);
  // Each pass runs over every tile before the next begins: a tile's set-up may look at any other
  // tile's neighbours, wiring or pre-set-up state.
  for (Tile* tile : tiles) finder.FindTileNeighbors(*tile);
  for (Tile* tile : tiles) tile->SetupActiveInputsAndOutputs();
  for (Tile* tile : tiles) tile->PreSetup();
  for (Tile* tile : tiles) {
    tile->Setup();
    if (tile->IsStartTile()) _startTile = tile;
  }
}

void GameController::SetupTools() {
  std::vector<Tile*> tilesWithTools;
  std::unordered_set<Tile*> seen;
  for (Tool* tool : GetTools()) SetupTool(*tool, tilesWithTools, seen);
  // Tools are found in no particular order; sorting is what makes each tile's list a stack.
  for (Tile* tile : tilesWithTools) tile->SortInitialTools();
}

void GameController::SetupTool(Tool& tool, std::vector<Tile*>& tilesWithTools,
                               std::unordered_set<Tile*>& seen) {
  tool.Setup();
  Tile* tile = FindTileBelowTool(tool);
  if (!tile) {
    engine::LogError("Can't find tile for tool");
    return;
  }
  tile->AddInitialTool(tool);
  if (seen.insert(tile).second) tilesWithTools.push_back(tile);
}

Tile* GameController::FindTileBelowTool(const Tool& tool) const {
  engine::physics::PhysicsWorld& physics = GetScene().GetPhysics();
  std::array<engine::physics::RaycastHit, TOOL_RAY_HITS> hits;
  engine::physics::Ray ray{tool.GetTransform().GetPosition(), glm::vec3(0.0f, -1.0f, 0.0f)};
  while (true) {
    const int count = physics.RaycastAll(ray, TOOL_RAY_LENGTH, engine::physics::ALL_LAYERS,
                                         std::span(hits.data(), hits.size()));
    const engine::physics::RaycastHit* first = nullptr;
    for (int i = 0; i < count && !first; ++i) {
      if (hits[i].collider && !StartsInside(hits[i])) first = &hits[i];
    }
    if (!first) return nullptr;
    Object& object = first->collider->GetObject();
    if (Tile* tile = object.GetBehaviour<Tile>()) return tile;
    // A tool below: the stack goes on down to the tile that carries it all.
    if (!object.GetBehaviour<Tool>()) return nullptr;
    ray.origin.y -= 1.0f;
  }
}

void GameController::SetupZimbor() {
  _zimbor = nullptr;
  Tile* startTile = _startTile.Get();
  if (!startTile) return;
  const glm::vec3 position = startTile->GetZimborPosition();
  // First the quarter turn that carries Top (+z) onto Right (+x), then the start tile's own turn.
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat rotation = startTile->GetTransform().GetRotation() * quarterTurn;

  Object* object = GetScene().Instantiate(zimborTemplate, &startTile->GetObject().GetUnit());
  if (!object) return;
  object->transform.SetPosition(position);
  object->transform.SetRotation(rotation);
  player::Zimbor* zimbor = object->GetBehaviourInChildren<player::Zimbor>();
  if (!zimbor) return;
  _zimbor = zimbor;
  zimbor->SetStartTile(*startTile);
}

// ---- Phase 4: the level starts ----

void GameController::SetupLevelAfterLoadingAnimation() {
  onLevelShown.Invoke(_levelIndex);
  // The chapters and the encyclopedia levels run whatever screen is current.
  const bool runsBehindAnyScreen =
      _levelsState == common::LevelsState::ChaptersOpened || _levelsState == common::LevelsState::EncyclopediaOpened;
  if (!_inGameplay && !runsBehindAnyScreen) {
    _isLevelSetupAfterLoadingAnimationPending = true;
    return;
  }
  LevelStartInTiles();
  if (player::Zimbor* zimbor = _zimbor.Get()) zimbor->OnLevelStart();
  _isLevelSetupAfterLoadingAnimationPending = false;
}

void GameController::LevelStartInTiles() {
  for (Tile* tile : GetTiles()) tile->LevelStart();
}

void GameController::OnGameplayActive() {
  _inGameplay = true;
  if (_isLevelSetupAfterLoadingAnimationPending) SetupLevelAfterLoadingAnimation();
  _levelClock.Resume(GetScene().GetClock().UnscaledTime());
}

void GameController::OnGameplayInactive() {
  _inGameplay = false;
  _levelClock.Pause(GetScene().GetClock().UnscaledTime());
}

// ---- The loaded level ----

LevelInfo* GameController::GetCurrentLevelInfo() const {
  return _currentLevelInfo.Get();
}

Tile* GameController::GetStartTile() const {
  return _startTile.Get();
}

player::Zimbor* GameController::GetZimbor() const {
  return _zimbor.Get();
}

std::vector<Tile*> GameController::GetTiles() const {
  return GetScene().FindAllOfType<Tile>();
}

std::vector<Tool*> GameController::GetTools() const {
  return GetScene().FindAllOfType<Tool>();
}

// ---- Pivot ----

void GameController::SetLevelPivot(const glm::vec3& pivot) {
  _levelPivot = pivot;
  onLevelPivotChanged.Invoke(pivot);
}

glm::vec3 GameController::ComputeLevelPivot(const std::vector<Tile*>& tiles) {
  if (tiles.empty()) return glm::vec3(0.0f);
  glm::vec3 minimum(std::numeric_limits<float>::infinity());
  glm::vec3 maximum(-std::numeric_limits<float>::infinity());
  for (const Tile* tile : tiles) {
    const glm::vec3 position = tile->GetPosition();
    minimum = glm::min(minimum, position);
    maximum = glm::max(maximum, position);
  }
  return glm::vec3(animation::RoundHalfToEven((minimum.x + maximum.x) * 0.5f), 0.0f,
                   animation::RoundHalfToEven((minimum.z + maximum.z) * 0.5f));
}

// ---- Shift of main-content objects ----

void GameController::SetupOffsetedGameObjects() {
  _gameObjectsToOffsetOriginalPositions.clear();
  for (const auto& ref : gameObjectsToOffset) {
    const Object* object = ref.Get();
    _gameObjectsToOffsetOriginalPositions.push_back(object ? object->transform.GetPosition()
                                                           : glm::vec3(0.0f));
  }
}

void GameController::OffsetGameObjects() {
  for (const auto& ref : gameObjectsToOffset) {
    if (Object* object = ref.Get()) object->transform.Translate(glm::vec3(0.0f, -levelOffset, 0.0f));
  }
}

void GameController::RestoreOffsetedGameObjectsPosition() {
  const std::size_t count =
      std::min(gameObjectsToOffset.size(), _gameObjectsToOffsetOriginalPositions.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (Object* object = gameObjectsToOffset[i].Get())
      object->transform.SetPosition(_gameObjectsToOffsetOriginalPositions[i]);
  }
}

}  // namespace game::flow
