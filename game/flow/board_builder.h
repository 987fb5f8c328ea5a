// Turns the objects of a loaded level unit into a playable board: authoring-only cameras and lights
// go, the level's settings are found, every tile finds its neighbours and activity partners and is set
// up, every tool lands on the tile under it (stacks bottom first), and Zimbor is placed on the start
// tile. It then starts the level in every tile and in Zimbor, and knows the board's pivot.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/scene/unit.h"

namespace game::board {
class Tile;
class Tool;
}  // namespace game::board

namespace game::player {
class Zimbor;
}

namespace game::flow {

class LevelInfo;

class BoardBuilder {
 public:
  // The scene is asked for lazily: the builder is made before its owner joins a scene.
  explicit BoardBuilder(const engine::scene::Behaviour& owner) : _owner(owner) {}

  // Destroys the unit's cameras and lights and finds its LevelInfo (the first one).
  void ReadLoadedLevel(engine::scene::Unit& unit);
  // The tile passes, then the tools, then Zimbor made from `zimborTemplate`.
  void SetupScene(const std::vector<board::Tile*>& tiles, engine::physics::LayerMask tileLayerMask,
                  const std::string& zimborTemplate);
  // Every tile's LevelStart, then Zimbor's.
  void StartLevel();

  LevelInfo* GetCurrentLevelInfo() const;
  void ForgetCurrentLevelInfo();
  board::Tile* GetStartTile() const;
  player::Zimbor* GetZimbor() const;
  bool IsZimborAnimating() const;
  // Zimbor goes with the level: his object is destroyed and forgotten.
  void DestroyZimbor();
  void ForgetZimbor();

  std::vector<board::Tile*> GetTiles() const;
  std::vector<board::Tool*> GetTools() const;
  board::Tile* FindTileBelowTool(const board::Tool& tool) const;
  // The middle of the tiles' extent in x and z, each rounded to a whole cell with ties to even; y 0.
  static glm::vec3 ComputeLevelPivot(const std::vector<board::Tile*>& tiles);
  // How many cells the tiles span in x and in z; zero without tiles.
  static glm::vec2 ComputeLevelSpan(const std::vector<board::Tile*>& tiles);

 private:
  engine::scene::Scene& GetScene() const { return _owner.GetScene(); }
  void SetupTiles(const std::vector<board::Tile*>& tiles, engine::physics::LayerMask tileLayerMask);
  void SetupTools();
  void SetupTool(board::Tool& tool, std::vector<board::Tile*>& tilesWithTools,
                 std::unordered_set<board::Tile*>& seen);
  void SetupZimbor(const std::string& zimborTemplate);

  const engine::scene::Behaviour& _owner;
  engine::WeakRef<board::Tile> _startTile;
  engine::WeakRef<player::Zimbor> _zimbor;
  engine::WeakRef<LevelInfo> _currentLevelInfo;
};

}  // namespace game::flow
