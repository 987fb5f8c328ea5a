// Wireless power played through: a receiver that becomes a source only while every transmitter of its
// colour rests lit, and transmitters that only ever consume.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/game/mechanisms/signal_fixture.h"

namespace game::mechanisms::testing {
namespace {

using board::TileDirection;

using PowerScenario = SignalScenario;

// Two toggle buttons on Zimbor's row each feed a blue transmitter; the blue receiver far away feeds a
// wire. A red receiver without any red transmitter stands aside.
constexpr const char* TWO_TRANSMITTERS = R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile ButtonTile at 1 0 0 label=A buttonType=Toggle
tile Tile at 2 0 0
tile ButtonTile at 3 0 0 label=B buttonType=Toggle
tile PowerTransmitterTile at 1 0 1 label=T1
tile PowerTransmitterTile at 3 0 1 label=T2
tile PowerReceiverTile at 8 0 8 label=Receiver
tile WireTile at 8 0 9 label=Out
tile PowerReceiverTile at 15 0 0 label=RedR powerColor=Red
)";

TEST_F(PowerScenario, ReceiverIsPoweredOnlyWhileAllItsTransmittersAre) {
  ASSERT_TRUE(Load(TWO_TRANSMITTERS));
  PowerReceiverTile& receiver = Receiver("Receiver");
  PowerTransmitterTile& t1 = Transmitter("T1");
  PowerTransmitterTile& t2 = Transmitter("T2");

  PlayMoves("R", 1.0f);
  EXPECT_TRUE(t1.IsTransmitterActive());
  EXPECT_TRUE(t1.highlight->IsActiveSelf());
  EXPECT_FALSE(t2.IsTransmitterActive());
  EXPECT_FALSE(receiver.IsReceiverActive());
  EXPECT_FALSE(Wire("Out").IsActive());
  EXPECT_EQ(Played(transmitterSfx), 1);
  EXPECT_EQ(Played(receiverSfx), 0);

  // The second transmitter: the receiver waits until it rests lit, then lights up itself.
  Move(TileDirection::Right);
  RunSeconds(0.5f);
  Move(TileDirection::Right);
  ASSERT_TRUE(RunUntil([&] { return Button("B").IsPressed(); }, 1.0f));
  EXPECT_TRUE(t2.IsActive());
  EXPECT_FALSE(t2.IsTransmitterActive());
  ASSERT_TRUE(RunUntil([&] { return t2.IsTransmitterActive(); }, 1.0f));
  EXPECT_FALSE(Wire("Out").IsActive());
  EXPECT_EQ(Played(receiverSfx), 1);
  ASSERT_TRUE(RunUntil([&] { return receiver.IsReceiverActive(); }, 1.0f));
  EXPECT_TRUE(Wire("Out").IsActive());
  // A receiver's power is never permanent.
  EXPECT_FALSE(Wire("Out").IsPermanentlyActive());
  EXPECT_TRUE(receiver.highlight->IsActiveSelf());
  // Transmitters only consume.
  EXPECT_FALSE(Button("A").IsActive());

  // Back onto A flips it off: the receiver goes dark as soon as T1 has, whatever T2 does.
  Move(TileDirection::Left);
  RunSeconds(0.5f);
  Move(TileDirection::Left);
  ASSERT_TRUE(RunUntil([&] { return !Button("A").IsPressed(); }, 1.0f));
  // T1's glow is hidden when it has finished going dark.
  ASSERT_TRUE(RunUntil([&] { return !t1.highlight->IsActiveSelf(); }, 1.0f));
  EXPECT_FALSE(receiver.IsReceiverActive());
  EXPECT_TRUE(Wire("Out").IsActive());
  ASSERT_TRUE(RunUntil([&] { return !Wire("Out").IsActive(); }, receiver.deactivationDuration + 0.05f));
  EXPECT_TRUE(t2.IsTransmitterActive());
  EXPECT_EQ(Played(receiverSfx), 1);
  // A receiver whose colour has no transmitter is never asked.
  EXPECT_FALSE(Receiver("RedR").IsReceiverActive());
}

TEST_F(PowerScenario, ReceiverListensOnlyToTransmittersOfItsColour) {
  ASSERT_TRUE(Load(TWO_TRANSMITTERS));
  const auto& transmitters = Receiver("Receiver").GetTransmitters();
  ASSERT_EQ(transmitters.size(), 2u);
  EXPECT_NE(std::find(transmitters.begin(), transmitters.end(), &Transmitter("T1")), transmitters.end());
  EXPECT_NE(std::find(transmitters.begin(), transmitters.end(), &Transmitter("T2")), transmitters.end());
  EXPECT_EQ(Transmitter("T1").GetReceiver(), &Receiver("Receiver"));
  EXPECT_TRUE(Receiver("RedR").GetTransmitters().empty());
}

// A red receiver whose only transmitter is never powered, and a powered transmitter that feeds nothing.
TEST_F(PowerScenario, UnpoweredTransmitterKeepsItsReceiverDark) {
  ASSERT_TRUE(Load(R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile ButtonTile at 1 0 0 label=A buttonType=Sticky
tile PowerTransmitterTile at 1 0 1 label=Blue
tile WireTile at 2 0 1 label=BesideTransmitter
tile PowerTransmitterTile at 5 0 5 label=Red powerColor=Red
tile PowerReceiverTile at 9 0 9 label=RedReceiver powerColor=Red
tile WireTile at 9 0 10 label=RedOut
)"));
  PlayMoves("R", 1.0f);
  EXPECT_TRUE(Transmitter("Blue").IsTransmitterActive());
  EXPECT_FALSE(Wire("BesideTransmitter").IsActive());
  EXPECT_FALSE(Receiver("RedReceiver").IsReceiverActive());
  EXPECT_FALSE(Wire("RedOut").IsActive());
  EXPECT_FALSE(Receiver("RedReceiver").highlight->IsActiveSelf());
}

}  // namespace
}  // namespace game::mechanisms::testing
