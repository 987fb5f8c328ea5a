#include "game/flow/board_builder.h"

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
#include "game/animation/grid_rounding.h"
#include "game/board/tile.h"
#include "game/board/tile_neigbors_finder.h"
#include "game/board/tool.h"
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

engine::scene::Object& GetRootObject(engine::scene::Object& object) {
  engine::scene::Object* root = &object;
  while (engine::scene::Transform* parent = root->transform.GetParent()) root = &parent->GetObject();
  return *root;
}

}  // namespace

void BoardBuilder::ReadLoadedLevel(Unit& unit) {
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

void BoardBuilder::SetupScene(const std::vector<Tile*>& tiles, engine::physics::LayerMask tileLayerMask,
                              const std::string& zimborTemplate) {
  SetupTiles(tiles, tileLayerMask);
  SetupTools();
  SetupZimbor(zimborTemplate);
}

void BoardBuilder::SetupTiles(const std::vector<Tile*>& tiles, engine::physics::LayerMask tileLayerMask) {
  _startTile = nullptr;
  board::TileNeigborsFinder finder(tileLayerMask, tiles);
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

void BoardBuilder::SetupTools() {
  std::vector<Tile*> tilesWithTools;
  std::unordered_set<Tile*> seen;
  for (Tool* tool : GetTools()) SetupTool(*tool, tilesWithTools, seen);
  // Tools are found in no particular order; sorting is what makes each tile's list a stack.
  for (Tile* tile : tilesWithTools) tile->SortInitialTools();
}

void BoardBuilder::SetupTool(Tool& tool, std::vector<Tile*>& tilesWithTools,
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

Tile* BoardBuilder::FindTileBelowTool(const Tool& tool) const {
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

void BoardBuilder::SetupZimbor(const std::string& zimborTemplate) {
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

void BoardBuilder::StartLevel() {
  for (Tile* tile : GetTiles()) tile->LevelStart();
  if (player::Zimbor* zimbor = _zimbor.Get()) zimbor->OnLevelStart();
}

LevelInfo* BoardBuilder::GetCurrentLevelInfo() const {
  return _currentLevelInfo.Get();
}

void BoardBuilder::ForgetCurrentLevelInfo() {
  _currentLevelInfo = nullptr;
}

Tile* BoardBuilder::GetStartTile() const {
  return _startTile.Get();
}

player::Zimbor* BoardBuilder::GetZimbor() const {
  return _zimbor.Get();
}

void BoardBuilder::ForgetZimbor() {
  _zimbor = nullptr;
}

bool BoardBuilder::IsZimborAnimating() const {
  const player::Zimbor* zimbor = _zimbor.Get();
  return zimbor && zimbor->IsAnimating();
}

void BoardBuilder::DestroyZimbor() {
  if (player::Zimbor* zimbor = _zimbor.Get()) GetScene().Destroy(GetRootObject(zimbor->GetObject()));
  _zimbor = nullptr;
}

std::vector<Tile*> BoardBuilder::GetTiles() const {
  return GetScene().FindAllOfType<Tile>();
}

std::vector<Tool*> BoardBuilder::GetTools() const {
  return GetScene().FindAllOfType<Tool>();
}

glm::vec3 BoardBuilder::ComputeLevelPivot(const std::vector<Tile*>& tiles) {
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

glm::vec2 BoardBuilder::ComputeLevelSpan(const std::vector<Tile*>& tiles) {
  if (tiles.empty()) return glm::vec2(0.0f);
  glm::vec2 minimum(std::numeric_limits<float>::infinity());
  glm::vec2 maximum(-std::numeric_limits<float>::infinity());
  for (const Tile* tile : tiles) {
    const glm::vec3 position = tile->GetPosition();
    minimum = glm::min(minimum, glm::vec2(position.x, position.z));
    maximum = glm::max(maximum, glm::vec2(position.x, position.z));
  }
  return maximum - minimum + glm::vec2(1.0f);
}

}  // namespace game::flow
