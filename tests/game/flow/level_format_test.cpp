// A level file read and built into a unit: every kind of value reaching its member, grids mapped onto
// cells, stacks, labels and wiring resolved, colliders where the board's rays look, and broken files
// building nothing.
#include <array>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "game/board/tile.h"
#include "game/board/tile_direction.h"
#include "game/board/tool.h"
#include "game/flow/level_builder.h"
#include "game/flow/level_content.h"
#include "game/flow/level_info.h"
#include "game/flow/level_parser.h"
#include "game/flow/tile_kind_registry.h"

namespace {

using engine::scene::Object;
using engine::scene::Scene;
using engine::scene::Unit;
using game::board::Tile;
using game::board::TileDirection;
using game::board::TileDirectionUtils;
using game::board::Tool;
using game::board::ToolColor;
using namespace game::flow;

// Takes level text through the parser and the builder and checks both ends: the description with
// its line numbers, and the objects in the unit. LoadLevelText runs the whole path, while some
// tests call ParseLevel or BuildLevel alone. The fixture registers ProbeTile beside the game's
// kinds, so that one tile line can carry a value of each type. Problems are collected instead of
// ending at the first, and a level with one builds nothing.
enum class ProbeMode : int32_t { First = 0, Second = 5, Third = 9 };

// A kind with a field of every type a level file can write.
struct ProbeTile : Tile {
  // These defaults differ from the values ROUND_TRIP writes, so a value that never reaches its
  // member makes the test fail.
  int count = 0;
  float speed = 1.0f;
  bool flag = false;
  glm::vec4 tint{1.0f};
  Tile::Directions sides{false};
  std::string templateName;
  ProbeMode mode = ProbeMode::First;
  std::vector<ProbeMode> modes;
  Tile* partner = nullptr;
  // Narrower than partner: a label given here must belong to a ProbeTile, and one of a plain Tile
  // is an error.
  ProbeTile* twin = nullptr;
  Tool* key = nullptr;
  std::vector<Tile*> extras;
};

// The values 0, 5 and 9 differ from the positions 0, 1 and 2, so storing a word's position instead
// of its value would show: Second has to arrive as 5.
const EnumNames<ProbeMode> PROBE_MODES{
    "ProbeMode", {{"First", ProbeMode::First}, {"Second", ProbeMode::Second}, {"Third", ProbeMode::Third}}};

class LevelFormatTest : public ::testing::Test {
 protected:
  LevelFormatTest() {
    RegisterGameTileKinds(registry);
    // Must be a reference: the fields are added to the kind inside the registry, and a copy would
    // leave that kind without them.
    FieldTable& fields = registry.Add<ProbeTile>("ProbeTile").fields;
    fields.Add("count", &ProbeTile::count);
    fields.Add("speed", &ProbeTile::speed);
    fields.Add("flag", &ProbeTile::flag);
    fields.Add("tint", &ProbeTile::tint);
    fields.Add("sides", &ProbeTile::sides);
    // The name in the file need not match the member; template is a C++ keyword and could not be
    // one.
    fields.Add("template", &ProbeTile::templateName);
    fields.Add("mode", &ProbeTile::mode, PROBE_MODES);
    fields.Add("modes", &ProbeTile::modes, PROBE_MODES);
    fields.Add("partner", &ProbeTile::partner);
    fields.Add("twin", &ProbeTile::twin);
    fields.Add("key", &ProbeTile::key);
    fields.Add("extras", &ProbeTile::extras);
  }

  // Parses and builds; the test fails with the messages when the level is broken.
  void Load(const std::string& text) {
    std::vector<LevelError> errors;
    // The fixture's registry is passed along because it is the one that knows ProbeTile.
    const bool loaded = LoadLevelText(text, "test.level", unit, errors, registry);
    std::string messages;
    for (const LevelError& error : errors) messages += error.ToString() + "\n";
    // ASSERT leaves Load but not the test that called it, which goes on with its next line.
    ASSERT_TRUE(loaded) << messages;
  }

  template <class T>
  T& Get(const std::string& name) {
    // A labelled tile or tool is found by its label; the level info and decorations go by the name
    // of what they are.
    Object* object = unit.FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    T* behaviour = object ? object->GetBehaviour<T>() : nullptr;
    EXPECT_NE(behaviour, nullptr) << name;
    return *behaviour;
  }

  // Objects of the unit whose behaviour is T, at a cell.
  template <class T>
  T* At(const glm::vec3& position) {
    for (const auto& object : unit.GetObjects()) {
      T* behaviour = object->GetBehaviour<T>();
      // Comparing floats exactly works here because tiles and tools stand on whole cells.
      if (behaviour && object->transform.GetPosition() == position) return behaviour;
    }
    return nullptr;
  }

  TileKindRegistry registry;
  Scene scene;
  // Initialised from scene, so it must stay below it. It starts empty, which the tests of broken
  // levels rely on.
  Unit& unit = scene.CreateUnit("001");
};

// Probe names Floor and Key before their lines come, and itself as twin, so labels must resolve
// whatever the order of lines. It stands at y 1 with height 2, which puts its top at y 3, where
// Key lies. The two level lines fill one LevelInfo.
constexpr const char* ROUND_TRIP = R"(# Every line kind once.
level colorsPreset=3 levelSpecificUI=SwipeToMove dialogZimbors=DialogZimbor2,DialogZimbor1
level unlockedAchievement=TheExplorer showLevelsButton=false unlockedEncyclopediaEntriesCount=4

legend o tile Tile
legend S tile StartTile rot=1

layer 0 at 10 20
  S o      # the row at z 21
  o .      # the row at z 20
end

tile ProbeTile at 3 1 -2 rot=3 label=Probe tileHeight=2 walkable=false fenceDirections=TR count=-7 speed=0.25 flag=true tint=#ff800040 sides=LB template=Crate mode=Second modes=Third,First partner=Floor twin=Probe key=Key extras=Floor,Probe
tile Tile at 5 0 0 label=Floor activityInputDirections=none
tool Blue at 10 1 20 stack=2
tool Red at 3 3 -2 label=Key activationDuration=0.5
wire Floor -> Probe
decoration Antenna at 0.5 0 1.5 rot=2 scale=0.5
)";

TEST_F(LevelFormatTest, RoundTripPutsEveryValueOnItsObject) {
  Load(ROUND_TRIP);

  // The grid: rows count down in z from the top, columns up in x from the layer's origin.
  ASSERT_NE(At<Tile>({10, 0, 21}), nullptr);
  // Second column of the top row: x is 10 + 1, and z is 20 + 1 because the last row stands on the
  // layer's own z.
  ASSERT_NE(At<Tile>({11, 0, 21}), nullptr);
  ASSERT_NE(At<Tile>({10, 0, 20}), nullptr);
  // A '.' leaves its cell empty.
  EXPECT_EQ(At<Tile>({11, 0, 20}), nullptr);
  // A kind's tile is of its class, on an object named after the kind.
  Tile& start = *At<Tile>({10, 0, 21});
  EXPECT_EQ(start.GetObject().GetName(), "StartTile");
  EXPECT_TRUE(start.IsStartTile());
  const glm::quat startRotation = start.GetTransform().GetRotation();
  // One quarter turn clockwise takes Top to Right. The probe's rot=3 goes on through Bottom to
  // Left.
  EXPECT_EQ(TileDirectionUtils::LocalToWorld(TileDirection::Top, startRotation), TileDirection::Right);

  ProbeTile& probe = Get<ProbeTile>("Probe");
  Tile& floor = Get<Tile>("Floor");
  Tool& key = Get<Tool>("Key");
  EXPECT_EQ(probe.GetTransform().GetPosition(), glm::vec3(3, 1, -2));
  EXPECT_EQ(TileDirectionUtils::LocalToWorld(TileDirection::Top, probe.GetTransform().GetRotation()),
            TileDirection::Left);
  EXPECT_EQ(probe.tileHeight, 2);
  EXPECT_FALSE(probe.walkable);
  EXPECT_TRUE(probe.fenceDirections.top && probe.fenceDirections.right);
  EXPECT_FALSE(probe.fenceDirections.left || probe.fenceDirections.bottom);
  EXPECT_TRUE(probe.activityInputDirections.left && probe.activityInputDirections.bottom);  // default kept
  EXPECT_EQ(probe.count, -7);
  EXPECT_FLOAT_EQ(probe.speed, 0.25f);
  EXPECT_TRUE(probe.flag);
  EXPECT_FLOAT_EQ(probe.tint.r, 1.0f);
  // Hex 80 is 128 and the alpha pair 40 is 64, each divided by 255; the tolerance allows for float
  // rounding.
  EXPECT_NEAR(probe.tint.g, 128.0f / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(probe.tint.b, 0.0f);
  EXPECT_NEAR(probe.tint.a, 64.0f / 255.0f, 1e-6);
  EXPECT_TRUE(probe.sides.left && probe.sides.bottom && !probe.sides.top && !probe.sides.right);
  EXPECT_EQ(probe.templateName, "Crate");
  EXPECT_EQ(probe.mode, ProbeMode::Second);
  EXPECT_EQ(probe.modes, (std::vector<ProbeMode>{ProbeMode::Third, ProbeMode::First}));
  EXPECT_EQ(probe.partner, &floor);
  // A tile may refer to itself.
  EXPECT_EQ(probe.twin, &probe);
  EXPECT_EQ(probe.key, &key);
  // The list keeps the order written in the file.
  EXPECT_EQ(probe.extras, (std::vector<Tile*>{&floor, &probe}));

  // "none" clears the sides that are on by default, which the probe kept by not writing the field.
  EXPECT_FALSE(floor.activityInputDirections.left || floor.activityInputDirections.top ||
               floor.activityInputDirections.right || floor.activityInputDirections.bottom);
  // A wire adds its target to the outputs of its source, so Floor holds Probe.
  EXPECT_EQ(floor.additionalActivableOutputs, (std::vector<Tile*>{&probe}));

  // A stack is a column of tools from the given cell up.
  Tool* bottom = At<Tool>({10, 1, 20});
  // stack=2 at y 1 fills y 1 and y 2 with separate tools.
  Tool* top = At<Tool>({10, 2, 20});
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(bottom->toolColor, ToolColor::Blue);
  EXPECT_EQ(top->toolColor, ToolColor::Blue);
  // The Blue line writes no duration, so the tool keeps its default of 0.2, whereas Key's line
  // sets 0.5.
  EXPECT_FLOAT_EQ(bottom->activationDuration, 0.2f);
  EXPECT_EQ(key.toolColor, ToolColor::Red);
  EXPECT_FLOAT_EQ(key.activationDuration, 0.5f);
  EXPECT_EQ(key.GetTransform().GetPosition(), glm::vec3(3, 3, -2));

  const LevelInfo& info = Get<LevelInfo>("LevelInfo");
  EXPECT_EQ(info.colorsPreset, 3);
  EXPECT_EQ(info.levelSpecificUI, LevelSpecificUI::SwipeToMove);
  EXPECT_EQ(info.dialogZimbors,
            (std::vector<game::texts::DialogZimborType>{game::texts::DialogZimborType::DialogZimbor2,
                                                        game::texts::DialogZimborType::DialogZimbor1}));
  // From the second level line, while colorsPreset came from the first: the lines add up, and the
  // later one does not reset the earlier.
  EXPECT_EQ(info.unlockedAchievement, game::persistence::Achievement::TheExplorer);
  EXPECT_FALSE(info.showLevelsButton);
  EXPECT_TRUE(info.showOptionsButton);
  EXPECT_EQ(info.unlockedEncyclopediaEntriesCount, 4);

  Object* antenna = unit.FindObject("Antenna");
  ASSERT_NE(antenna, nullptr);
  EXPECT_EQ(antenna->transform.GetPosition(), glm::vec3(0.5f, 0.0f, 1.5f));
  // The single scale number applies to all three axes.
  EXPECT_EQ(antenna->transform.GetLocalScale(), glm::vec3(0.5f));

  // 3 grid tiles, 2 tile lines, 3 tools, the level info and the decoration.
  EXPECT_EQ(unit.GetObjects().size(), 10u);
}

TEST_F(LevelFormatTest, ColliderOfEachToolAndTileIsWhereTheDownwardSearchLooks) {
  Load(R"(level colorsPreset=0
tile Tile at 0 0 0 tileHeight=3
tool Red at 0 3 0 stack=2
tile Tile at 4 2 0
tool Blue at 4 3 0
)");
  // From each tool one unit down: the first collider other than its own is what it rests on.
  auto below = [&](const glm::vec3& position) -> Object* {
    // The ray fills a fixed buffer, and count says how many entries are valid; the rest must not
    // be read.
    std::array<engine::physics::RaycastHit, 8> hits;
    const int count = scene.GetPhysics().RaycastAll({position, {0, -1, 0}}, 1.0f, engine::physics::ALL_LAYERS,
                                                    std::span(hits));
    for (int i = 0; i < count; ++i) {
      Object& object = hits[i].collider->GetObject();
      // The ray starts at the object's own position and may hit its own collider, which is
      // recognised by that position and passed over.
      if (object.transform.GetPosition() != position) return &object;
    }
    return nullptr;
  };
  Object* tall = &At<Tile>({0, 0, 0})->GetObject();
  Object* lowerTool = &At<Tool>({0, 3, 0})->GetObject();
  // The tile's object stands at y 0, but the ray runs just from y 3 to y 2. It meets the tile only
  // if the box reaches up through the full height of 3.
  EXPECT_EQ(below({0, 3, 0}), tall);
  // The upper tool of the stack finds the lower one and not the tile.
  EXPECT_EQ(below({0, 4, 0}), lowerTool);
  EXPECT_EQ(below({4, 3, 0}), &At<Tile>({4, 2, 0})->GetObject());
  // A floating tile's box starts at its base: nothing under it.
  EXPECT_EQ(below({4, 2, 0}), nullptr);
}

TEST_F(LevelFormatTest, BrokenFileListsEveryProblemAndBuildsNothing) {
  const std::string text = R"(level colorsPreset=zero
tile Tile at 0 0 0 label=A
tile Tile at 1 0 0 label=A
tile ProbeTile at 2 0 0 twin=A count=1.5 mode=Fourth
tool Green at 0 1 0
tile Tile at 0 0
wire A -> Nowhere
)";
  std::vector<LevelError> errors;
  EXPECT_FALSE(LoadLevelText(text, "broken.level", unit, errors, registry));
  std::vector<std::string> messages;
  for (const LevelError& error : errors) messages.push_back(error.ToString());
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "broken.level:1: bad whole number 'zero' for colorsPreset",
                "broken.level:3: label 'A' is already used on line 2",
                "broken.level:4: bad whole number '1.5' for count",
                "broken.level:4: unknown ProbeMode 'Fourth' for mode (expected First, Second or Third)",
                "broken.level:4: twin needs a ProbeTile, but 'A' is a Tile (line 2)",
                "broken.level:5: unknown ToolColor 'Green' for toolColor (expected Any, Red or Blue)",
                "broken.level:6: expected three whole numbers after 'at' (x, y and z)",
                "broken.level:7: wire: label 'Nowhere' is not defined",
            }));
  EXPECT_TRUE(unit.GetObjects().empty());
}

TEST_F(LevelFormatTest, BuilderRefusesAHandMadeDescriptionWithoutCreatingAnything) {
  LevelDescription level;
  level.file = "made.level";
  // Kind, cell, quarter turns, label, fields and source line, in this order. The line is what the
  // messages quote.
  level.tiles.push_back({"Tile", {0, 0, 0}, 0, "A", {}, 1});
  level.tiles.push_back({"NoSuchTile", {1, 0, 0}, 0, "", {}, 2});
  level.wires.push_back({"A", "B", 3});
  // No parser ran before this, so the builder itself has to find the unknown kind and the missing
  // label. It reports both, and the good first tile is not created either.
  const std::vector<LevelError> errors = BuildLevel(level, unit, registry);
  // Stops here when the count is wrong, before the entries are indexed.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].ToString(), "made.level:2: unknown tile kind 'NoSuchTile'");
  EXPECT_EQ(errors[1].ToString(), "made.level:3: wire: label 'B' is not defined");
  EXPECT_TRUE(unit.GetObjects().empty());
}

// The grid and line forms say the same thing; the parser gives both the same description.
TEST_F(LevelFormatTest, GridCellsCarryTheirLegendAndTheirRowsLine) {
  // The layer line has no "at", so the grid starts at x 0 and z 0, and its number 1 is the y of
  // the cells.
  const ParsedLevel parsed = ParseLevel(R"(legend b tile Tile tileHeight=2 rot=2
legend t tool Blue stack=2
layer 1
  b
  . t
end
)",
                                        "grid.level", registry);
  ASSERT_TRUE(parsed.IsValid());
  ASSERT_EQ(parsed.level.tiles.size(), 1u);
  const TileDescription& tile = parsed.level.tiles[0];
  // b is in the first column of the upper of two rows, so x is 0 and z is 1.
  EXPECT_EQ(tile.position, glm::ivec3(0, 1, 1));
  EXPECT_EQ(tile.rotation, 2);
  EXPECT_EQ(tile.line, 4);
  ASSERT_EQ(tile.fields.size(), 1u);
  EXPECT_EQ(tile.fields[0].line, 4);
  ASSERT_EQ(parsed.level.tools.size(), 2u);
  // The '.' before t takes up a column, which puts the tool at x 1.
  EXPECT_EQ(parsed.level.tools[0].position, glm::ivec3(1, 1, 0));
  // The parser already splits the stack into single tools, one cell apart in y.
  EXPECT_EQ(parsed.level.tools[1].position, glm::ivec3(1, 2, 0));
  EXPECT_EQ(parsed.level.tools[1].line, 5);
}

TEST_F(LevelFormatTest, GridMistakesAreReportedOnTheirRow) {
  // Each mistake is reported once: the second '?' adds nothing, and '!' is blamed on its legend
  // line but not again in the row. The first K is accepted and the second refused, because a label
  // must name one tile.
  const ParsedLevel parsed = ParseLevel(R"(legend K tile Tile label=Key
legend ! tile NoSuchKind
layer 0
  K K ? ? !
end
end
)",
                                        "grid.level", registry);
  std::vector<std::string> messages;
  for (const LevelError& error : parsed.errors) messages.push_back(error.ToString());
  EXPECT_EQ(
      messages,
      (std::vector<std::string>{
          "grid.level:2: unknown tile kind 'NoSuchKind'",
          "grid.level:4: legend 'K' carries the label Key, so it can stand only once (it is used on line 4)",
          "grid.level:4: '?' is not in the legend (define it with 'legend ? tile <Kind>' before the layer)",
          "grid.level:6: 'end' without a layer to close",
      }));
}

TEST_F(LevelFormatTest, AForgottenEndClosesTheLayerAtTheNextKeywordLine) {
  // The text opens with a UTF-8 byte order mark, which must not become part of the first word. A
  // hex escape takes in every hex digit after it, so the literal works because "legend" starts
  // with a letter that is not one.
  const ParsedLevel parsed = ParseLevel(
      "\xEF\xBB\xBFlegend o tile Tile\nlayer 0\n  o o\ntile Tile at 5 0 5\n", "open.level", registry);
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0].ToString(), "open.level:2: the layer is not closed with 'end' before line 4");
  // Two tiles from the unclosed layer and one from the line that ended it: neither is dropped.
  EXPECT_EQ(parsed.level.tiles.size(), 3u);
}

TEST_F(LevelFormatTest, CommentsNeedASpaceBeforeTheHashSoColoursSurvive) {
  const ParsedLevel parsed =
      ParseLevel("tile ProbeTile at 0 0 0 tint=#00ff00 # green\n# tile Tile at 9 9 9\n", "c.level", registry);
  // The message is evaluated only when the check fails, so errors[0] is not touched for a valid
  // level.
  ASSERT_TRUE(parsed.IsValid()) << parsed.errors[0].ToString();
  ASSERT_EQ(parsed.level.tiles.size(), 1u);
  EXPECT_EQ(parsed.level.tiles[0].fields[0].value.color, glm::vec4(0, 1, 0, 1));
}

}  // namespace
