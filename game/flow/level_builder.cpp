/*
 * Builds a level in passes that depend on one another: objects with their behaviours, then
 * authored fields, then wires, then colliders, then the level info and decorations. A label table
 * filled in the first pass serves the later ones as a lookup and lasts only for the call.
 * Validation runs before the first object is created, which is why the passes after it use the
 * kinds they look up without testing for null.
 */
#include "game/flow/level_builder.h"

#include <map>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/board/board_colliders.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/flow/level_info.h"
#include "game/flow/level_parser.h"

namespace game::flow {
namespace {

using engine::scene::Object;

// Turns go about the vertical axis: 3 becomes 270 degrees. The count is not reduced first, since
// whole circles change nothing.
glm::quat QuarterTurns(int turns) {
  return engine::scene::EulerToQuat(glm::vec3(0.0f, 90.0f * turns, 0.0f));
}

// Kinds and fields are known and the values fit their fields: a description made by hand (or a parse
// that went wrong) must not build half a level.
std::vector<LevelError> Validate(const LevelDescription& level, const TileKindRegistry& registry) {
  // Problems are gathered rather than stopping at the first, so one run reports them all.
  std::vector<LevelError> errors;
  auto error = [&](int line, std::string message) {
    errors.push_back({level.file, line, std::move(message)});
  };
  // With a kind, names are looked up through the registry and `table` is not consulted; with null,
  // `table` alone decides. ApplyFields makes the same choice, so the two must change together.
  auto checkFields = [&](const std::vector<FieldAssignment>& fields, const TileKind* kind,
                         const FieldTable& table, const std::string& owner) {
    for (const FieldAssignment& field : fields) {
      const FieldSpec* spec = kind ? registry.FindTileField(*kind, field.name) : table.Find(field.name);
      if (!spec) {
        error(field.line, "unknown field '" + field.name + "' for " + owner);
      } else if (spec->type != field.value.type) {
        // The types must be equal; no conversion is tried here.
        error(field.line, "the value of " + field.name + " is of the wrong type");
      }
    }
  };
  for (const TileDescription& tile : level.tiles) {
    const TileKind* kind = registry.Find(tile.kind);
    if (!kind) {
      error(tile.line, "unknown tile kind '" + tile.kind + "'");
      // Without a kind there is no field list to check against, and kind->name below would
      // dereference null.
      continue;
    }
    if (tile.rotation < 0 || tile.rotation > 3) error(tile.line, "rot must be 0, 1, 2 or 3");
    checkFields(tile.fields, kind, registry.TileFields(), kind->name);
  }
  for (const ToolDescription& tool : level.tools)
    checkFields(tool.fields, nullptr, registry.ToolFields(), "a tool");
  checkFields(level.levelInfo, nullptr, registry.LevelInfoFields(), "the level");
  for (LevelError& problem : CheckLevelReferences(level, registry)) errors.push_back(std::move(problem));
  return errors;
}

// A tile's fields are its kind's and Tile's (kind given); a tool's and the level's are in `table`.
void ApplyFields(engine::scene::Behaviour& target, const std::vector<FieldAssignment>& fields,
                 const TileKind* kind, const FieldTable& table, const TileKindRegistry& registry,
                 const LabelLookup& lookup) {
  for (const FieldAssignment& field : fields) {
    const FieldSpec* spec = kind ? registry.FindTileField(*kind, field.name) : table.Find(field.name);
    // A known field without a setter is passed over: it is valid in the file but changes nothing
    // on the target.
    if (spec && spec->set) spec->set(target, field.value, lookup);
  }
}

}  // namespace

std::vector<LevelError> BuildLevel(const LevelDescription& level, engine::scene::Unit& unit,
                                   const TileKindRegistry& registry) {
  std::vector<LevelError> errors = Validate(level, registry);
  if (!errors.empty()) return errors;

  engine::scene::Scene& scene = unit.GetScene();
  std::map<std::string, Object*> labelled;
  // Holds the map by reference, so it sees labels added after this point, and it must not be kept
  // beyond this call.
  const LabelLookup lookup = [&labelled](const std::string& label) -> Object* {
    const auto found = labelled.find(label);
    return found == labelled.end() ? nullptr : found->second;
  };

  std::vector<board::Tile*> tiles;
  // Stays parallel to level.tiles: entry i is the behaviour built from description i, and the
  // field pass pairs them by index. The tools below follow the same rule.
  tiles.reserve(level.tiles.size());
  for (const TileDescription& description : level.tiles) {
    Object& object = unit.CreateObject(description.label.empty() ? description.kind : description.label);
    object.transform.SetPosition(glm::vec3(description.position));
    object.transform.SetRotation(QuarterTurns(description.rotation));
    tiles.push_back(&registry.Find(description.kind)->create(object));
    // The first object to take a label keeps it. Tiles are created before tools, so a tile would
    // win over a tool of the same label.
    if (!description.label.empty()) labelled.try_emplace(description.label, &object);
  }
  std::vector<board::Tool*> tools;
  tools.reserve(level.tools.size());
  for (const ToolDescription& description : level.tools) {
    Object& object = unit.CreateObject(description.label.empty() ? "Tool" : description.label);
    object.transform.SetPosition(glm::vec3(description.position));
    tools.push_back(&object.AddBehaviour<board::Tool>());
    if (!description.label.empty()) labelled.try_emplace(description.label, &object);
  }

  // Fields after every object exists, so references find their targets; colliders after the fields,
  // since a tile's box follows its tileHeight.
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    ApplyFields(*tiles[i], level.tiles[i].fields, registry.Find(level.tiles[i].kind), registry.TileFields(),
                registry, lookup);
  }
  for (std::size_t i = 0; i < tools.size(); ++i) {
    ApplyFields(*tools[i], level.tools[i].fields, nullptr, registry.ToolFields(), registry, lookup);
  }
  // Wires run one way: from "a" to "b" adds b's tile to a's outputs and leaves b alone. A label
  // that leads to no object, or to one without a Tile, such as a tool, leaves the wire out.
  for (const WireDescription& wire : level.wires) {
    Object* from = lookup(wire.from);
    Object* to = lookup(wire.to);
    board::Tile* fromTile = from ? from->GetBehaviour<board::Tile>() : nullptr;
    board::Tile* toTile = to ? to->GetBehaviour<board::Tile>() : nullptr;
    if (fromTile && toTile) fromTile->additionalActivableOutputs.push_back(toTile);
  }
  for (board::Tile* tile : tiles) board::AttachTileCollider(*tile);
  for (board::Tool* tool : tools) board::AttachToolCollider(*tool);

  // The level info is optional for building; CheckLevelContent is what reports its absence.
  if (level.hasLevelInfo) {
    Object& object = unit.CreateObject("LevelInfo");
    LevelInfo& info = object.AddBehaviour<LevelInfo>();
    ApplyFields(info, level.levelInfo, nullptr, registry.LevelInfoFields(), registry, lookup);
  }

  for (const DecorationDescription& decoration : level.decorations) {
    // A decoration with an object template gets its look from it; any other stays a named marker.
    Object* object = scene.HasTemplate(decoration.name) ? scene.Instantiate(decoration.name, &unit) : nullptr;
    // Covers both a name without a template and an instantiation that gave null.
    if (!object) object = &unit.CreateObject(decoration.name);
    object->transform.SetPosition(decoration.position);
    object->transform.SetRotation(QuarterTurns(decoration.rotation));
    // Position, rotation and scale are set after instantiation, so the level's values replace
    // whatever the template set on its root. The scale is the same on all three axes.
    object->transform.SetLocalScale(glm::vec3(decoration.scale));
  }
  // Still empty at this point, which callers read as success.
  return errors;
}

}  // namespace game::flow
