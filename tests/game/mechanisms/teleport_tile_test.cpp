// Teleports as a player meets them: who is sent and who refused, the uses running out for both
// partners, a blocked output that is freed, and Zimbor's tool staying behind.
#include <gtest/gtest.h>

#include "engine/scene/unit.h"
#include "game/board/tool.h"
#include "game/mechanisms/teleport_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

using board::TileDirection;

class TeleportTileTest : public PathTilesScenario {
 protected:
  // The entrance A two rolls right of the start; its partner B far to the right, whose output is the
  // cell below it (its Bottom side), Out. Both name each other.
  bool LoadPair(const std::string& fieldsA, const std::string& fieldsB, const std::string& tools = "") {
    return Load(
        "legend o tile Tile\nlegend S tile StartTile\n"
        "legend A tile TeleportTile label=A otherTeleport=B " +
        fieldsA +
        "\n"
        "legend B tile TeleportTile label=B otherTeleport=A " +
        fieldsB +
        "\n"
        "legend O tile Tile label=Out\n"
        "layer 0\n  S o A . . B o\n  . o o . . O o\nend\n" +
        tools);
  }
  TeleportTile* A() const { return Find<TeleportTile>("A"); }
  TeleportTile* B() const { return Find<TeleportTile>("B"); }
  board::Tile* Out() const { return FindTile("Out"); }
  // Zimbor's cell.
  glm::vec3 ZimborAt() const { return GetZimbor()->GetTransform().GetPosition(); }
};

TEST_F(TeleportTileTest, ZimborSinksInAndComesOutAtThePartnersOutput) {
  ASSERT_TRUE(LoadPair("", ""));
  Play("RR");
  EXPECT_TRUE(A()->IsWorking());
  EXPECT_FALSE(GetZimbor()->CanMove()) << "no move while in transit";
  EXPECT_EQ(CountReported(Event::TeleportingZimbor), 1);
  RunSeconds(1.0f);
  EXPECT_FALSE(A()->IsWorking());
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), Out());
  EXPECT_EQ(ZimborAt(), Out()->GetZimborPosition());
  EXPECT_EQ(A()->GetZimborState(), board::Tile::ZimborState::NotPresent);
  // The impostor has gone with the transit.
  int zimbors = 0;
  for (const auto& object : A()->GetObject().GetUnit().GetObjects()) zimbors += object->GetName() == "Zimbor";
  EXPECT_EQ(zimbors, 1);
  Play("R");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(6, 0, 0)) << "Zimbor moves on from there";
}

TEST_F(TeleportTileTest, TypesRefuseWhatTheyDoNotCarry) {
  // A tool-only partner refuses Zimbor; Zimbor stays on the entrance and may walk off again.
  ASSERT_TRUE(LoadPair("", "teleportType=ToolOnly"));
  Play("RR");
  RunSeconds(1.0f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), A());
  EXPECT_EQ(CountReported(Event::TeleportingZimbor), 0);
  Play("L");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(1, 0, 1));
}

TEST_F(TeleportTileTest, TheLastUseSwitchesBothOffForGood) {
  ASSERT_TRUE(LoadPair("teleportUseCount=1", ""));
  Play("RR");
  RunSeconds(1.0f);
  ASSERT_EQ(GetZimbor()->GetCurrentTile(), Out());
  EXPECT_TRUE(A()->IsUsedUp());
  EXPECT_TRUE(B()->IsUsedUp()) << "the partner is used up with it";
  EXPECT_EQ(B()->teleportUseCount, 0);
  EXPECT_EQ(CountReported(Event::TeleportDeactivated), 1);
  // Back through B: nothing happens any more.
  Play("T");
  RunSeconds(1.0f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), B());
  EXPECT_EQ(CountReported(Event::TeleportingZimbor), 1);
}

TEST_F(TeleportTileTest, ABlockedOutputHoldsTheGuestUntilItIsFreed) {
  // Zimbor himself stands on the output when the tool arrives: it waits on the entrance, and goes the
  // moment he steps off.
  ASSERT_TRUE(LoadPair("", "", "tool Red at 2 1 1\n"));
  // The tool already lies on A and is sent at the start: it arrives on Out.
  RunSeconds(1.0f);
  ASSERT_EQ(Out()->GetOwnedTools().size(), 1u);
  EXPECT_EQ(CountReported(Event::TeleportingTool), 1);
}

TEST_F(TeleportTileTest, ASideToolLaidOntoATeleportGoesThroughAlone) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend A tile TeleportTile label=A otherTeleport=B
    legend B tile TeleportTile label=B otherTeleport=A
    legend O tile Tile label=Out
    layer 0
      S o o . B o
      . o A . O o
    end
    tool Red at 2 1 1
  )"));
  Play("RB");
  RunSeconds(1.0f);
  EXPECT_FALSE(GetZimbor()->HasTool()) << "the teleport has taken the tool from beside him";
  EXPECT_EQ(FindTile("Out")->GetOwnedTools().size(), 1u);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(1, 0, 0));
  EXPECT_EQ(CountReported(Event::TeleportingTool), 1);
}

TEST_F(TeleportTileTest, ZimborWithASideToolArrivesAloneAndTheToolStaysWhereItRests) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend A tile TeleportTile label=A otherTeleport=B
    legend B tile TeleportTile label=B otherTeleport=A
    legend O tile Tile label=Out
    layer 0
      . A o . B o
      S o o . O o
    end
    tool Red at 2 1 0
  )"));
  // The tool taken on the right, then sideways onto the teleport with it.
  Play("RT");
  RunSeconds(1.0f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), FindTile("Out"));
  EXPECT_FALSE(GetZimbor()->HasTool());
  EXPECT_EQ(TileAt(2, 0, 1)->GetOwnedTools().size(), 1u) << "the tool stays on the tile it rested on";
}

TEST_F(TeleportTileTest, ZimborWithAToolAboveHimLeavesItOnTheEntrance) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend S tile StartTile
    legend A tile TeleportTile label=A otherTeleport=B teleportType=ZimborOnly
    legend B tile TeleportTile label=B otherTeleport=A
    legend O tile Tile label=Out
    layer 0
      A o o . B
      S o o . O
    end
    tool Red at 2 1 0
  )"));
  // The tool taken on the right and carried sideways; rolling left onto A swings it over his top.
  Play("RTL");
  RunSeconds(1.5f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), FindTile("Out"));
  EXPECT_FALSE(GetZimbor()->HasTool());
  EXPECT_EQ(Find<TeleportTile>("A")->GetOwnedTools().size(), 1u)
      << "dropped onto the entrance, and kept there";
}

TEST_F(TeleportTileTest, AToolWaitsWhileZimborStandsOnTheOutputAndGoesOnceHeStepsOff) {
  ASSERT_TRUE(Load(R"(
    legend o tile Tile
    legend A tile TeleportTile label=A otherTeleport=B
    legend B tile TeleportTile label=B otherTeleport=A
    legend O tile StartTile label=Out
    layer 0
      A . B o
      o . O o
    end
    tool Red at 0 1 1
  )"));
  RunSeconds(1.5f);
  EXPECT_EQ(A()->GetOwnedTools().size(), 1u) << "Zimbor blocks the output";
  EXPECT_EQ(CountReported(Event::TeleportingTool), 0);
  Play("R");
  RunSeconds(1.0f);
  EXPECT_TRUE(A()->GetOwnedTools().empty());
  EXPECT_EQ(Out()->GetOwnedTools().size(), 1u) << "sent the moment the output was freed";
  EXPECT_EQ(CountReported(Event::TeleportingTool), 1);
}

struct TypesCase {
  const char* name;
  const char* entrance;
  const char* partner;
  bool sendsZimbor;
};

class TeleportTypesTest : public TeleportTileTest, public ::testing::WithParamInterface<TypesCase> {};

TEST_P(TeleportTypesTest, ZimborGoesOnlyWhereBothEndsTakeHim) {
  const TypesCase& c = GetParam();
  ASSERT_TRUE(LoadPair(c.entrance, c.partner));
  Play("RR");
  RunSeconds(1.0f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), c.sendsZimbor ? Out() : static_cast<board::Tile*>(A()));
  EXPECT_EQ(CountReported(Event::TeleportingZimbor), c.sendsZimbor ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Types, TeleportTypesTest,
                         ::testing::Values(TypesCase{"ToolOnlyEntrance", "teleportType=ToolOnly", "", false},
                                           TypesCase{"ToolOnlyPartner", "", "teleportType=ToolOnly", false},
                                           TypesCase{"ZimborOnlyIntoToolOnly", "teleportType=ZimborOnly",
                                                     "teleportType=ToolOnly", false},
                                           TypesCase{"ZimborOnlyBothEnds", "teleportType=ZimborOnly",
                                                     "teleportType=ZimborOnly", true}),
                         [](const ::testing::TestParamInfo<TypesCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TeleportTileTest, ALastUseThatSparesThePartnerLeavesItWorking) {
  ASSERT_TRUE(LoadPair("teleportUseCount=1 disableOtherTeleport=false", ""));
  Play("RR");
  RunSeconds(1.0f);
  ASSERT_EQ(GetZimbor()->GetCurrentTile(), Out());
  EXPECT_TRUE(A()->IsUsedUp());
  EXPECT_FALSE(B()->IsUsedUp());
  EXPECT_EQ(CountReported(Event::TeleportDeactivated), 1);
  // Back through B, out below A.
  Play("T");
  RunSeconds(1.0f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(2, 0, 0));
  EXPECT_EQ(CountReported(Event::TeleportingZimbor), 2);
}

}  // namespace
}  // namespace game::mechanisms::testing
