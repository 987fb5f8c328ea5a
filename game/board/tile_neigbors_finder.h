// Builds a tile's neighbour lists when a level is set up: for each world direction, one vertical ray
// down the adjacent column, 20 layers above the tile to 20 below, collects every tile it crosses, at
// all heights. The level queries of Tile then pick the one a caller means.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"
#include "game/board/tile.h"

namespace game::board {

class TileNeigborsFinder {
 public:
  static constexpr float RAY_LENGTH = 40.0f;
  static constexpr float RAY_HALF_LENGTH = 20.0f;

  // Only colliders on the layers of the mask count. Given the board's tiles (as the scene lists them,
  // an object's first tile first), a hit on one of them is named from a table of their objects, and
  // only other hits ask the object they hit for its tile: on a big board that question, asked four
  // times or more per tile, waits on main memory nearly every time.
  explicit TileNeigborsFinder(engine::physics::LayerMask tileLayerMask, std::span<Tile* const> board = {});

  // Replaces the tile's four lists (Left, Top, Right, Bottom); a column without tiles gives none.
  void FindTileNeighbors(Tile& tile);

 private:
  // A slot of the board's table: open addressing in a power-of-two array at most half full.
  struct BoardSlot {
    const engine::scene::Object* object = nullptr;
    Tile* tile = nullptr;
  };

  std::optional<Tile::TileList> FindNeighborsInDirection(Tile& tile, TileDirection direction);
  std::optional<Tile::TileList> FindNeighbors(engine::physics::PhysicsWorld& physics,
                                              const glm::vec3& origin);
  std::size_t SlotOf(const engine::scene::Object* object) const;
  Tile* TileOf(const engine::scene::Object& object) const;

  engine::physics::LayerMask _tileLayerMask;
  // Reused between casts; grows when a column holds more colliders than it has room for.
  std::vector<engine::physics::RaycastHit> _hits;
  std::vector<BoardSlot> _board;
  int _slotShift = 0;
};

}  // namespace game::board
