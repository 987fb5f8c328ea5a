// The cells of the physics grid: for every unit cell that holds colliders, the ids of those colliders.
// Cell (i, j, k) is the unit cube centred on the integer point (i, j, k), so a tile at an integer position
// fills exactly one cell. Boards are dense, so the cells are one flat array over the box they fill, a
// column's cells side by side and neighbouring columns next to each other: a ray straight down reads a
// few bytes, and a sweep over the board reads memory in order. The box grows as colliders arrive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine::physics {

class CellTable {
 public:
  // Cell coordinates are kept within +-CELL_LIMIT on each axis; callers clamp to it.
  static constexpr int CELL_LIMIT = (1 << 20) - 1;
  // Ids are below this.
  static constexpr std::uint32_t MAX_ID = (1u << 31) - 1;
  // The most cells the array may span; colliders that would stretch it further are kept elsewhere.
  static constexpr std::int64_t MAX_CELLS = std::int64_t{1} << 23;

  // Whether the cells from lowest to highest fit in the array (after growing it if need be).
  bool CanHold(const glm::ivec3& lowest, const glm::ivec3& highest) const;
  // The cell must be one CanHold accepted.
  void Insert(const glm::ivec3& cell, std::uint32_t id);
  // Does nothing when the id is not in the cell.
  void Erase(const glm::ivec3& cell, std::uint32_t id);

  // Calls visit(id) for every id filed in the cell.
  template <class Visit>
  void ForEach(const glm::ivec3& cell, Visit&& visit) const {
    const Slot* slot = Find(cell);
    if (!slot || slot->first == NO_ID) return;
    visit(slot->first);
    if (slot->second == NO_ID) return;
    if ((slot->second & SPILL_BIT) == 0) {
      visit(slot->second);
      return;
    }
    for (std::uint32_t id : _spills[slot->second & ~SPILL_BIT]) visit(id);
  }

  // Whether anything has been filed; the cell range below is then valid.
  bool HasCells() const { return _hasCells; }
  // The smallest and largest cell coordinates ever filed (a bound, not tightened by removals).
  const glm::ivec3& GetLowestCell() const { return _lowest; }
  const glm::ivec3& GetHighestCell() const { return _highest; }
  // Cells that hold at least one id.
  std::size_t CountNonEmptyCells() const;

 private:
  static constexpr std::uint32_t NO_ID = ~std::uint32_t{0};
  static constexpr std::uint32_t SPILL_BIT = 1u << 31;

  // A cell's ids: none, `first`, `first` and `second`, or `first` and a spill list of two or more.
  struct Slot {
    std::uint32_t first = NO_ID;
    std::uint32_t second = NO_ID;  // an id, NO_ID, or SPILL_BIT | index into _spills
  };

  const Slot* Find(const glm::ivec3& cell) const {
    const glm::ivec3 local = cell - _origin;
    if (local.x < 0 || local.y < 0 || local.z < 0 || local.x >= _size.x || local.y >= _size.y ||
        local.z >= _size.z) {
      return nullptr;
    }
    return &_slots[Index(local)];
  }
  std::size_t Index(const glm::ivec3& local) const {
    return (static_cast<std::size_t>(local.x) * _size.z + local.z) * _size.y + local.y;
  }
  // The array's box after taking in the cells, with room to spare so that growth is rare.
  void GrownBox(const glm::ivec3& lowest, const glm::ivec3& highest, glm::ivec3& origin,
                glm::ivec3& size) const;
  void Grow(const glm::ivec3& lowest, const glm::ivec3& highest);
  std::uint32_t NewSpill();
  void FreeSpill(std::uint32_t spill);

  std::vector<Slot> _slots;
  glm::ivec3 _origin{0};
  glm::ivec3 _size{0};
  std::vector<std::vector<std::uint32_t>> _spills;
  std::vector<std::uint32_t> _freeSpills;
  bool _hasCells = false;
  glm::ivec3 _lowest{0};
  glm::ivec3 _highest{0};
};

}  // namespace engine::physics
