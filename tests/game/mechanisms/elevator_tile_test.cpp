// Elevators: Zimbor stepping on carries him through every level to the far stop, a stop it cannot
// leave in its direction ignores him, it returns after use with what remains on it, power sends it and
// brings it back, something above turns it back instead of being run through, and a conveyor whose
// output it is starts once it arrives level.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/board/tool.h"
#include "game/mechanisms/conveyor_tile.h"
#include "game/mechanisms/elevator_tile.h"
#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

class ElevatorTileTest : public PathTilesScenario {
 protected:
  // Looked up by label at each call, so every level below has to name its elevator Lift.
  ElevatorTile* Lift() { return Find<ElevatorTile>("Lift"); }
  void RunUntilLiftRests() {
    // A lift that never set off satisfies this as well, so the tests also check the level it rests
    // at, or that it was travelling beforehand. The assertion ends only this helper: after a
    // timeout the test body goes on.
    ASSERT_TRUE(RunUntil([this] { return !Lift()->IsTravelling(); }, 10.0f));
  }
  float ZimborY() { return GetZimbor()->GetTransform().GetPosition().y; }
};

// The tile on the right is three high, so its top is flush with the lift at level 2 and Zimbor can
// roll between them there. His height is the lift's level plus one: 2 + 1 = 3.
TEST_F(ElevatorTileTest, CarriesZimborUpThroughEveryLevelAndIgnoresHimAtTheTop) {
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    legend H tile Tile tileHeight=3
    layer 0
      S . H
    end
    tile ElevatorTile at 1 0 0 label=Lift minElevation=0 maxElevation=2
  )"));
  Play("R");
  ASSERT_TRUE(Lift()->IsTravelling());
  EXPECT_EQ(CountReported(Event::ElevatorUsed), 1);
  EXPECT_FALSE(GetZimbor()->CanMove());
  const double start = scene.GetClock().Time();
  RunUntilLiftRests();
  EXPECT_NEAR(scene.GetClock().Time() - start, 1.0, 0.1) << "two steps of 0.5 s";
  EXPECT_EQ(Lift()->GetElevationLevel(), 2);
  EXPECT_FLOAT_EQ(ZimborY(), 3.0f);
  // Off to the right and back on gives the lift a second arrival at its top stop, the case that
  // must not start it again.
  Play("RL");
  RunSeconds(1.0f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), Lift());
  EXPECT_EQ(Lift()->GetElevationLevel(), 2) << "an Up elevator at its top stays";
  EXPECT_EQ(CountReported(Event::ElevatorUsed), 1);
}

TEST_F(ElevatorTileTest, ReturnsAfterUseOnceZimborHasLeft) {
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    legend H tile Tile tileHeight=2
    layer 0
      S . H
    end
    tile ElevatorTile at 1 0 0 label=Lift returnAfterUse=true
  )"));
  Play("R");
  RunUntilLiftRests();
  ASSERT_EQ(Lift()->GetElevationLevel(), 1);
  Play("R");
  // Shorter than the 0.5 s a level takes, so a return begun as Zimbor left is still under way at
  // the check.
  RunSeconds(0.4f);
  ASSERT_TRUE(Lift()->IsTravelling()) << "it goes back as soon as Zimbor has left";
  RunUntilLiftRests();
  EXPECT_EQ(Lift()->GetElevationLevel(), 0);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), TileAt(2, 0, 0));
}

// Zimbor never boards the lift here. The button is not a sticky one, so rolling off it cuts the
// power.
TEST_F(ElevatorTileTest, PowerSendsItUpAndBringsItBack) {
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    legend o tile Tile
    legend B tile ButtonTile label=Press
    layer 0
      S B o
    end
    tile ElevatorTile at 3 0 0 label=Lift canBeActivated=true
    wire Press -> Lift
  )"));
  Play("R");
  RunSeconds(0.1f);
  EXPECT_TRUE(Lift()->IsTravelling());
  EXPECT_TRUE(Lift()->IsLit());
  RunUntilLiftRests();
  EXPECT_EQ(Lift()->GetElevationLevel(), 1);
  Play("L");
  RunUntilLiftRests();
  EXPECT_EQ(Lift()->GetElevationLevel(), 0) << "loss of power brings it back";
  EXPECT_FALSE(Lift()->IsLit());
  EXPECT_EQ(CountReported(Event::ElevatorUsed), 0) << "power, not Zimbor, moved it";
}

// With the lift at level 1 Zimbor is at height 2, just under the bridge at 3; at level 2 he would
// be in the bridge's own cell.
TEST_F(ElevatorTileTest, ATileAboveTurnsItBackInsteadOfBeingRunThrough) {
  // A bridge three levels up: with Zimbor on it the lift can rise one level, not two.
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    layer 0
      S .
    end
    tile ElevatorTile at 1 0 0 label=Lift minElevation=0 maxElevation=3
    tile Tile at 1 3 0 walkable=false
  )"));
  Play("R");
  // The peak is sampled while the lift moves, since the final level 0 alone could not tell a rise
  // and return from never leaving.
  float highest = 0.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, Lift()->GetPosition().y);
        return !Lift()->IsTravelling();
      },
      10.0f));
  EXPECT_FLOAT_EQ(highest, 1.0f) << "up one level, and not into the bridge";
  EXPECT_EQ(Lift()->GetElevationLevel(), 0) << "it came back down";
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), Lift());
  EXPECT_FLOAT_EQ(ZimborY(), 1.0f);
  EXPECT_TRUE(GetZimbor()->CanMove());
}

// The belt is two high, so its tool lies at height 2. The lift's top is at 1 while it is down and
// reaches 2 at level 1, flush with the belt.
TEST_F(ElevatorTileTest, AConveyorStartsWhenItsOutputArrivesLevel) {
  ASSERT_TRUE(Load(R"(
    legend S tile StartTile
    legend H tile Tile tileHeight=2
    legend C tile ConveyorTile tileHeight=2
    layer 0
      S H C
    end
    tile ElevatorTile at 3 0 0 label=Lift returnAfterUse=false canElevateWithZimbor=false canBeActivated=true
    tile ButtonTile at 0 0 1 label=Press
    tool Red at 2 2 0
    wire Press -> Lift
  )"));
  RunSeconds(1.0f);
  EXPECT_EQ(TileAt(2, 0, 0)->GetOwnedTools().size(), 1u) << "the output is a level too low";
  // Rolls Zimbor onto the button in the row above, where he stays, so the power holds the lift up
  // while the belt runs.
  Play("T");
  RunUntilLiftRests();
  RunSeconds(2.0f);
  EXPECT_EQ(Lift()->GetOwnedTools().size(), 1u) << "the belt slid the tool onto the lift";
}

}  // namespace
}  // namespace game::mechanisms::testing
