// Builds a tile's neighbour lists when a level is set up: for each world direction, one vertical ray
// down the adjacent column, 20 layers above the tile to 20 below, collects every tile it crosses, at
// all heights. The level queries of Tile then pick the one a caller means.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"
#include "game/board/tile.h"

namespace game::board {

class TileNeigborsFinder {
 public:
  static constexpr float RAY_LENGTH = 40.0f;
  static constexpr float RAY_HALF_LENGTH = 20.0f;

  // Only colliders on the layers of the mask count.
  explicit TileNeigborsFinder(engine::physics::LayerMask tileLayerMask);

  // Replaces the tile's four lists (Left, Top, Right, Bottom); a column without tiles gives none.
  void FindTileNeighbors(Tile& tile);

 private:
  std::optional<Tile::TileList> FindNeighborsInDirection(Tile& tile, TileDirection direction);
  std::optional<Tile::TileList> FindNeighbors(engine::physics::PhysicsWorld& physics,
                                              const glm::vec3& origin);

  engine::physics::LayerMask _tileLayerMask;
  // Reused between casts; grows when a column holds more colliders than it has room for.
  std::vector<engine::physics::RaycastHit> _hits;
};

}  // namespace game::board
