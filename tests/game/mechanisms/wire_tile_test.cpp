// Wires played through: power running along a chain one glow at a time, a wire that waits for two
// powered inputs, and button colours flooding a wire network (loops included).
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/game/mechanisms/signal_fixture.h"

namespace game::mechanisms::testing {
namespace {

using board::TileDirection;

class WireScenario : public SignalScenario {
 protected:
  // Runs frames until the condition holds; the scaled seconds that took, or -1 when it never did.
  float SecondsUntil(const std::function<bool()>& condition, float maxSeconds = 2.0f) {
    const double start = scene.GetClock().Time();
    if (!RunUntil(condition, maxSeconds)) return -1.0f;
    return static_cast<float>(scene.GetClock().Time() - start);
  }
};

// Zimbor steps onto the button at x 1; the wire runs from beside it up the column x 1.
constexpr const char* CHAIN = R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile ButtonTile at 1 0 0 label=Press
tile Tile at 2 0 0
tile WireTile at 1 0 1 label=W1
tile WireTile at 1 0 2 label=W2
tile WireTile at 1 0 3 label=W3
)";

TEST_F(WireScenario, SignalRunsAlongTheWireOneGlowAtATime) {
  ASSERT_TRUE(Load(CHAIN));
  WireTile& w1 = Wire("W1");
  WireTile& w2 = Wire("W2");
  WireTile& w3 = Wire("W3");

  Move(TileDirection::Right);
  ASSERT_TRUE(RunUntil([&] { return Button("Press").IsPressed(); }, 1.0f));
  // The first segment has power at once but holds it until its glow has finished.
  EXPECT_TRUE(w1.IsActive());
  EXPECT_TRUE(w1.GetActivityToggler()->IsTogglingState());
  EXPECT_FALSE(w2.IsActive());
  EXPECT_EQ(Played(wireSfx), 1);

  const float toSecond = SecondsUntil([&] { return w2.IsActive(); });
  EXPECT_NEAR(toSecond, w1.activationDuration, 0.04f);
  EXPECT_TRUE(w1.IsLit());
  EXPECT_FALSE(w3.IsActive());
  const float toThird = SecondsUntil([&] { return w3.IsActive(); });
  EXPECT_NEAR(toThird, w2.activationDuration, 0.04f);
  EXPECT_EQ(Played(wireSfx), 3);

  // Released: power is withdrawn one segment per dimming.
  RunSeconds(0.5f);
  Move(TileDirection::Right);
  ASSERT_TRUE(RunUntil([&] { return !Button("Press").IsPressed(); }, 1.0f));
  EXPECT_FALSE(w1.IsActive());
  EXPECT_TRUE(w2.IsActive());
  const float darkSecond = SecondsUntil([&] { return !w2.IsActive(); });
  EXPECT_NEAR(darkSecond, w1.deactivationDuration, 0.04f);
  EXPECT_TRUE(w3.IsActive());
  const float darkThird = SecondsUntil([&] { return !w3.IsActive(); });
  EXPECT_NEAR(darkThird, w2.deactivationDuration, 0.04f);
}

TEST_F(WireScenario, ShortPressLightsNothingDownstream) {
  ASSERT_TRUE(Load(CHAIN));
  Move(TileDirection::Right);
  ASSERT_TRUE(RunUntil([&] { return Button("Press").IsPressed(); }, 1.0f));
  RunSeconds(0.1f);
  // Off again before the first glow finished: the glow turns back and never reaches the next wire.
  Move(TileDirection::Right);
  bool reachedSecond = false;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    reachedSecond = reachedSecond || Wire("W2").IsActive();
  }
  EXPECT_FALSE(reachedSecond);
  EXPECT_FALSE(Wire("W1").IsLit());
  EXPECT_TRUE(Wire("W1").GetActivityToggler()->IsFirstActive());
}

// The gate wire at (2, 0, 1) is fed by the wires from two sticky buttons and feeds the wire above it.
TEST_F(WireScenario, WireWaitsForTwoPoweredInputs) {
  ASSERT_TRUE(Load(R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile ButtonTile at 1 0 0 label=A buttonType=Sticky
tile Tile at 2 0 0
tile ButtonTile at 3 0 0 label=B buttonType=Sticky
tile WireTile at 1 0 1 label=FromA
tile WireTile at 3 0 1 label=FromB
tile WireTile at 2 0 1 label=Gate requiredActiveInputs=2
tile WireTile at 2 0 2 label=Out
)"));
  const auto gateSfx = Clip("gate");
  Wire("Gate").sfx = gateSfx;

  PlayMoves("R", 1.0f);
  EXPECT_EQ(Wire("Gate").GetActiveInputsCount(), 1);
  // It hears the power but stays dark.
  EXPECT_EQ(Played(gateSfx), 1);
  EXPECT_FALSE(Wire("Gate").IsLit());
  EXPECT_FALSE(Wire("Out").IsActive());

  PlayMoves("RR", 1.0f);
  EXPECT_EQ(Wire("Gate").GetActiveInputsCount(), 2);
  EXPECT_TRUE(Wire("Gate").IsLit());
  EXPECT_TRUE(Wire("Out").IsActive());
  // Fed by sticky buttons: the power is passed on for good.
  EXPECT_TRUE(Wire("Out").IsPermanentlyActive());
  EXPECT_EQ(Played(gateSfx), 1);
}

// A red button colours the ring of four wires beside it (which leads back into itself) and the spur
// out of it, up to the wire that refuses colours; everything behind that stays neutral. A blue button
// elsewhere colours its own wire blue.
TEST_F(WireScenario, ButtonColoursFloodItsWiresAndStopInALoop) {
  ASSERT_TRUE(Load(R"(
level colorsPreset=0
tile StartTile at 0 0 4
tile ButtonTile at 0 0 0 label=Red toolColor=Red propagateColorToWires=true pressablePartActiveColor=#ff2020 pressablePartInactiveColor=#401010
tile WireTile at 1 0 0 label=Ring1
tile WireTile at 2 0 0 label=Ring2
tile WireTile at 2 0 1 label=Ring3
tile WireTile at 1 0 1 label=Ring4
tile WireTile at 3 0 0 label=Spur
tile WireTile at 4 0 0 label=Refuses acceptPropagatedColor=false activeColor=#00ff00
tile WireTile at 5 0 0 label=Behind
tile ButtonTile at 0 0 8 label=Blue toolColor=Blue propagateColorToWires=true pressablePartActiveColor=#2020ff
tile WireTile at 1 0 8 label=BlueWire
tile ButtonTile at 0 0 12 label=Plain toolColor=Any propagateColorToWires=true
tile WireTile at 1 0 12 label=PlainWire
)"));
  const glm::vec4 red(1.0f, 32.0f / 255.0f, 32.0f / 255.0f, 1.0f);
  for (const char* label : {"Ring1", "Ring2", "Ring3", "Ring4", "Spur"}) {
    EXPECT_EQ(Wire(label).GetWireColor(), WireTile::WireColor::Red) << label;
    EXPECT_EQ(Wire(label).activeColor, red) << label;
  }
  for (const char* label : {"Refuses", "Behind", "PlainWire"}) {
    EXPECT_EQ(Wire(label).GetWireColor(), WireTile::WireColor::Neutral) << label;
  }
  EXPECT_EQ(Wire("Refuses").activeColor, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(Wire("BlueWire").GetWireColor(), WireTile::WireColor::Blue);

  // The red look took the red button's colours; at rest the ring wears it.
  const board::StaticMaterials* redPair = WireTile::GetConductorMaterials(scene, WireTile::WireColor::Red);
  ASSERT_NE(redPair, nullptr);
  EXPECT_EQ(redPair->onMaterial->GetColor("_ActiveColor"), red);
  EXPECT_FLOAT_EQ(redPair->onMaterial->GetFloat("_Activity"), WireTile::ACTIVENESS);
  auto* conductor = Wire("Ring3").conductor->GetBehaviour<engine::render::MeshRenderer>();
  EXPECT_EQ(conductor->GetSharedMaterial(), redPair->offMaterial);
  auto* neutral = Wire("Behind").conductor->GetBehaviour<engine::render::MeshRenderer>();
  EXPECT_EQ(neutral->GetSharedMaterial(),
            WireTile::GetConductorMaterials(scene, WireTile::WireColor::Neutral)->offMaterial);
}

}  // namespace
}  // namespace game::mechanisms::testing
