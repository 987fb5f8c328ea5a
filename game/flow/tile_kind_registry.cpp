#include "game/flow/tile_kind_registry.h"

#include "game/board/tile.h"

namespace game::flow {

const TileKindRegistry& TileKindRegistry::Game() {
  static TileKindRegistry registry;
  static const bool filled = (RegisterGameTileKinds(registry), true);
  (void)filled;
  return registry;
}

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

const TileKind* TileKindRegistry::FindByType(std::type_index type) const {
  for (const auto& kind : _kinds) {
    if (kind->type == type && !kind->placeholder) return kind.get();
  }
  return nullptr;
}

const FieldSpec* TileKindRegistry::FindTileField(const TileKind& kind, std::string_view name) const {
  if (const FieldSpec* own = kind.fields.Find(name)) return own;
  return _tileFields.Find(name);
}

}  // namespace game::flow
