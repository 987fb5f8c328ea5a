/*
 * Answers where a tile's layers lie, which sides are fenced and which neighbour fits a given
 * level, and forwards lifecycle steps and sounds. Levels build up from the tile's position, its
 * height and its present tools, and the neighbour searches compare these sums. Fences are authored
 * in the tile's own frame while neighbours are stored by world direction, so the tile's rotation
 * converts between the two. The searches read their lists through the virtual
 * GetNeighborsForDirection, so a kind that overrides it redirects them all, along with adding and
 * removing. SetNeighbors writes the stored lists directly.
 */
#include "game/board/tile.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/animation/utils.h"
#include "game/board/tile_level.h"
#include "game/board/tile_sounds.h"
#include "game/board/tool.h"

namespace game::board {

bool Tile::Directions::Has(TileDirection localDirection) const {
  switch (localDirection) {
    case TileDirection::Left:
      return left;
    case TileDirection::Top:
      return top;
    case TileDirection::Right:
      return right;
    case TileDirection::Bottom:
      return bottom;
  }
  return false;
}

void Tile::Start() {
  SetEnabled(false);
}

// ---- Levels and positions ----

int Tile::GetBaseTileLevel() const {
  return TileLevel::GetLevel(GetPosition());
}

int Tile::GetTileLevel() const {
  // The base layer counts as one: base level 2 with height 3 fills levels 2, 3 and 4, so the top
  // is 2 + 3 - 1 = 4.
  return GetBaseTileLevel() + tileHeight - 1;
}

int Tile::GetEffectiveTileLevel() const {
  return GetBaseTileLevel() + tileHeight + GetToolsHeight() - 1;
}

int Tile::GetEffectiveTileHeight() const {
  return tileHeight + GetToolsHeight();
}

bool Tile::IntersectsTileLevel(int tileLevel) const {
  // Both ends are included. With tileHeight 0 and no present tools the upper end is base - 1, so
  // no level matches.
  return GetBaseTileLevel() <= tileLevel && tileLevel <= GetEffectiveTileLevel();
}

bool Tile::GetTopToolLevel(int& topToolLevel) const {
  if (_tools.empty()) return false;
  // Owned tools are kept bottom first, so the last is the topmost. Its level comes from its own
  // position, not from the tile's height sum.
  topToolLevel = TileLevel::GetLevel(_tools.back()->GetTransform().GetPosition());
  return true;
}

glm::vec3 Tile::GetZimborPosition() const {
  // No - 1 here, unlike the level queries: Zimbor stands on the top layer, not in it. Height 1
  // with one present tool puts it 2 above the tile's position.
  return GetPosition() + glm::vec3(0.0f, static_cast<float>(tileHeight + GetToolsHeight()), 0.0f);
}

glm::vec3 Tile::GetPosition() const {
  return GetTransform().GetPosition();
}

void Tile::SetPosition(const glm::vec3& position) {
  GetTransform().SetPosition(position);
}

void Tile::SnapToGrid() {
  animation::Utils::SnapToGrid(GetTransform());
}

// ---- Orientation and fences ----

TileDirection Tile::GetOrientedTileDirection(TileDirection localDirection) const {
  return TileDirectionUtils::LocalToWorld(localDirection, GetTransform().GetRotation());
}

TileDirection Tile::GetLocalTileDirection(TileDirection worldDirection) const {
  return TileDirectionUtils::WorldToLocal(worldDirection, GetTransform().GetRotation());
}

bool Tile::HasFenceInLocalDirection(TileDirection localDirection) const {
  // The switch catches values outside the enum before Has, which would answer false and leave the
  // side open.
  switch (localDirection) {
    case TileDirection::Left:
    case TileDirection::Top:
    case TileDirection::Right:
    case TileDirection::Bottom:
      return fenceDirections.Has(localDirection);
  }
  return true;
}

bool Tile::HasFenceInDirection(TileDirection worldDirection, int toolsCountToIgnore) const {
  // With two present tools and one to ignore, 2 - 1 = 1 is above 0 and the fence is cleared;
  // ignoring both gives 0 and the authored fence counts again.
  if (GetOwnedPresentToolsCount() - toolsCountToIgnore > 0) return false;
  return HasFenceInLocalDirection(GetLocalTileDirection(worldDirection));
}

// ---- Neighbours ----

std::optional<Tile::TileList>* Tile::GetNeighborsField(TileDirection worldDirection) {
  switch (worldDirection) {
    case TileDirection::Left:
      return &_leftNeighbors;
    case TileDirection::Top:
      return &_topNeighbors;
    case TileDirection::Right:
      return &_rightNeighbors;
    case TileDirection::Bottom:
      return &_bottomNeighbors;
  }
  return nullptr;
}

Tile::TileList* Tile::GetNeighborsForDirection(TileDirection worldDirection) {
  return GetOriginalNeighborsForDirection(worldDirection);
}

Tile::TileList* Tile::GetOriginalNeighborsForDirection(TileDirection worldDirection) {
  std::optional<TileList>* field = GetNeighborsField(worldDirection);
  // An unknown direction and a direction without a list both give nullptr. An empty list still
  // gives a valid pointer, so callers check for that separately.
  return field && field->has_value() ? &**field : nullptr;
}

void Tile::SetNeighbors(std::optional<TileList> left, std::optional<TileList> top,
                        std::optional<TileList> right, std::optional<TileList> bottom) {
  _leftNeighbors = std::move(left);
  _topNeighbors = std::move(top);
  _rightNeighbors = std::move(right);
  _bottomNeighbors = std::move(bottom);
}

void Tile::AddNeighbor(TileDirection direction, Tile& tile) {
  // Duplicates are not filtered: a tile added twice is listed twice, and RemoveNeighbor takes out
  // one entry per call.
  if (TileList* list = GetNeighborsForDirection(direction)) {
    list->push_back(&tile);
    return;
  }
  // With no list to extend, a new one starts in this tile's stored field for that direction.
  if (std::optional<TileList>* field = GetNeighborsField(direction)) *field = TileList{&tile};
}

void Tile::RemoveNeighbor(TileDirection direction, Tile& tile) {
  TileList* list = GetNeighborsForDirection(direction);
  if (!list) return;
  const auto found = std::find(list->begin(), list->end(), &tile);
  // Removing the last entry leaves an empty list rather than none.
  if (found != list->end()) list->erase(found);
}

Tile* Tile::GetNeighbor(TileDirection direction) {
  const TileList* list = GetNeighborsForDirection(direction);
  return list && !list->empty() ? list->front() : nullptr;
}

Tile* Tile::GetNeighborAtTileLevel(TileDirection direction, int tileLevel, bool useEffectiveLevel) {
  const TileList* list = GetNeighborsForDirection(direction);
  if (!list) return nullptr;
  for (Tile* neighbor : *list) {
    const int top = useEffectiveLevel ? neighbor->GetEffectiveTileLevel() : neighbor->GetTileLevel();
    if (top == tileLevel) return neighbor;
  }
  return nullptr;
}

Tile* Tile::GetNeighborAtSameTileLevel(TileDirection direction, bool useEffectiveLevel) {
  // This tile's own tools count even when useEffectiveLevel is false. A tile with top layer 0 and
  // one present tool then looks for a neighbour whose plain top layer is 1.
  return GetNeighborAtTileLevel(direction, GetEffectiveTileLevel(), useEffectiveLevel);
}

Tile* Tile::GetNeighborIntersectingOffsetedTileLevel(TileDirection direction, int offset) {
  const TileList* list = GetNeighborsForDirection(direction);
  if (!list) return nullptr;
  // The offset counts from this tile's top including tools. If several neighbours span the level,
  // the first in list order wins.
  const int tileLevel = GetEffectiveTileLevel() + offset;
  for (Tile* neighbor : *list) {
    if (neighbor->IntersectsTileLevel(tileLevel)) return neighbor;
  }
  return nullptr;
}

Tile* Tile::GetNeighborIntersectingSameTileLevel(TileDirection direction) {
  return GetNeighborIntersectingOffsetedTileLevel(direction, 0);
}

Tile* Tile::GetNeighborIntersectingSameOrOffsetedTileLevel(TileDirection direction, int offset) {
  // The same level takes priority. With effective level 1 and offset -1, level 1 is searched first
  // and level 0 only if nothing was found there.
  if (Tile* same = GetNeighborIntersectingOffsetedTileLevel(direction, 0)) return same;
  return GetNeighborIntersectingOffsetedTileLevel(direction, offset);
}

Tile* Tile::GetNeighborWithTopToolAtLevel(TileDirection direction, int toolTileLevel) {
  const TileList* list = GetNeighborsForDirection(direction);
  if (!list) return nullptr;
  for (Tile* neighbor : *list) {
    int topToolLevel = 0;
    // The level is compared only after GetTopToolLevel succeeds, so a neighbour without tools
    // never matches through the initial 0.
    if (neighbor->GetTopToolLevel(topToolLevel) && topToolLevel == toolTileLevel) return neighbor;
  }
  return nullptr;
}

// ---- Lifecycle ----

void Tile::PreSetup() {
  OnPreSetup();
}

void Tile::Setup() {
  OnSetup();
}

void Tile::LevelStart() {
  // The tile reacts to the tools it starts with exactly as to tools that arrive.
  if (!_tools.empty()) {
    ToolWillEnterActions();
    ToolEnteredActions();
  }
  // Runs last, so a kind's override comes after the actions for the starting tools.
  OnLevelStart();
}

void Tile::LevelUnload() {
  OnLevelUnload();
}

void Tile::LevelUnloadDelay(float progress) {
  OnLevelUnloadDelay(progress);
}

// ---- Sounds ----

void Tile::PlaySfx(const std::shared_ptr<const engine::audio::AudioClip>& clip) {
  // The listener is looked up on each call, and without one the clip is silently dropped.
  if (ITileSounds* sounds = ITileSounds::Of(GetScene())) sounds->PlayTileSfx(clip);
}

void Tile::PlayUiSfx(const std::shared_ptr<const engine::audio::AudioClip>& clip) {
  if (ITileSounds* sounds = ITileSounds::Of(GetScene())) sounds->PlayUiSfx(clip);
}

void Tile::PlayWireSfx(const std::shared_ptr<const engine::audio::AudioClip>& clip) {
  if (ITileSounds* sounds = ITileSounds::Of(GetScene())) sounds->PlayWireSfx(clip);
}

}  // namespace game::board
