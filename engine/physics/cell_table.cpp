/*
 * Files collider ids by cell in one flat array that is rebuilt larger when a cell falls outside
 * it. Callers ask CanHold first, because Insert grows the array without checking the limit itself.
 * A slot holds up to two ids directly; a third moves the second and itself to a spill list, and
 * Erase folds the list back when one id is left in it. Growing replaces the array, so a slot
 * pointer from Find is good only until the next Insert.
 */
#include "engine/physics/cell_table.h"

#include <algorithm>

namespace engine::physics {
namespace {

// 64 bits are enough: within the cell limit a side is at most 2^21 - 1 cells, and the product
// stays below 2^63.
std::int64_t Volume(const glm::ivec3& size) {
  return std::int64_t{size.x} * std::int64_t{size.y} * std::int64_t{size.z};
}

}  // namespace

void CellTable::GrownBox(const glm::ivec3& lowest, const glm::ivec3& highest, glm::ivec3& origin,
                         glm::ivec3& size) const {
  if (_size.x == 0) {
    origin = lowest;
    size = highest - lowest + 1;
    return;
  }
  glm::ivec3 low = glm::min(_origin, lowest);
  glm::ivec3 high = glm::max(_origin + _size - 1, highest);
  // Grow by half again on every side that has to move, so a board laid out tile by tile regrows
  // a logarithmic number of times.
  for (int axis = 0; axis < 3; ++axis) {
    // With cells 0 to 9 filled, filing cell 10 gives slack 5, so the axis then runs from 0 to 15.
    // The minimum of 1 gives a one-cell axis some room too.
    const int slack = std::max(1, _size[axis] / 2);
    if (low[axis] < _origin[axis]) low[axis] = std::max(-CELL_LIMIT, low[axis] - slack);
    if (high[axis] > _origin[axis] + _size[axis] - 1) high[axis] = std::min(CELL_LIMIT, high[axis] + slack);
  }
  origin = low;
  size = high - low + 1;
}

bool CellTable::CanHold(const glm::ivec3& lowest, const glm::ivec3& highest) const {
  glm::ivec3 origin;
  glm::ivec3 size;
  GrownBox(lowest, highest, origin, size);
  // Must make the same choice as Grow, slack first and then the tight box, or a cell accepted here
  // could stretch the array past MAX_CELLS.
  if (Volume(size) <= MAX_CELLS) return true;
  // Without the slack it may still fit.
  const glm::ivec3 low = _size.x == 0 ? lowest : glm::min(_origin, lowest);
  const glm::ivec3 high = _size.x == 0 ? highest : glm::max(_origin + _size - 1, highest);
  return Volume(high - low + 1) <= MAX_CELLS;
}

void CellTable::Grow(const glm::ivec3& lowest, const glm::ivec3& highest) {
  glm::ivec3 origin;
  glm::ivec3 size;
  GrownBox(lowest, highest, origin, size);
  if (Volume(size) > MAX_CELLS) {
    origin = _size.x == 0 ? lowest : glm::min(_origin, lowest);
    size = (_size.x == 0 ? highest : glm::max(_origin + _size - 1, highest)) - origin + 1;
  }
  // Allocated before any member changes, so a failed allocation leaves the table as it was.
  std::vector<Slot> slots(static_cast<std::size_t>(Volume(size)));
  const glm::ivec3 oldOrigin = _origin;
  const glm::ivec3 oldSize = _size;
  std::vector<Slot> old;
  old.swap(_slots);
  _origin = origin;
  _size = size;
  _slots = std::move(slots);
  for (int x = 0; x < oldSize.x; ++x) {
    for (int z = 0; z < oldSize.z; ++z) {
      for (int y = 0; y < oldSize.y; ++y) {
        // Worked out with the old size, as Index already uses the new one.
        const std::size_t from = (static_cast<std::size_t>(x) * oldSize.z + z) * oldSize.y + y;
        _slots[Index(oldOrigin + glm::ivec3(x, y, z) - _origin)] = old[from];
      }
    }
  }
}

void CellTable::Insert(const glm::ivec3& cell, std::uint32_t id) {
  if (!Find(cell)) Grow(cell, cell);
  Slot& slot = const_cast<Slot&>(*Find(cell));
  // NO_ID has SPILL_BIT set as well, so the tests for an empty place must come before the test of
  // that bit. Duplicates aren't looked for: an id inserted twice is visited twice and needs two
  // Erase calls.
  if (slot.first == NO_ID) {
    slot.first = id;
  } else if (slot.second == NO_ID) {
    slot.second = id;
  } else if ((slot.second & SPILL_BIT) == 0) {
    const std::uint32_t spill = NewSpill();
    // Ids 5 and 9 joined by 12 leave 5 in first and {9, 12} in the list; second must be read here
    // before the list's index overwrites it.
    _spills[spill] = {slot.second, id};
    slot.second = SPILL_BIT | spill;
  } else {
    _spills[slot.second & ~SPILL_BIT].push_back(id);
  }
  if (!_hasCells) {
    _lowest = _highest = cell;
    _hasCells = true;
  } else {
    _lowest = glm::min(_lowest, cell);
    _highest = glm::max(_highest, cell);
  }
}

void CellTable::Erase(const glm::ivec3& cell, std::uint32_t id) {
  const Slot* found = Find(cell);
  if (!found) return;
  Slot& slot = const_cast<Slot&>(*found);
  if (slot.second == NO_ID) {
    if (slot.first == id) slot.first = NO_ID;
    return;
  }
  if ((slot.second & SPILL_BIT) == 0) {
    if (slot.first == id) {
      // The second id moves up, since ForEach takes an empty first as an empty cell.
      slot.first = slot.second;
      slot.second = NO_ID;
    } else if (slot.second == id) {
      slot.second = NO_ID;
    }
    return;
  }
  const std::uint32_t spillIndex = slot.second & ~SPILL_BIT;
  std::vector<std::uint32_t>& spill = _spills[spillIndex];
  if (slot.first == id) {
    // The list's last id fills the gap, which avoids shifting the rest but changes the order of
    // visits.
    slot.first = spill.back();
    spill.pop_back();
  } else {
    const auto at = std::find(spill.begin(), spill.end(), id);
    if (at == spill.end()) return;
    *at = spill.back();
    spill.pop_back();
  }
  // From {9, 12} without 12, the 9 returns to the slot. It is read before FreeSpill clears the
  // list.
  if (spill.size() == 1) {
    slot.second = spill.front();
    FreeSpill(spillIndex);
  }
}

std::size_t CellTable::CountNonEmptyCells() const {
  return static_cast<std::size_t>(
      std::count_if(_slots.begin(), _slots.end(), [](const Slot& slot) { return slot.first != NO_ID; }));
}

std::uint32_t CellTable::NewSpill() {
  if (!_freeSpills.empty()) {
    const std::uint32_t spill = _freeSpills.back();
    _freeSpills.pop_back();
    return spill;
  }
  _spills.emplace_back();
  return static_cast<std::uint32_t>(_spills.size() - 1);
}

void CellTable::FreeSpill(std::uint32_t spill) {
  _spills[spill].clear();
  _freeSpills.push_back(spill);
}

}  // namespace engine::physics
