/*
 * Keeps the table of tile kinds and answers lookups in it by name or by tile class. Dressing a
 * level and giving it sounds both go tile by tile: each tile's kind is looked up, and the
 * functions stored in that kind do the work.
 */
#include "game/flow/tile_kind_registry.h"

#include "game/board/tile.h"
#include "game/presentation/looks/level_looks.h"
#include "game/presentation/looks/tile_models.h"
#include "game/presentation/sounds/assign_sounds.h"

namespace game::flow {

// The second static makes the registration run once, on the first call; later calls return the
// same filled registry, read-only.
const TileKindRegistry& TileKindRegistry::Game() {
  static TileKindRegistry registry;
  static const bool filled = (RegisterGameTileKinds(registry), true);
  (void)filled;
  return registry;
}

// A placeholder is registered with the plain Tile class, so the flag keeps FindByType from
// returning it for ordinary tiles. Find still returns it by name.
TileKind& TileKindRegistry::AddPlaceholder(std::string name) {
  TileKind& kind = Add<board::Tile>(std::move(name));
  kind.placeholder = true;
  return kind;
}

TileKind& TileKindRegistry::Insert(std::string name, std::type_index type, TileFactory create) {
  for (auto& kind : _kinds) {
    if (kind->name != name) continue;
    // A kind registered again replaces the earlier entry whole, fields included.
    *kind = TileKind{};
    kind->name = std::move(name);
    kind->type = type;
    kind->create = std::move(create);
    return *kind;
  }
  // Each kind is allocated on its own, so references handed out earlier stay valid as the vector
  // grows.
  auto& kind = _kinds.emplace_back(std::make_unique<TileKind>());
  kind->name = std::move(name);
  kind->type = type;
  kind->create = std::move(create);
  return *kind;
}

const TileKind* TileKindRegistry::Find(std::string_view name) const {
  for (const auto& kind : _kinds) {
    if (kind->name == name) return kind.get();
  }
  return nullptr;
}

// When several kinds share a class, the one registered first is returned.
const TileKind* TileKindRegistry::FindByType(std::type_index type) const {
  for (const auto& kind : _kinds) {
    if (kind->type == type && !kind->placeholder) return kind.get();
  }
  return nullptr;
}

// A tile without a kind, or whose kind has no look, is dressed as floor.
void TileKindRegistry::Dress(board::Tile& tile, const presentation::looks::BoardCells& board) const {
  const TileKind* kind = KindOf(tile);
  if (kind && kind->look) return kind->look(tile, board);
  presentation::looks::DressFloor(tile);
}

void TileKindRegistry::DressLevel(engine::scene::Unit& level) const {
  presentation::looks::DressLevel(
      level, {.dress = [this](board::Tile& tile,
                              const presentation::looks::BoardCells& board) { Dress(tile, board); },
              // Tiles of a class no kind names are machines of their own, as far as conductors care.
              .joinsConductors =
                  [this](const board::Tile& tile) {
                    const TileKind* kind = KindOf(tile);
                    return !kind || kind->joinsConductors;
                  }});
}

// Unlike looks, sounds have no fallback here: a tile whose kind has no sounds function is passed
// over.
void TileKindRegistry::AssignSounds(engine::scene::Unit& level) const {
  presentation::sounds::AssignSounds(level, [this](board::Tile& tile) {
    const TileKind* kind = KindOf(tile);
    if (kind && kind->sounds) kind->sounds(tile);
  });
}

// A kind's own field hides a shared tile field of the same name; null means neither has it.
const FieldSpec* TileKindRegistry::FindTileField(const TileKind& kind, std::string_view name) const {
  if (const FieldSpec* own = kind.fields.Find(name)) return own;
  return _tileFields.Find(name);
}

}  // namespace game::flow
