// Every tile kind a level file may name: the kind's name, a factory that adds the kind's behaviour to
// a tile object, and the table of the kind's own authored fields. The fields every tile has (Tile's),
// the tool's and the level info's are kept here too, so one registry answers every question a level
// file can ask. The game's registry is filled in tile_kinds.cpp, one block per kind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/object.h"
#include "game/flow/field_table.h"

namespace game::board {
class Tile;
class Tool;
}  // namespace game::board

namespace game::flow {

using TileFactory = std::function<board::Tile&(engine::scene::Object& object)>;

struct TileKind {
  std::string name;
  TileFactory create;
  // The class the factory adds; placeholders add a plain Tile.
  std::type_index type = std::type_index(typeid(void));
  // The kind's own fields; Tile's fields are looked up after them.
  FieldTable fields;
  // No class of its own yet: objects get a plain Tile and the kind's declared fields are only checked.
  bool placeholder = false;
};

class TileKindRegistry {
 public:
  TileKindRegistry() = default;
  TileKindRegistry(const TileKindRegistry&) = delete;
  TileKindRegistry& operator=(const TileKindRegistry&) = delete;

  // The registry with every kind of the game.
  static const TileKindRegistry& Game();

  // Registers (or replaces) a kind whose objects get the behaviour T.
  template <class T>
  TileKind& Add(std::string name) {
    return Insert(std::move(name), std::type_index(typeid(T)),
                  [](engine::scene::Object& object) -> board::Tile& { return object.AddBehaviour<T>(); });
  }
  // A kind that levels may name before it has a class: its objects are plain tiles.
  TileKind& AddPlaceholder(std::string name);

  const TileKind* Find(std::string_view name) const;
  const TileKind* FindByType(std::type_index type) const;
  const std::vector<std::unique_ptr<TileKind>>& GetKinds() const { return _kinds; }

  // The kind's own field of that name, else Tile's; nullptr when neither has it.
  const FieldSpec* FindTileField(const TileKind& kind, std::string_view name) const;

  FieldTable& TileFields() { return _tileFields; }
  const FieldTable& TileFields() const { return _tileFields; }
  FieldTable& ToolFields() { return _toolFields; }
  const FieldTable& ToolFields() const { return _toolFields; }
  FieldTable& LevelInfoFields() { return _levelInfoFields; }
  const FieldTable& LevelInfoFields() const { return _levelInfoFields; }

 private:
  TileKind& Insert(std::string name, std::type_index type, TileFactory create);

  std::vector<std::unique_ptr<TileKind>> _kinds;
  FieldTable _tileFields;
  FieldTable _toolFields;
  FieldTable _levelInfoFields;
};

// Fills a registry with the game's kinds and fields (what Game() holds); tests start from it and add.
void RegisterGameTileKinds(TileKindRegistry& registry);

}  // namespace game::flow
