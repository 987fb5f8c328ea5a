// Every tile kind a level file may name, with all the game knows of it: the kind's name, a factory
// that adds the kind's behaviour to a tile object, the table of its own authored fields, its look, its
// sounds, and whether its class adds to the solver's board state. The fields every tile has (Tile's),
// the tool's and the level info's are kept here too, so one registry answers every question a level
// file can ask. The game's kinds plug in under game/kinds/, one file each. A kind also says its tiles'
// state in words, for the board report that a scripted run is checked by (board_report.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/object.h"
#include "game/board/tile.h"
#include "game/board/tool_color.h"
#include "game/flow/field_table.h"

namespace engine::scene {
class Unit;
}

namespace game::presentation::looks {
class BoardCells;
}

namespace game::flow {

using TileFactory = std::function<board::Tile&(engine::scene::Object& object)>;
// Gives a tile of the kind its model and the parts the kind animates (presentation/looks).
using TileLook = std::function<void(board::Tile& tile, const presentation::looks::BoardCells& board)>;
// Hands a tile of the kind the game's sounds for the clips nobody set (presentation/sounds).
using TileSounds = std::function<void(board::Tile& tile)>;
// Adds a tile of the kind's own state to its entry in the board report, as named keys ("pressed",
// "lit" and "color", "filled", "fallen", "usesLeft"): whole numbers, flags and names only, never a
// raw float, so the report and its hash are the same on every build.
using TileReport = std::function<void(const board::Tile& tile, nlohmann::ordered_json& state)>;

// The class declares its own solver state, or inherits it from a kind's class that does.
template <class T>
constexpr bool DECLARES_SOLVER_STATE =
    !std::is_same_v<decltype(&T::GetSolverState), decltype(&board::Tile::GetSolverState)>;

struct TileKind {
  std::string name;
  TileFactory create;
  // The class the factory adds; placeholders add a plain Tile.
  std::type_index type = std::type_index(typeid(void));
  // The kind's own fields; Tile's fields are looked up after them.
  FieldTable fields;
  // No class of its own yet: objects get a plain Tile and the kind's declared fields are only checked.
  bool placeholder = false;

  // Without a look the tile is drawn as a plain floor column.
  TileLook look;
  // Conductors beside the tile reach out to it: it takes part in the signals.
  bool joinsConductors = true;
  TileSounds sounds;
  // Said in so many words: the kind plays no sound, so it needs no sounds.
  bool silent = false;
  // The class overrides Tile::GetSolverState (found by Add<T>).
  bool hasSolverState = false;
  // Said in so many words: the kind has no state of its own beyond what every tile has.
  bool stateless = false;
  // The kind's state in words; every kind with a solver state has one.
  TileReport report;
  // A level should need each tile of the kind: plain floor in its place must change the shortest
  // solution, or the file marks it `scenery=true`. Floor, the start and the end, and kinds that only
  // show things (arrows light the way, wardrobes dress Zimbor) are never asked.
  bool isMechanism = true;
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
    TileKind& kind =
        Insert(std::move(name), std::type_index(typeid(T)),
               [](engine::scene::Object& object) -> board::Tile& { return object.AddBehaviour<T>(); });
    kind.hasSolverState = DECLARES_SOLVER_STATE<T>;
    return kind;
  }
  // A kind that levels may name before it has a class: its objects are plain tiles.
  TileKind& AddPlaceholder(std::string name);

  const TileKind* Find(std::string_view name) const;
  const TileKind* FindByType(std::type_index type) const;
  // The kind whose class the tile is (not a base of it), or nullptr.
  const TileKind* KindOf(const board::Tile& tile) const { return FindByType(std::type_index(typeid(tile))); }
  // The tile wears its kind's look, or a floor column when the kind has none.
  void Dress(board::Tile& tile, const presentation::looks::BoardCells& board) const;
  // The level's tiles dressed by their kinds, its tools as tools.
  void DressLevel(engine::scene::Unit& level) const;
  // The level's tiles get their kinds' sounds, Zimbor its own.
  void AssignSounds(engine::scene::Unit& level) const;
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
// Defined where the kinds plug in (game/kinds/game_kinds.cpp).
void RegisterGameTileKinds(TileKindRegistry& registry);
// The fields of every tile, of the tool and of the level info (level_fields.cpp).
void RegisterLevelFields(TileKindRegistry& registry);
// The names a level file gives the tool colours, shared by the tool and the kinds that ask for one.
const EnumNames<board::ToolColor>& ToolColorNames();

}  // namespace game::flow
