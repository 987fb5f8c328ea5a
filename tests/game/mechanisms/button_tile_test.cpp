// Buttons played through: Zimbor and tools pressing, holding and releasing them, the outputs they power
// and the sounds and comments each change brings.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/mechanisms/signal_fixture.h"

namespace game::mechanisms::testing {
namespace {

using ButtonScenario = SignalScenario;

// Zimbor starts at x 0 and walks right over the button at x 1, which feeds the wire beside it.
std::string WalkOverButton(const std::string& buttonFields) {
  return "level colorsPreset=0\n"
         "tile StartTile at 0 0 0\n"
         "tile ButtonTile at 1 0 0 label=Press " +
         buttonFields +
         "\n"
         "tile Tile at 2 0 0\n"
         "tile WireTile at 1 0 1 label=Out\n";
}

TEST_F(ButtonScenario, RegularButtonIsDownWhileZimborStandsOnIt) {
  ASSERT_TRUE(Load(WalkOverButton("")));
  ButtonTile& button = Button("Press");

  PlayMoves("R");
  EXPECT_TRUE(button.IsPressed());
  EXPECT_TRUE(Wire("Out").IsActive());
  EXPECT_FALSE(Wire("Out").IsPermanentlyActive());
  EXPECT_TRUE(button.GetPressablePartToggler()->IsSecondActive());
  EXPECT_EQ(Played(pressSfx), 1);
  EXPECT_EQ(Reported(Event::ButtonActivated), 1);

  PlayMoves("R");
  EXPECT_FALSE(button.IsPressed());
  EXPECT_FALSE(Wire("Out").IsActive());
  EXPECT_TRUE(button.GetPressablePartToggler()->IsFirstActive());
  EXPECT_EQ(Played(releaseSfx), 1);
  EXPECT_EQ(Reported(Event::ButtonDeactivated), 1);
}

// The cap sinks by its depth over its press time and comes back up when released.
TEST_F(ButtonScenario, CapSinksWhilePressed) {
  ASSERT_TRUE(Load(WalkOverButton("pressablePartPressDepth=0.1")));
  ButtonTile& button = Button("Press");
  const float restingY = button.pressablePart->transform.GetLocalPosition().y;

  PlayMoves("R", 1.0f);
  EXPECT_NEAR(button.pressablePart->transform.GetLocalPosition().y, restingY - 0.1f, 1e-5f);
  PlayMoves("R", 1.0f);
  EXPECT_NEAR(button.pressablePart->transform.GetLocalPosition().y, restingY, 1e-5f);
}

// Zimbor brings its tool onto the button standing on it, then steps off onto the tall tile and leaves
// the tool behind: the tool, still a guest, keeps the button down.
TEST_F(ButtonScenario, RegularButtonStaysDownWhileAToolRemains) {
  ASSERT_TRUE(Load(R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile Tile at 1 0 0
tile Tile at 2 0 0
tool Red at 2 1 0
tile ButtonTile at 3 0 0 label=Press
tile Tile at 4 0 0 tileHeight=2
tile WireTile at 3 0 1 label=Out
)"));
  PlayMoves("RR");
  ASSERT_EQ(GetZimbor()->GetCurrentTile(), FindTile("Press"));
  EXPECT_TRUE(Button("Press").IsPressed());
  EXPECT_EQ(Reported(Event::ButtonActivatedWithTool), 1);
  // Zimbor's own arrival is reported too, though it changed nothing.
  EXPECT_EQ(Reported(Event::ButtonActivated), 1);
  EXPECT_EQ(Played(pressSfx), 1);

  PlayMoves("R");
  ASSERT_EQ(GetZimbor()->GetCurrentTile(), TileAt(4, 0, 0));
  EXPECT_FALSE(GetZimbor()->HasTool());
  EXPECT_TRUE(Button("Press").IsPressed());
  EXPECT_TRUE(Wire("Out").IsActive());
  EXPECT_EQ(Played(releaseSfx), 0);
  EXPECT_EQ(Reported(Event::ButtonDeactivated), 0);
}

// A tool that starts on the button holds it down; Zimbor takes it from beside (it still rests on the
// button) and carries it away sideways: the last guest leaves and the button lets go.
TEST_F(ButtonScenario, RegularButtonIsReleasedWhenItsLastToolLeaves) {
  ASSERT_TRUE(Load(R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile Tile at 1 0 0
tile ButtonTile at 2 0 0 label=Press
tool Red at 2 1 0
tile Tile at 1 0 1
tile Tile at 2 0 1
tile WireTile at 2 0 -1 label=Out
)"));
  EXPECT_TRUE(Button("Press").IsPressed());
  EXPECT_EQ(Reported(Event::ButtonActivatedWithTool), 1);

  PlayMoves("R");
  ASSERT_TRUE(GetZimbor()->HasTool());
  EXPECT_TRUE(Button("Press").IsPressed());

  PlayMoves("T");
  ASSERT_EQ(GetZimbor()->GetTileBelowTool(), TileAt(2, 0, 1));
  EXPECT_FALSE(Button("Press").IsPressed());
  EXPECT_FALSE(Wire("Out").IsActive());
  EXPECT_EQ(Reported(Event::ButtonDeactivated), 1);
  EXPECT_EQ(Played(releaseSfx), 1);
}

TEST_F(ButtonScenario, StickyButtonStaysDownForGood) {
  ASSERT_TRUE(Load(WalkOverButton("buttonType=Sticky")));
  PlayMoves("RRL");
  EXPECT_TRUE(Button("Press").IsPressed());
  EXPECT_TRUE(Button("Press").IsButtonPermanentlyActive());
  EXPECT_TRUE(Wire("Out").IsActive());
  EXPECT_TRUE(Wire("Out").IsPermanentlyActive());
  EXPECT_EQ(Played(pressSfx), 1);
  EXPECT_EQ(Played(releaseSfx), 0);
  EXPECT_EQ(Reported(Event::ButtonDeactivated), 0);
}

TEST_F(ButtonScenario, ToggleButtonFlipsOnEachEntry) {
  ASSERT_TRUE(Load(WalkOverButton("buttonType=Toggle")));
  ButtonTile& button = Button("Press");
  const struct {
    char move;
    bool pressed;
  } steps[] = {{'R', true}, {'R', true}, {'L', false}, {'L', false}, {'R', true}};
  for (const auto& step : steps) {
    PlayMoves(std::string(1, step.move));
    EXPECT_EQ(button.IsPressed(), step.pressed) << "after " << step.move;
    EXPECT_EQ(Wire("Out").IsActive(), step.pressed) << "after " << step.move;
  }
  EXPECT_EQ(Played(pressSfx), 2);
  EXPECT_EQ(Played(releaseSfx), 1);
  EXPECT_EQ(Reported(Event::ButtonActivated), 2);
  EXPECT_EQ(Reported(Event::ButtonDeactivated), 1);
  EXPECT_FALSE(Wire("Out").IsPermanentlyActive());
}

TEST_F(ButtonScenario, ToggleButtonActiveOnStartIsPressedWithItsSound) {
  ASSERT_TRUE(Load(WalkOverButton("buttonType=Toggle toggleActiveOnStart=true")));
  EXPECT_TRUE(Button("Press").IsPressed());
  EXPECT_TRUE(Wire("Out").IsActive());
  EXPECT_EQ(Played(pressSfx), 1);

  PlayMoves("R");
  EXPECT_FALSE(Button("Press").IsPressed());
  EXPECT_EQ(Reported(Event::ButtonDeactivated), 1);
}

// Zimbor carries its tool onto a toggle standing on it: only Zimbor's entry flips the button, once.
TEST_F(ButtonScenario, ToggleEnteredByZimborOnItsToolFlipsOnce) {
  ASSERT_TRUE(Load(R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile Tile at 1 0 0
tile Tile at 2 0 0
tool Red at 2 1 0
tile ButtonTile at 3 0 0 label=Press buttonType=Toggle
tile WireTile at 3 0 1 label=Out
)"));
  PlayMoves("RR");
  ASSERT_EQ(GetZimbor()->GetCurrentTile(), FindTile("Press"));
  EXPECT_TRUE(Button("Press").IsPressed());
  EXPECT_EQ(Played(pressSfx), 1);
  EXPECT_EQ(Reported(Event::ButtonActivated), 1);
  EXPECT_EQ(Reported(Event::ButtonActivatedWithTool), 0);
}

// Tools that start on a button, as the level's start enters them.
struct ToolOnButtonCase {
  const char* name;
  const char* buttonFields;
  const char* toolLine;
  bool pressed;
};

void PrintTo(const ToolOnButtonCase& c, std::ostream* out) {
  *out << c.name;
}

class ToolOnButton : public SignalScenario, public ::testing::WithParamInterface<ToolOnButtonCase> {};

TEST_P(ToolOnButton, PressesOnlyWhenTheButtonAcceptsIt) {
  const ToolOnButtonCase& c = GetParam();
  ASSERT_TRUE(Load(std::string("level colorsPreset=0\n"
                               "tile StartTile at 0 0 0\n"
                               "tile ButtonTile at 2 0 0 label=Press ") +
                   c.buttonFields + "\n" + c.toolLine +
                   "\n"
                   "tile WireTile at 2 0 1 label=Out\n"));
  RunSeconds(1.0f);
  EXPECT_EQ(Button("Press").IsButtonActive(), c.pressed);
  EXPECT_EQ(Wire("Out").IsActive(), c.pressed);
  // Only a swallowed tool is kept; any other may be taken back.
  const bool swallowed = c.pressed && Button("Press").buttonType == ButtonTile::ButtonType::Tool;
  EXPECT_EQ(Button("Press").HasToolToGive(), !swallowed);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ToolOnButton,
    ::testing::Values(
        ToolOnButtonCase{"RedToolButtonTakesRed", "buttonType=Tool toolColor=Red", "tool Red at 2 1 0", true},
        ToolOnButtonCase{"RedToolButtonIgnoresBlue", "buttonType=Tool toolColor=Red", "tool Blue at 2 1 0",
                         false},
        ToolOnButtonCase{"BlueToolButtonIgnoresRed", "buttonType=Tool toolColor=Blue", "tool Red at 2 1 0",
                         false},
        ToolOnButtonCase{"AnyToolButtonTakesBlue", "buttonType=Tool toolColor=Any", "tool Blue at 2 1 0",
                         true},
        ToolOnButtonCase{"RegularButtonTakesAnyColour", "toolColor=Red", "tool Blue at 2 1 0", true},
        ToolOnButtonCase{"SpecificToolButtonIgnoresAnotherOfItsColour",
                         "buttonType=Tool requiresSpecificTool=Key",
                         "tool Red at 2 1 0\ntool Red at 5 1 5 label=Key\n"
                         "tile Tile at 5 0 5",
                         false},
        ToolOnButtonCase{"SpecificRegularButtonTakesItsTool", "requiresSpecificTool=Key",
                         "tool Red at 2 1 0 label=Key", true},
        ToolOnButtonCase{"SpecificRegularButtonIgnoresOthers", "requiresSpecificTool=Key",
                         "tool Red at 2 1 0\ntool Red at 5 1 5 label=Key\ntile Tile at 5 0 5", false}),
    [](const ::testing::TestParamInfo<ToolOnButtonCase>& info) { return std::string(info.param.name); });

// The tool button at (2, 0, 1) swallows the red tool Zimbor swings onto it, sinks with it and keeps it.
TEST_F(ButtonScenario, ToolButtonSwallowsItsToolForGood) {
  ASSERT_TRUE(Load(R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile Tile at 1 0 0
tile Tile at 2 0 0
tool Red at 2 1 0 label=Block
tile Tile at 0 0 1
tile Tile at 1 0 1
tile ButtonTile at 2 0 1 label=Press buttonType=Tool toolColor=Red
tile WireTile at 3 0 1 label=Out
)"));
  ButtonTile& button = Button("Press");
  board::Tool& tool = *FindTool("Block");

  // Take the tool from beside, then roll sideways: the tool lands on the button.
  PlayMoves("R");
  ASSERT_TRUE(GetZimbor()->HasTool());
  PlayMoves("T", 0.0f);
  RunUntil([&] { return button.IsToolAbsorbed(); }, 1.0f);
  ASSERT_TRUE(button.IsToolAbsorbed());
  EXPECT_FALSE(GetZimbor()->HasTool());
  ASSERT_EQ(button.GetOwnedTools().size(), 1u);
  EXPECT_EQ(button.GetOwnedTools().front(), &tool);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_TRUE(Wire("Out").IsActive());
  EXPECT_TRUE(Wire("Out").IsPermanentlyActive());
  EXPECT_EQ(Reported(Event::ButtonActivatedWithTool), 1);
  // Once by the sinking and once by the press, in the same moment.
  EXPECT_EQ(Played(pressSfx), 2);

  RunSeconds(button.absorptionDuration + 0.1f);
  EXPECT_NEAR(button.GetPosition().y, -button.absorptionDepth, 1e-4f);
  EXPECT_NEAR(tool.GetTransform().GetPosition().y, 1.0f - button.absorptionDepth, 1e-4f);
  // Lit for good, and no longer to be had.
  EXPECT_TRUE(tool.GetActivityToggler()->IsSecondActive());
  EXPECT_FALSE(button.HasToolToGive());
  EXPECT_FALSE(button.CanToolEnter(1, true));

  // Back to the tile beside it and up to the tool again: Zimbor cannot take it, nor roll onto it.
  PlayMoves("LRR");
  EXPECT_FALSE(GetZimbor()->HasTool());
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(1, 0, 1));
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(Played(releaseSfx), 0);
}

TEST_F(ButtonScenario, ToolButtonRefusesZimbor) {
  ASSERT_TRUE(Load(WalkOverButton("buttonType=Tool toolColor=Any")));
  PlayMoves("R");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(0, 0, 0));
  EXPECT_FALSE(Button("Press").IsPressed());
}

TEST_F(ButtonScenario, WiresOnlyButtonLeavesOtherConsumersAlone) {
  ASSERT_TRUE(Load(R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile ButtonTile at 1 0 0 label=Press activateWiresOnly=true
tile WireTile at 1 0 1 label=Out
tile PowerTransmitterTile at 1 0 -1 label=Aside
)"));
  PlayMoves("R");
  EXPECT_TRUE(Wire("Out").IsActive());
  EXPECT_FALSE(Transmitter("Aside").IsActive());
}

// The first button of a look fixes that look's shared colours; each cap still wears its own.
TEST_F(ButtonScenario, SharedLookFollowsTheFirstButtonOfItsKind) {
  ASSERT_TRUE(Load(R"(
level colorsPreset=0
tile ButtonTile at 0 0 5 label=First pressablePartActiveColor=#ff0000
tile StartTile at 3 0 0
tile ButtonTile at 4 0 0 label=Second pressablePartActiveColor=#00ff00
tile ButtonTile at 6 0 5 label=Blue buttonType=Tool toolColor=Any pressablePartActiveColor=#0000ff
)"));
  const board::StaticMaterials* regular =
      ButtonTile::GetSharedMaterials(scene, ButtonTile::ButtonType::Regular, board::ToolColor::Red);
  ASSERT_NE(regular, nullptr);
  EXPECT_EQ(regular->onMaterial->GetColor("_ActiveColor"), glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(regular->onMaterial->GetFloat("_Activity"), 1.0f);
  EXPECT_FLOAT_EQ(regular->offMaterial->GetFloat("_Activity"), 0.0f);
  // The Any tool button took the blue look.
  const board::StaticMaterials* blueTool =
      ButtonTile::GetSharedMaterials(scene, ButtonTile::ButtonType::Tool, board::ToolColor::Blue);
  ASSERT_NE(blueTool, nullptr);
  EXPECT_EQ(blueTool->onMaterial->GetColor("_ActiveColor"), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(ButtonTile::GetSharedMaterials(scene, ButtonTile::ButtonType::Tool, board::ToolColor::Red),
            nullptr);

  // At rest the caps share the pair; while it moves, the second cap draws its own copy in its own colour.
  auto* second = Button("Second").pressablePart->GetBehaviour<engine::render::MeshRenderer>();
  EXPECT_EQ(second->GetSharedMaterial(), regular->offMaterial);
  Move(board::TileDirection::Right);
  ASSERT_TRUE(RunUntil([&] { return Button("Second").IsPressed(); }, 1.0f));
  RunSeconds(0.1f);
  EXPECT_TRUE(second->HasOwnMaterial());
  EXPECT_EQ(second->GetSharedMaterial()->GetColor("_ActiveColor"), glm::vec4(0, 1, 0, 1));
  RunSeconds(0.5f);
  EXPECT_EQ(second->GetSharedMaterial(), regular->onMaterial);
}

}  // namespace
}  // namespace game::mechanisms::testing
