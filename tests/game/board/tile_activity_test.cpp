// The activity network: wiring from neighbours at matching levels and authored sides, acceptance of
// remote senders, permanence, no bouncing back along two-way wiring, and the level observers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/board/board_fixture.h"

namespace game::board::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using SupportedActivity = Tile::SupportedActivity;

// Builds small boards of probe tiles, wires them and checks which tiles end up as inputs and
// outputs and what activity reaches them. Supported kinds, level ranges and sides are set before
// SetupBoard, because the wiring is worked out there. Tests then drive a tile through
// ActivateOutputs or DeactivateOutputs and read the result from the target's state and its
// activityChanges. Each entry there is three flags: active now, permanently active, active before.
// The level observer test works without wiring and reads the shared log instead.
class TileActivityTest : public BoardFixture {
 protected:
  // Accepts and gives activity on its sides and passes a change on from inside its own hook, so a
  // whole chain has switched by the time the first call returns. A tile from plain AddTile
  // supports None and gets no wiring from neighbours.
  ProbeTile& AddWire(const std::string& name, glm::vec3 position, int height = 1, float yaw = 0.0f) {
    ProbeTile& tile = AddTile(name, position, height, yaw);
    tile.supported = SupportedActivity::Any;
    tile.forwardsActivity = true;
    return tile;
  }
};

// An output needs me to be able to give and them to take; an input needs the reverse. Any counts
// as both, so Input against Any yields an input but no output.
TEST_F(TileActivityTest, SupportedActivityDecidesInputsAndOutputs) {
  const struct {
    SupportedActivity mine;
    SupportedActivity theirs;
    bool output;
    bool input;
  } cases[] = {
      {SupportedActivity::Any, SupportedActivity::Any, true, true},
      {SupportedActivity::Output, SupportedActivity::Input, true, false},
      {SupportedActivity::Output, SupportedActivity::Output, false, false},
      {SupportedActivity::Input, SupportedActivity::Output, false, true},
      {SupportedActivity::Input, SupportedActivity::Any, false, true},
      {SupportedActivity::Any, SupportedActivity::None, false, false},
      {SupportedActivity::None, SupportedActivity::Any, false, false},
  };
  for (const auto& c : cases) {
    // Two tiles are added per case, so z runs 0, 6, 12 and so on, which keeps a pair from becoming
    // neighbours of the earlier ones.
    const float z = static_cast<float>(3 * tiles.size());
    ProbeTile& me = AddTile("me", {0, 0, z});
    ProbeTile& them = AddTile("them", {1, 0, z});
    me.supported = c.mine;
    them.supported = c.theirs;
    TileNeigborsFinder finder(TILE_LAYER_MASK);
    finder.FindTileNeighbors(me);
    finder.FindTileNeighbors(them);
    // Wires one side only: both lists checked below belong to me and follow from what the two
    // tiles support.
    me.SetupActiveInputsAndOutputs();
    // None, never an empty list, when nothing was found.
    EXPECT_EQ(me.GetActivableOutputs() != nullptr, c.output)
        << static_cast<int>(c.mine) << static_cast<int>(c.theirs);
    EXPECT_EQ(me.GetActivityInputs() != nullptr, c.input)
        << static_cast<int>(c.mine) << static_cast<int>(c.theirs);
  }
}

// The tiles low and high are side by side in plan but sit at levels 0 and 3, so they stay
// unconnected. The tall tile shares a level with low and with highBehind, and is wired to both.
TEST_F(TileActivityTest, OnlyTilesAtMatchingLevelsAreWired) {
  ProbeTile& low = AddWire("low", {0, 0, 0});
  AddWire("high", {1, 3, 0});
  ProbeTile& tall = AddWire("tall", {0, 0, 1}, 4);  // levels 0..3 reach both heights
  AddWire("highBehind", {1, 3, 1});
  SetupBoard();
  EXPECT_THAT(NamesOf(low.GetActivableOutputs()), ElementsAre("tall"));
  EXPECT_THAT(NamesOf(tall.GetActivableOutputs()), UnorderedElementsAre("low", "highBehind"));
}

TEST_F(TileActivityTest, ARangeInsideTheNeighboursRangeWiresOnlyFromItsOwnSide) {
  ProbeTile& t = AddWire("t", {0, 0, 0});
  ProbeTile& n = AddWire("n", {1, 0, 0});
  // The overrides replace the range derived from the tile, so both tiles can stand at height 0 and
  // still have different activation levels.
  t.minimumActivationLevel = t.maximumActivationLevel = 2;
  n.minimumActivationLevel = 0;
  n.maximumActivationLevel = 5;
  SetupBoard();
  // T's minimum 2 lies in [0, 5]; neither 0 nor 5 lies in [2, 2].
  EXPECT_THAT(NamesOf(t.GetActivableOutputs()), ElementsAre("n"));
  EXPECT_THAT(NamesOf(t.GetActivityInputs()), ElementsAre("n"));
  // Wiring need not be mutual: t lists n in both directions while n lists nothing.
  EXPECT_EQ(n.GetActivableOutputs(), nullptr);
  EXPECT_EQ(n.GetActivityInputs(), nullptr);
}

TEST_F(TileActivityTest, AuthoredSidesApplyAfterTheTurnAndTheNeighbourMustAcceptOnItsSide) {
  ProbeTile& turned = AddWire("turned", {0, 0, 0}, 1, 90.0f);
  turned.activityOutputDirections = Tile::Directions(false);
  turned.activityOutputDirections.left = true;  // faces world Top after the turn
  turned.activityInputDirections = Tile::Directions(false);
  turned.activityInputDirections.bottom = true;  // faces world Left
  // Wires stand on all four sides, so a side that was left unturned or not filtered would show up
  // as an extra or wrong name.
  AddWire("left", {-1, 0, 0});
  AddWire("top", {0, 0, 1});
  AddWire("right", {1, 0, 0});
  AddWire("bottom", {0, 0, -1});
  // Placed at z 3, out of reach of the cross of tiles around the origin.
  ProbeTile& deaf = AddWire("deaf", {0, 0, 3}, 1, 90.0f);
  deaf.activityInputDirections = Tile::Directions(false);
  deaf.activityOutputDirections = Tile::Directions(false);
  ProbeTile& feeder = AddWire("feeder", {-1, 0, 3});
  SetupBoard();
  EXPECT_THAT(NamesOf(turned.GetActivableOutputs()), ElementsAre("top"));
  EXPECT_THAT(NamesOf(turned.GetActivityInputs()), ElementsAre("left"));
  // An output needs the neighbour to accept input on its facing side; an input asks nothing of the
  // neighbour's output sides.
  EXPECT_EQ(feeder.GetActivableOutputs(), nullptr);
  EXPECT_THAT(NamesOf(feeder.GetActivityInputs()), ElementsAre("deaf"));
  EXPECT_EQ(deaf.GetActivityInputs(), nullptr);
  EXPECT_EQ(deaf.GetActivableOutputs(), nullptr);
}

// The flag switches off inputs as well as outputs, despite its name.
TEST_F(TileActivityTest, WithoutFindActivableOutputsATileIsNotWired) {
  ProbeTile& off = AddWire("off", {0, 0, 0});
  off.findActivableOutputs = false;
  AddWire("next", {1, 0, 0});
  SetupBoard();
  EXPECT_EQ(off.GetActivableOutputs(), nullptr);
  EXPECT_EQ(off.GetActivityInputs(), nullptr);
}

// The open tile has no wired inputs, so it takes activity from a sender far away. The wired tile
// has its neighbour wire as an input and therefore ignores a sender that is not among its inputs.
TEST_F(TileActivityTest, ATileWithoutInputsAcceptsRemoteSendersAndOneWithInputsIgnoresThem) {
  ProbeTile& sender = AddTile("sender", {10, 0, 10});
  ProbeTile& open = AddTile("open", {0, 0, 0});
  ProbeTile& wired = AddWire("wired", {5, 0, 0});
  AddWire("wire", {6, 0, 0});
  sender.additionalActivableOutputs = {&open, &wired};
  SetupBoard();
  sender.ActivateOutputs(false);
  EXPECT_TRUE(open.IsActive());
  EXPECT_THAT(open.activityChanges, ElementsAre("100"));
  EXPECT_FALSE(wired.IsActive());
  EXPECT_THAT(wired.activityChanges, IsEmpty());
}

// The target is listed twice and is notified twice, but inputs are counted by source. The second
// entry, 111, differs from the first because the tile was already active.
TEST_F(TileActivityTest, TheSameSourceTwiceIsOneInputAndTheHookHearsBoth) {
  ProbeTile& sender = AddTile("sender", {10, 0, 10});
  ProbeTile& target = AddTile("target", {0, 0, 0});
  sender.additionalActivableOutputs = {&target, &target};
  SetupBoard();
  sender.ActivateOutputs(true);
  EXPECT_EQ(target.GetActiveInputsCount(), 1);
  EXPECT_THAT(target.activityChanges, ElementsAre("110", "111"));
}

TEST_F(TileActivityTest, PermanenceOutlivesTheActivation) {
  ProbeTile& sender = AddTile("sender", {10, 0, 10});
  ProbeTile& target = AddTile("target", {0, 0, 0});
  sender.additionalActivableOutputs = {&target};
  SetupBoard();
  sender.ActivateOutputs(true);
  sender.DeactivateOutputs();
  EXPECT_FALSE(target.IsActive());
  EXPECT_TRUE(target.IsPermanentlyActive());
  // In 011 the tile is inactive now, still permanently active, and was active before: the
  // permanent mark is kept apart from the current state.
  EXPECT_THAT(target.activityChanges, ElementsAre("110", "011"));
}

TEST_F(TileActivityTest, OutputsSwitchOnceAndDeactivatingInactiveOutputsDoesNothing) {
  ProbeTile& sender = AddTile("sender", {10, 0, 10});
  ProbeTile& target = AddTile("target", {0, 0, 0});
  sender.additionalActivableOutputs = {&target};
  SetupBoard();
  // Comes before any activation, so it must leave no entry. The repeated activation after it must
  // not add a second one either.
  sender.DeactivateOutputs();
  sender.ActivateOutputs(false);
  sender.ActivateOutputs(false);
  EXPECT_THAT(target.activityChanges, ElementsAre("100"));
}

TEST_F(TileActivityTest, ActivityNeverBouncesBackToTheTilePoweringIt) {
  ProbeTile& button = AddTile("button", {0, 0, 0});
  button.supported = SupportedActivity::Any;
  ProbeTile& w1 = AddWire("w1", {1, 0, 0});
  ProbeTile& w2 = AddWire("w2", {2, 0, 0});
  SetupBoard();
  // Guards the premise: unless w1 really has the button as an output, the checks for bouncing
  // would pass without testing anything.
  ASSERT_THAT(NamesOf(w1.GetActivableOutputs()), UnorderedElementsAre("button", "w2"));
  button.ActivateOutputs(false);
  EXPECT_TRUE(w1.IsActive());
  EXPECT_TRUE(w2.IsActive());
  EXPECT_EQ(w1.GetActiveInputsCount(), 1);  // w2 skipped w1, its own active input
  EXPECT_FALSE(button.IsActive());
  // If w2 had become an input of w1, the two wires would keep each other active after the button
  // lets go.
  button.DeactivateOutputs();
  EXPECT_FALSE(w1.IsActive());
  EXPECT_FALSE(w2.IsActive());
}

TEST_F(TileActivityTest, LevelObserversHearInRegistrationOrderOncePerRegistration) {
  ProbeTile& elevator = AddTile("elevator", {0, 0, 0});
  ProbeTile& a = AddTile("a", {1, 0, 0});
  ProbeTile& b = AddTile("b", {2, 0, 0});
  // Registered before a although created after it, so the expected log can only come from
  // registration order.
  b.ObserveTileLevel(&elevator);
  a.ObserveTileLevel(&elevator);
  a.ObserveTileLevel(&elevator);
  // A null tile is accepted and adds no registration, so three entries are expected from four
  // calls.
  a.ObserveTileLevel(nullptr);
  elevator.TileLevelHasChanged();
  EXPECT_THAT(log,
              ElementsAre("b.levelChanged:elevator", "a.levelChanged:elevator", "a.levelChanged:elevator"));
}

}  // namespace
}  // namespace game::board::testing
