#include "game/board/tile_neigbors_finder.h"

#include <cstdint>

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game::board {

using engine::physics::PhysicsWorld;
using engine::physics::Ray;

namespace {
// A 40-unit column holds at most 40 one-layer tiles; decorations on the tile layers may add a few.
constexpr std::size_t INITIAL_HITS = 64;
// Fibonacci hashing spreads neighbouring addresses over the whole table.
constexpr std::uint64_t HASH_FACTOR = 0x9E3779B97F4A7C15ull;
}  // namespace

TileNeigborsFinder::TileNeigborsFinder(engine::physics::LayerMask tileLayerMask, std::span<Tile* const> board)
    : _tileLayerMask(tileLayerMask), _hits(INITIAL_HITS) {
  if (board.empty()) return;
  int bits = 1;
  while ((std::size_t{1} << bits) < 2 * board.size()) ++bits;
  _board.resize(std::size_t{1} << bits);
  _slotShift = 64 - bits;
  const std::size_t mask = _board.size() - 1;
  for (Tile* tile : board) {
    const engine::scene::Object* object = &tile->GetObject();
    std::size_t slot = SlotOf(object);
    while (_board[slot].object && _board[slot].object != object) slot = (slot + 1) & mask;
    // The first of an object's tiles is the one its object would name.
    if (!_board[slot].object) _board[slot] = {object, tile};
  }
}

void TileNeigborsFinder::FindTileNeighbors(Tile& tile) {
  auto left = FindNeighborsInDirection(tile, TileDirection::Left);
  auto top = FindNeighborsInDirection(tile, TileDirection::Top);
  auto right = FindNeighborsInDirection(tile, TileDirection::Right);
  auto bottom = FindNeighborsInDirection(tile, TileDirection::Bottom);
  tile.SetNeighbors(std::move(left), std::move(top), std::move(right), std::move(bottom));
}

std::optional<Tile::TileList> TileNeigborsFinder::FindNeighborsInDirection(Tile& tile,
                                                                           TileDirection direction) {
  // The centre line of the adjacent column, starting 20 layers above the tile.
  const glm::vec3 origin = tile.GetPosition() + TileDirectionUtils::GetDirectionVector(direction) +
                           glm::vec3(0.0f, RAY_HALF_LENGTH, 0.0f);
  return FindNeighbors(tile.GetScene().GetPhysics(), origin);
}

std::optional<Tile::TileList> TileNeigborsFinder::FindNeighbors(PhysicsWorld& physics,
                                                                const glm::vec3& origin) {
  const Ray ray{origin, glm::vec3(0.0f, -1.0f, 0.0f)};
  int count = 0;
  while (true) {
    count = physics.RaycastAll(ray, RAY_LENGTH, _tileLayerMask, std::span(_hits));
    if (static_cast<std::size_t>(count) < _hits.size()) break;
    // A full buffer may have cut hits off: cast again with room for all of them.
    _hits.resize(_hits.size() * 2);
  }
  if (count == 0) return std::nullopt;
  Tile::TileList neighbors;
  neighbors.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (!_hits[i].collider) continue;
    if (Tile* neighbor = TileOf(_hits[i].collider->GetObject())) neighbors.push_back(neighbor);
  }
  if (neighbors.empty()) return std::nullopt;
  return neighbors;
}

std::size_t TileNeigborsFinder::SlotOf(const engine::scene::Object* object) const {
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
  return static_cast<std::size_t>((address * HASH_FACTOR) >> _slotShift);
}

Tile* TileNeigborsFinder::TileOf(const engine::scene::Object& object) const {
  if (!_board.empty()) {
    const std::size_t mask = _board.size() - 1;
    for (std::size_t slot = SlotOf(&object); _board[slot].object; slot = (slot + 1) & mask) {
      if (_board[slot].object == &object) return _board[slot].tile;
    }
  }
  return object.GetBehaviour<Tile>();
}

}  // namespace game::board
