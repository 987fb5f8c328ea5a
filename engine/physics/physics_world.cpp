#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/cell_table.h"
#include "engine/scene/object.h"

namespace engine::physics {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
// A collider spanning more cells than this (a backdrop, a huge floor) is kept in a side list that every
// query tests, instead of being filed cell by cell.
constexpr long long MAX_CELLS_PER_COLLIDER = 512;

struct Interval {
  float enter = -INF;
  float exit = INF;
  int enterAxis = -1;  // the axis of the face through which the ray enters
};

// The stretch of the ray inside the box; false when the ray's line misses it.
bool ClipToBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& min,
               const glm::vec3& max, Interval& interval) {
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] == 0.0f) {
      if (origin[axis] < min[axis] || origin[axis] > max[axis]) return false;
      continue;
    }
    const float inverse = 1.0f / direction[axis];
    float entering = (min[axis] - origin[axis]) * inverse;
    float leaving = (max[axis] - origin[axis]) * inverse;
    if (entering > leaving) std::swap(entering, leaving);
    if (entering > interval.enter) {
      interval.enter = entering;
      interval.enterAxis = axis;
    }
    interval.exit = std::min(interval.exit, leaving);
    if (interval.enter > interval.exit) return false;
  }
  return true;
}

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int CellOf(float shifted) {
  const float limit = static_cast<float>(CellTable::CELL_LIMIT);
  return static_cast<int>(std::floor(std::clamp(shifted, -limit, limit)));
}

}  // namespace

struct PhysicsWorld::Grid {
  // All a query reads about a candidate, in one place: on a big board every extra array is another
  // trip to memory.
  struct Record {
    glm::vec3 min{0.0f};
    LayerMask layerBit = 0;
    glm::vec3 max{0.0f};
    std::uint32_t stamp = 0;
    BoxCollider* collider = nullptr;
  };
  enum class Filing : std::uint8_t { None, Cells, Oversized };
  // Where a collider is filed; only moves read it.
  struct Entry {
    glm::ivec3 lowest{0};
    glm::ivec3 highest{0};
    Filing filing = Filing::None;
    bool moved = false;
  };

  std::vector<Record> records;
  std::vector<Entry> entries;
  std::vector<std::uint32_t> freeIds;
  std::vector<std::uint32_t> moved;
  std::vector<std::uint32_t> oversized;
  CellTable cells;
  std::uint32_t stamp = 0;
  std::size_t count = 0;

  std::uint32_t Allocate(BoxCollider& collider) {
    std::uint32_t id;
    if (freeIds.empty()) {
      id = static_cast<std::uint32_t>(entries.size());
      entries.emplace_back();
      records.emplace_back();
    } else {
      id = freeIds.back();
      freeIds.pop_back();
    }
    entries[id] = Entry{};
    records[id] = Record{};
    records[id].collider = &collider;
    ++count;
    MarkMoved(id);  // filed at the next query, once its authored fields are set
    return id;
  }

  void Release(std::uint32_t id) {
    Unfile(id);
    entries[id] = Entry{};  // a stale id left in `moved` is skipped: its flag is clear
    records[id] = Record{};
    freeIds.push_back(id);
    --count;
  }

  void MarkMoved(std::uint32_t id) {
    if (entries[id].moved) return;
    entries[id].moved = true;
    moved.push_back(id);
  }

  void Unfile(std::uint32_t id) {
    Entry& entry = entries[id];
    if (entry.filing == Filing::Cells) {
      ForEachCell(entry, [&](const glm::ivec3& cell) { cells.Erase(cell, id); });
    } else if (entry.filing == Filing::Oversized) {
      std::erase(oversized, id);
    }
    entry.filing = Filing::None;
  }

  template <class Visit>
  static void ForEachCell(const Entry& entry, Visit&& visit) {
    for (int x = entry.lowest.x; x <= entry.highest.x; ++x) {
      for (int y = entry.lowest.y; y <= entry.highest.y; ++y) {
        for (int z = entry.lowest.z; z <= entry.highest.z; ++z) visit(glm::ivec3(x, y, z));
      }
    }
  }

  void Refile(std::uint32_t id) {
    Entry& entry = entries[id];
    const BoxCollider& collider = *records[id].collider;
    const Bounds bounds = collider.GetWorldBounds();
    Record& record = records[id];
    record.min = bounds.min;
    record.max = bounds.max;
    // A collider that is switched off sits on no layer, so a query never has to look at its object.
    const bool queryable = collider.IsEnabled() && collider.GetObject().IsActive();
    record.layerBit = queryable && collider.layer >= 0 && collider.layer < 32 ? LayerBit(collider.layer) : 0;

    Filing filing = Filing::None;
    glm::ivec3 lowest{0};
    glm::ivec3 highest{0};
    if (IsFinite(bounds.min) && IsFinite(bounds.max)) {
      // A cell is the half-open cube [i - 0.5, i + 0.5); file the collider in every cell it overlaps.
      for (int axis = 0; axis < 3; ++axis) {
        lowest[axis] = CellOf(bounds.min[axis] + 0.5f);
        highest[axis] = std::max(lowest[axis], CellOf(std::ceil(bounds.max[axis] + 0.5f)) - 1);
      }
      const glm::i64vec3 span = glm::i64vec3(highest) - glm::i64vec3(lowest) + glm::i64vec3(1);
      // Huge colliders, and strays so far away that the grid could not stretch to them, are tested by
      // every query instead.
      const bool huge = span.x * span.y * span.z > MAX_CELLS_PER_COLLIDER;
      filing = huge || !cells.CanHold(lowest, highest) ? Filing::Oversized : Filing::Cells;
    }
    if (filing == entry.filing && lowest == entry.lowest && highest == entry.highest) {
      return;  // moved within the same cells: the record update above is all it takes
    }
    Unfile(id);
    entry.filing = filing;
    entry.lowest = lowest;
    entry.highest = highest;
    if (filing == Filing::Cells) {
      ForEachCell(entry, [&](const glm::ivec3& cell) { cells.Insert(cell, id); });
    } else if (filing == Filing::Oversized) {
      oversized.push_back(id);
    }
  }

  void FlushMoved() {
    for (std::uint32_t id : moved) {
      if (!entries[id].moved) continue;
      entries[id].moved = false;
      Refile(id);
    }
    moved.clear();
  }

  std::uint32_t NextStamp() {
    if (++stamp == 0) {
      for (Record& record : records) record.stamp = 0;
      stamp = 1;
    }
    return stamp;
  }

  int Cast(const Ray& ray, float maxDistance, LayerMask mask, std::span<RaycastHit> hits) {
    FlushMoved();
    if (hits.empty() || !(maxDistance >= 0.0f)) return 0;
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !IsFinite(ray.origin)) return 0;
    const glm::vec3 direction = ray.direction / length;
    const std::uint32_t queryStamp = NextStamp();
    const int capacity = static_cast<int>(hits.size());
    int found = 0;

    // Distances past which a hit no longer makes it into the caller's buffer.
    auto worst = [&] { return found == capacity ? hits[capacity - 1].distance : maxDistance; };

    auto consider = [&](std::uint32_t id) {
      Record& record = records[id];
      if (record.stamp == queryStamp) return;
      record.stamp = queryStamp;
      if ((record.layerBit & mask) == 0) return;
      Interval interval;
      if (!ClipToBox(ray.origin, direction, record.min, record.max, interval)) return;
      if (interval.exit < 0.0f) return;  // behind the origin
      const bool inside = interval.enter < 0.0f;
      const float distance = inside ? 0.0f : interval.enter;
      if (distance > maxDistance) return;
      if (found == capacity && distance >= hits[capacity - 1].distance) return;

      RaycastHit hit;
      hit.collider = record.collider;
      hit.distance = distance;
      hit.point = ray.origin + direction * distance;
      if (!inside) hit.normal[interval.enterAxis] = direction[interval.enterAxis] > 0.0f ? -1.0f : 1.0f;
      // Insertion keeps the buffer nearest first; equal distances keep the order they were found in.
      int at = found < capacity ? found++ : capacity - 1;
      while (at > 0 && hits[at - 1].distance > distance) {
        hits[at] = hits[at - 1];
        --at;
      }
      hits[at] = hit;
    };

    for (std::uint32_t id : oversized) consider(id);
    if (cells.HasCells()) Traverse(ray.origin + 0.5f, direction, maxDistance, worst, consider);
    return found;
  }

  // Visits the cells along the ray in order (Amanatides and Woo), limited to the filled part of the grid
  // and to the distance below which a hit can still be kept. Works in coordinates shifted by half a cell,
  // where cell i is [i, i + 1).
  template <class Worst, class Consider>
  void Traverse(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, Worst&& worst,
                Consider&& consider) {
    const glm::ivec3 lowest = cells.GetLowestCell();
    const glm::ivec3 highest = cells.GetHighestCell();
    Interval interval;
    if (!ClipToBox(origin, direction, glm::vec3(lowest), glm::vec3(highest + 1), interval)) return;
    const float start = std::max(0.0f, interval.enter);
    const float end = std::min(maxDistance, interval.exit);
    if (start > end) return;

    const glm::vec3 entry = origin + direction * start;
    glm::ivec3 cell;
    glm::ivec3 step;
    glm::vec3 nextBoundary;  // distance at which the ray crosses into the next cell on each axis
    glm::vec3 stride;        // distance between two crossings on each axis
    for (int axis = 0; axis < 3; ++axis) {
      cell[axis] = std::clamp(CellOf(entry[axis]), lowest[axis], highest[axis]);
      if (direction[axis] > 0.0f) {
        step[axis] = 1;
        nextBoundary[axis] = (static_cast<float>(cell[axis] + 1) - origin[axis]) / direction[axis];
        stride[axis] = 1.0f / direction[axis];
      } else if (direction[axis] < 0.0f) {
        step[axis] = -1;
        nextBoundary[axis] = (static_cast<float>(cell[axis]) - origin[axis]) / direction[axis];
        stride[axis] = -1.0f / direction[axis];
      } else {
        step[axis] = 0;
        nextBoundary[axis] = INF;
        stride[axis] = INF;
      }
    }

    float cellEntry = start;
    while (true) {
      // Every collider the ray meets before cellEntry lies in a cell already visited.
      if (cellEntry > worst()) return;
      cells.ForEach(cell, consider);
      int axis = 0;
      if (nextBoundary[1] < nextBoundary[axis]) axis = 1;
      if (nextBoundary[2] < nextBoundary[axis]) axis = 2;
      if (nextBoundary[axis] > end) return;
      cell[axis] += step[axis];
      if (cell[axis] < lowest[axis] || cell[axis] > highest[axis]) return;
      cellEntry = std::max(cellEntry, nextBoundary[axis]);
      nextBoundary[axis] += stride[axis];
    }
  }
};

PhysicsWorld::PhysicsWorld() : _grid(std::make_unique<Grid>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders that outlive the world must not call back into it.
  for (const Grid::Record& record : _grid->records) {
    if (record.collider) record.collider->_world = nullptr;
  }
}

void PhysicsWorld::Add(BoxCollider& collider) {
  if (collider._world == this) return;
  if (collider._world) collider._world->Remove(collider);
  collider._physicsId = _grid->Allocate(collider);
  collider._world = this;
}

void PhysicsWorld::Remove(BoxCollider& collider) {
  if (collider._world != this) return;
  _grid->Release(collider._physicsId);
  collider._world = nullptr;
  collider._physicsId = 0;
}

void PhysicsWorld::MarkMoved(BoxCollider& collider) {
  if (collider._world != this) return;
  _grid->MarkMoved(collider._physicsId);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
  RaycastHit nearest;
  if (_grid->Cast(ray, maxDistance, mask, std::span<RaycastHit>(&nearest, 1)) == 0) return false;
  hit = nearest;
  return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, std::span<RaycastHit> hits) {
  return _grid->Cast(ray, maxDistance, mask, hits);
}

std::size_t PhysicsWorld::ColliderCount() const {
  return _grid->count;
}

}  // namespace engine::physics
