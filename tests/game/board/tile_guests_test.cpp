// Guests on tiles: Zimbor's presence states, the tool flow and its overlaps, presence queries, blocking
// and its observers, tool stacks, the possession simulation, hand-overs and group moves.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/board/board_fixture.h"

namespace game::board::testing {
namespace {

using player::Zimbor;
using ::testing::ElementsAre;
using ZimborState = Tile::ZimborState;
using ToolState = Tile::ToolState;
using GuestType = Tile::GuestType;

// Drives tiles through the calls that announce and complete the coming and going of guests, then
// checks the state they end in, the hooks they log, whether they are blocked and which tools they
// list. An arrival or departure is a pair of calls, "will" first and completion second, and
// overlapping pairs are where the states get interesting. Hand-overs and group moves build on the
// same idea: a prepare call sets both tiles or the guests up, and a later call finishes the job.
// The tests read the shared `log` for hook order, so many clear it after building the board to
// drop what the set-up wrote.
class TileGuestsTest : public BoardFixture {
 protected:
  // Cells lie three apart on x (0, 3, 6, ...), so tiles placed this way are never adjacent. The
  // result depends on how many tiles exist already: ask again after each AddTile, or two tiles
  // share a cell.
  glm::vec3 NextFreeCell() { return {static_cast<float>(3 * tiles.size()), 0, 0}; }

  // Zimbor on `standing`, its tool taken from the top of `toolTile`'s stack.
  Zimbor& ZimborWithToolOn(Tile& standing, Tile& toolTile) {
    // Zimbor is placed while the tool still counts towards its tile's height. When both arguments
    // are the same tile, this puts Zimbor above the tool, which is how a test gets
    // ToolDirection::Below.
    Zimbor& zimbor = AddZimbor(standing);
    // Possession is recorded on both sides. The tile gives up its top tool here, and GrabTool then
    // tells Zimbor which tool it holds and which tile lies below it; later checks compare
    // GetZimborTool on the tile with GetTool and GetTileBelowTool on Zimbor.
    Tool* tool = toolTile.GiveTopToolToZimbor();
    zimbor.GrabTool(*tool, toolTile);
    return zimbor;
  }
};

// Each row plays its calls on a new tile and compares the final state, the exact hook log and the
// blocked flag. Rows two and three share a prefix, so the state before and after the last call can
// be seen separately.
TEST_F(TileGuestsTest, ZimborPresenceFollowsItsStateTable) {
  enum class Op { WillEnter, AlmostEntered, Entered, WillLeave, LeftUnblocking, LeftKeepingBlocked };
  const struct {
    const char* what;
    std::vector<Op> ops;
    ZimborState state;
    // The expected log in full and in order. AlmostEntered adds no entry, and neither does an
    // Entered that comes after WillLeave, so a row can have fewer hooks than calls.
    std::vector<std::string> hooks;
    // Blocking starts with WillEnter, not with the arrival, and outlasts WillLeave. It ends with
    // ZimborLeft(true); after ZimborLeft(false) the state is NotPresent but the tile stays
    // blocked.
    bool blocked;
  } cases[] = {
      {"a roll onto the tile",
       {Op::WillEnter, Op::AlmostEntered, Op::Entered},
       ZimborState::Present,
       {"t.zimborWillEnter", "t.zimborEntered"},
       true},
      {"sent on while the roll ends: the late arrival is swallowed",
       {Op::WillEnter, Op::AlmostEntered, Op::WillLeave, Op::Entered},
       ZimborState::LeavingBeforeEnter,
       {"t.zimborWillEnter", "t.zimborWillLeave"},
       true},
      {"then gone",
       {Op::WillEnter, Op::AlmostEntered, Op::WillLeave, Op::Entered, Op::LeftUnblocking},
       ZimborState::NotPresent,
       {"t.zimborWillEnter", "t.zimborWillLeave", "t.zimborLeft"},
       false},
      {"leaving while still entering",
       {Op::WillEnter, Op::WillLeave},
       ZimborState::Leaving,
       {"t.zimborWillEnter", "t.zimborWillLeave"},
       true},
      {"a roll off without unblocking",
       {Op::WillEnter, Op::Entered, Op::WillLeave, Op::LeftKeepingBlocked},
       ZimborState::NotPresent,
       {"t.zimborWillEnter", "t.zimborEntered", "t.zimborWillLeave", "t.zimborLeft"},
       true},
      {"a roll off",
       {Op::WillEnter, Op::Entered, Op::WillLeave, Op::LeftUnblocking},
       ZimborState::NotPresent,
       {"t.zimborWillEnter", "t.zimborEntered", "t.zimborWillLeave", "t.zimborLeft"},
       false},
  };
  for (const auto& c : cases) {
    // A new tile per row keeps state from leaking between rows. They can share the name "t"
    // because the log is cleared before the row's calls.
    ProbeTile& tile = AddTile("t", NextFreeCell());
    log.clear();
    for (Op op : c.ops) {
      switch (op) {
        case Op::WillEnter:
          tile.ZimborWillEnter();
          break;
        case Op::AlmostEntered:
          tile.ZimborAlmostEntered();
          break;
        case Op::Entered:
          tile.ZimborEntered();
          break;
        case Op::WillLeave:
          tile.ZimborWillLeave();
          break;
        case Op::LeftUnblocking:
          tile.ZimborLeft(true);
          break;
        case Op::LeftKeepingBlocked:
          tile.ZimborLeft(false);
          break;
      }
    }
    EXPECT_EQ(tile.GetZimborState(), c.state) << c.what;
    EXPECT_EQ(log, c.hooks) << c.what;
    EXPECT_EQ(tile.IsTileBlocked(), c.blocked) << c.what;
  }
}

// Asks the same five questions in situations where a guest is listed, announced or on its way out,
// since the answers differ from a plain look at the tool list.
TEST_F(TileGuestsTest, PresenceQueriesSeeToolsOnTheirWayInAndOut) {
  enum class Situation {
    OnlyToolLeaving,
    OneOfTwoLeaving,
    ToolArrivingListed,
    ZimborToolOnly,
    ZimborLeaving
  };
  const struct {
    Situation situation;
    bool toolPresent;
    // Not the negation of toolPresent. With the sole tool leaving both are false, and with a tool
    // listed while an arrival is announced both are true.
    bool toolNotPresent;
    // Looks ahead to the end of the current moves: one of two tools leaving still gives true,
    // while a lone tool or Zimbor leaving gives false.
    bool willAnyGuestBePresent;
    bool enteringOrLeaving;
    // A sole tool that is leaving no longer counts as the bottom guest, even though ToolLeft has
    // not been called yet. Zimbor's own tool does count, as Tool.
    GuestType bottom;
  } cases[] = {
      {Situation::OnlyToolLeaving, false, false, false, true, GuestType::None},
      {Situation::OneOfTwoLeaving, true, false, true, true, GuestType::Tool},
      {Situation::ToolArrivingListed, true, true, true, true, GuestType::Tool},
      {Situation::ZimborToolOnly, true, false, true, false, GuestType::Tool},
      {Situation::ZimborLeaving, false, true, false, true, GuestType::None},
  };
  for (const auto& c : cases) {
    ProbeTile& tile = AddTile("t", NextFreeCell());
    switch (c.situation) {
      case Situation::OnlyToolLeaving:
        StackTools(tile, 1);
        tile.ToolWillLeave();
        break;
      case Situation::OneOfTwoLeaving:
        StackTools(tile, 2);
        tile.ToolWillLeave();
        break;
      case Situation::ToolArrivingListed:
        // The arrival is announced before the tool is attached, so the tile is still in its
        // entering state while the tool is already in place. That is what makes toolPresent and
        // toolNotPresent true together.
        tile.ToolWillEnter();
        StackTools(tile, 1);
        break;
      case Situation::ZimborToolOnly:
        // Zimbor's tool is put down without a ToolWillEnter, so the tile sees a present tool but
        // no transition, and enteringOrLeaving is false.
        tile.ZimborToolEntered(AddTool(tile.GetZimborPosition()));
        break;
      case Situation::ZimborLeaving:
        tile.ZimborWillEnter();
        tile.ZimborEntered();
        tile.ZimborWillLeave();
        break;
    }
    // The enumerators stand in the order of the table's rows, so this number in a failure message
    // is also the row index. Keep the two in step when adding a case.
    const int row = static_cast<int>(c.situation);
    EXPECT_EQ(tile.IsToolPresent(), c.toolPresent) << row;
    EXPECT_EQ(tile.IsToolNotPresent(), c.toolNotPresent) << row;
    EXPECT_EQ(tile.WillAnyGuestBePresent(), c.willAnyGuestBePresent) << row;
    EXPECT_EQ(tile.IsGuestEnteringOrLeaving(), c.enteringOrLeaving) << row;
    EXPECT_EQ(tile.GetBottomGuestType(), c.bottom) << row;
  }
}

// Walks through both ways in which a departure and an arrival can overlap, checking that each
// completion clears just its own half of the combined state.
TEST_F(TileGuestsTest, AnArrivalOverlappingADepartureKeepsTheTileBlockedUntilBothEnd) {
  ProbeTile& tile = AddTile("t", {0, 0, 0});
  std::vector<Tool*> stack = StackTools(tile, 1);
  // Starting the level enters the stacked tool, which leaves the tile Idle and blocked before the
  // overlap begins.
  tile.LevelStart();
  Tool& arriving = AddTool({1, 1, 0});

  tile.ToolWillLeave();
  EXPECT_EQ(tile.GetToolState(), ToolState::Leaving);
  tile.ToolWillEnter();
  EXPECT_EQ(tile.GetToolState(), ToolState::EnteringAndLeaving);
  // The caller asks for unblocking, but the announced arrival still holds the tile. The state
  // therefore drops to Entering and the block stays until a later departure ends with nothing else
  // there.
  tile.ToolLeft(true);
  EXPECT_EQ(tile.GetToolState(), ToolState::Entering);
  EXPECT_TRUE(tile.IsTileBlocked());
  tile.ToolEntered(arriving);
  EXPECT_EQ(tile.GetToolState(), ToolState::Idle);
  EXPECT_THAT(tile.GetOwnedTools(), ElementsAre(&arriving));

  // The other order: the arrival completes first and the departure is still under way.
  tile.ToolWillEnter();
  tile.ToolWillLeave();
  // The first tool comes back on top of `arriving`, giving the list {arriving, stack[0]}. ToolLeft
  // then removes the right end, so the tool that has just arrived is the one that goes and
  // `arriving` remains.
  tile.ToolEntered(*stack[0]);
  EXPECT_EQ(tile.GetToolState(), ToolState::Leaving);
  tile.ToolLeft(true);
  EXPECT_EQ(tile.GetToolState(), ToolState::Idle);
  EXPECT_THAT(tile.GetOwnedTools(), ElementsAre(&arriving));
}

// Blocking is reported when the tile goes from free to blocked and back, not per guest. Two guests
// overlap here, so there is one round of "blocked" and one of "unblocked".
TEST_F(TileGuestsTest, ObserversHearTheFirstBlockAndTheLastUnblockOncePerRegistration) {
  ProbeTile& watched = AddTile("w", {0, 0, 0});
  ProbeTile& first = AddTile("a", {1, 0, 0});
  ProbeTile& second = AddTile("b", {2, 0, 0});
  first.ObserveTileBlockState(&watched);
  second.ObserveTileBlockState(&watched);
  // A repeated registration is kept, so `first` hears each change twice, in registration order: a,
  // b, a. Passing nullptr on the next line adds nothing and leaves the earlier registration of
  // `second` in force.
  first.ObserveTileBlockState(&watched);
  second.ObserveTileBlockState(nullptr);
  Tool& tool = AddTool({0, 1, 0});

  watched.ZimborWillEnter();
  watched.ToolWillEnter();  // a second guest: already blocked
  // The observers hear of the block before the watched tile's own zimborWillEnter hook runs. At
  // the other end they hear of the unblocking before its toolLeft hook.
  EXPECT_THAT(
      log, ElementsAre("a.blocked:w", "b.blocked:w", "a.blocked:w", "w.zimborWillEnter", "w.toolWillEnter"));
  log.clear();
  watched.ToolEntered(tool);
  watched.ZimborEntered();
  watched.ZimborWillLeave();
  watched.ZimborLeft(true);  // the tool is still there
  EXPECT_TRUE(watched.IsTileBlocked());
  watched.ToolWillLeave();
  watched.ToolLeft(true);
  EXPECT_FALSE(watched.IsTileBlocked());
  EXPECT_THAT(
      log, ElementsAre("w.toolEntered", "w.zimborEntered", "w.zimborWillLeave", "w.zimborLeft",
                       "w.toolWillLeave", "a.unblocked:w", "b.unblocked:w", "a.unblocked:w", "w.toolLeft"));
}

// Tools attached out of order must come out listed from bottom to top, and the stack has to raise
// both the tile's effective level and the place where Zimbor stands.
TEST_F(TileGuestsTest, InitialToolsAreSortedIntoAStackAndLiftZimbor) {
  ProbeTile& start = AddTile("start", {0, 0, 0});
  std::vector<Tool*> stack = StackTools(start, 3);  // attached top first
  EXPECT_THAT(start.GetOwnedTools(), ElementsAre(stack[0], stack[1], stack[2]));
  EXPECT_EQ(start.GetEffectiveTileLevel(), 3);
  Zimbor& zimbor = AddZimbor(start);
  // The tile is at level 0 and the three tools raise it to 3; Zimbor stands one unit above that,
  // at y = 4.
  EXPECT_EQ(zimbor.GetTransform().GetPosition(), glm::vec3(0, 4, 0));
  EXPECT_EQ(zimbor.GetTileLevel(), 4);
  EXPECT_EQ(zimbor.GetCurrentTile(), &start);
  EXPECT_EQ(start.GetZimborState(), ZimborState::Present);
  EXPECT_TRUE(start.IsTileBlocked());
}

// The left end of the list is the bottom of the stack and the right end its top. Traced for
// `stacked`: {own0, own1, x, y}, then {own0, own1, x} after ToolLeft, {own1, x} after
// ReleaseBottomTool, and empty after ToolsLeft.
TEST_F(TileGuestsTest, ToolListsGrowAndShrinkAtTheRightEnd) {
  ProbeTile& empty = AddTile("empty", {0, 0, 0});
  ProbeTile& stacked = AddTile("stacked", {3, 0, 0});
  std::vector<Tool*> own = StackTools(stacked, 2);
  Tool& x = AddTool({6, 1, 0});
  Tool& y = AddTool({6, 2, 0});

  empty.ToolWillEnter();
  empty.ToolsEntered({&x, &y});
  EXPECT_THAT(empty.GetOwnedTools(), ElementsAre(&x, &y));
  stacked.ToolWillEnter();
  // The same two tools are entered here with no departure from `empty`, because from now on the
  // test looks at the list of `stacked` alone.
  stacked.ToolsEntered({&x, &y});
  EXPECT_THAT(stacked.GetOwnedTools(), ElementsAre(own[0], own[1], &x, &y));
  // Tools that arrive together count as one arrival: one ToolWillEnter, one ToolsEntered and a
  // single toolEntered hook for the pair.
  EXPECT_EQ(std::count(log.begin(), log.end(), "stacked.toolEntered"), 1);

  stacked.ToolWillLeave();
  stacked.ToolLeft(true);
  EXPECT_THAT(stacked.GetOwnedTools(), ElementsAre(own[0], own[1], &x));
  stacked.ToolWillLeave();
  // This takes the opposite end from ToolLeft and hands back the tool removed. Like the other
  // departures it follows its own ToolWillLeave.
  EXPECT_EQ(stacked.ReleaseBottomTool(true), own[0]);
  EXPECT_THAT(stacked.GetOwnedTools(), ElementsAre(own[1], &x));
  stacked.ToolWillLeave();
  // ToolsLeft empties the list and returns what was in it, still from bottom to top. With no guest
  // left, the request to unblock takes effect.
  EXPECT_THAT(stacked.ToolsLeft(true), ElementsAre(own[1], &x));
  EXPECT_TRUE(stacked.GetOwnedTools().empty());
  EXPECT_FALSE(stacked.IsTileBlocked());
}

// A tool that lands on Zimbor's tool ends the possession: the carried tool becomes an ordinary
// owned tool at the bottom of the stack, and both the tile and Zimbor forget the link.
TEST_F(TileGuestsTest, AToolArrivingWhereZimborsToolRestsStacksOnTopOfIt) {
  ProbeTile& standing = AddTile("standing", {0, 0, 0});
  ProbeTile& under = AddTile("under", {1, 0, 0});
  StackTools(under, 1);
  SetupBoard();
  Zimbor& zimbor = ZimborWithToolOn(standing, under);
  Tool* carried = zimbor.GetTool();
  ASSERT_EQ(zimbor.GetToolDirection(), ToolDirection::Right);
  ASSERT_TRUE(under.IsBottomToolPossessedByZimbor());
  EXPECT_EQ(under.GetBottomTool(), carried);
  // The carried tool's toggler gets time to reach its second state. Without this the final check
  // for the first state could pass with no change having happened.
  loop.RunFrames(30);
  ASSERT_TRUE(carried->GetActivityToggler()->IsSecondActive());  // lit while carried

  // Zimbor's tool rests at y = 1 on this tile, so the newcomer is placed one unit higher, at y =
  // 2.
  Tool& arriving = AddTool({1, 2, 0});
  under.ToolWillEnter();
  under.ToolEntered(arriving);
  EXPECT_THAT(under.GetOwnedTools(), ElementsAre(carried, &arriving));
  EXPECT_EQ(under.GetZimborTool(), nullptr);
  EXPECT_FALSE(zimbor.HasTool());
  EXPECT_EQ(zimbor.GetTileBelowTool(), nullptr);
  EXPECT_TRUE(carried->GetActivityToggler()->IsFirstActive());  // let go: the glow goes off
}

// A tool held by Zimbor normally does not raise the tile it rests on. The simulation makes the
// tile answer as if the tool were let go there, and it stays in force until it is disabled.
TEST_F(TileGuestsTest, ThePossessionSimulationCountsZimborsToolAsStacked) {
  ProbeTile& standing = AddTile("standing", {0, 0, 0});
  ProbeTile& under = AddTile("under", {1, 0, 0});
  under.fenceDirections.right = true;
  StackTools(under, 1);
  SetupBoard();
  ZimborWithToolOn(standing, under);

  EXPECT_TRUE(under.HasFenceInDirection(TileDirection::Right, 0));
  EXPECT_EQ(under.GetEffectiveTileLevel(), 0);
  // The count of present tools includes Zimbor's tool even without the simulation, while the
  // effective level beside it does not.
  EXPECT_EQ(under.GetPresentToolsCount(), 1);
  under.EnableZimborToolPossessionSimulation();
  EXPECT_FALSE(under.HasFenceInDirection(TileDirection::Right, 0));
  // With the tool simulated as stacked, the surface rises from level 0 to 1 and clears the fence.
  // Ignoring one tool brings it back to 0, so the fence counts again.
  EXPECT_TRUE(under.HasFenceInDirection(TileDirection::Right, 1));
  EXPECT_EQ(under.GetEffectiveTileLevel(), 1);
  EXPECT_EQ(under.GetZimborPosition(), glm::vec3(1, 2, 0));
  EXPECT_TRUE(under.IsOwnedToolPresent());
  under.DisableZimborToolPossessionSimulation();
  EXPECT_EQ(under.GetEffectiveTileLevel(), 0);
  EXPECT_FALSE(under.IsOwnedToolPresent());
}

// A pure query: nothing moves in this test. Source and destination lie three cells apart, so the
// rows that pass also show that the tiles need not be adjacent.
TEST_F(TileGuestsTest, CanPassGuestsToTileAsksTheDestinationForWhatTravels) {
  enum class Source { Nothing, OwnedTool, Zimbor, ZimborOnItsTool, ZimborToolOnly };
  enum class Destination { Plain, EmptyTile, WithZimbor, NotWalkable, ToolArriving };
  const struct {
    Source source;
    Destination destination;
    // Leaves a Zimbor on the destination out of account. The same owned tool is refused with the
    // flag off and accepted with it on.
    bool ignoreZimbor;
    // Decides whether Zimbor's tool may travel when Zimbor itself is not on the source. When
    // Zimbor stands on the source too, the tool passes with the flag off.
    bool countZimborTool;
    bool canPass;
  } cases[] = {
      {Source::Nothing, Destination::Plain, false, false, false},
      {Source::OwnedTool, Destination::Plain, false, false, true},
      {Source::OwnedTool, Destination::EmptyTile, false, false, false},
      {Source::OwnedTool, Destination::WithZimbor, false, false, false},
      {Source::OwnedTool, Destination::WithZimbor, true, false, true},
      {Source::OwnedTool, Destination::ToolArriving, false, false, false},
      {Source::Zimbor, Destination::Plain, false, false, true},
      {Source::Zimbor, Destination::EmptyTile, false, false, false},
      {Source::Zimbor, Destination::NotWalkable, false, false, false},
      {Source::ZimborOnItsTool, Destination::Plain, false, false, true},
      {Source::ZimborToolOnly, Destination::Plain, false, false, false},
      {Source::ZimborToolOnly, Destination::Plain, false, true, true},
      {Source::ZimborToolOnly, Destination::WithZimbor, false, true, false},
  };
  for (const auto& c : cases) {
    ProbeTile& source = AddTile("source", NextFreeCell());
    // The cell is asked for again after the source has been added; one shared result would put
    // both tiles in the same place.
    ProbeTile& destination = AddTile("destination", NextFreeCell());
    if (c.source == Source::OwnedTool) StackTools(source, 1);
    if (c.source == Source::Zimbor || c.source == Source::ZimborOnItsTool) {
      source.ZimborWillEnter();
      source.ZimborEntered();
    }
    if (c.source == Source::ZimborOnItsTool || c.source == Source::ZimborToolOnly) {
      source.ZimborToolEntered(AddTool(source.GetZimborPosition()));
    }
    switch (c.destination) {
      case Destination::Plain:
        break;
      case Destination::EmptyTile:
        destination.isEmptyTile = true;
        break;
      case Destination::WithZimbor:
        destination.ZimborWillEnter();
        destination.ZimborEntered();
        break;
      case Destination::NotWalkable:
        destination.walkable = false;
        break;
      case Destination::ToolArriving:
        // The tool is announced but never entered, so the destination refuses because of the
        // pending arrival alone.
        destination.ToolWillEnter();
        break;
    }
    EXPECT_EQ(source.CanPassGuestsToTile(&destination, c.ignoreZimbor, c.countZimborTool), c.canPass)
        << "source " << static_cast<int>(c.source) << ", destination " << static_cast<int>(c.destination);
  }
}

TEST_F(TileGuestsTest, AHandOverTellsBothTilesInOrderAndMovesTheGuests) {
  // A mechanism on the destination that sends Zimbor on while the tools arrive swallows its arrival.
  for (const bool sendsZimborOn : {false, true}) {
    ProbeTile& from = AddTile("from", {0, 0, 0});
    ProbeTile& to = AddTile("to", {1, 0, 0});
    std::vector<Tool*> carried = StackTools(from, 1);
    std::vector<Tool*> resting = StackTools(to, 1);
    if (sendsZimborOn) {
      // Runs while the tools arrive, when the hand-over has Zimbor at AlmostPresent. Sending it on
      // at that point leads to LeavingBeforeEnter, so the later arrival logs no zimborEntered.
      to.onToolEntered = [](ProbeTile& tile) {
        if (tile.GetZimborState() == ZimborState::AlmostPresent) tile.ZimborWillLeave();
      };
    }
    Zimbor& zimbor = AddZimbor(from);
    log.clear();

    ASSERT_TRUE(from.CanPassGuestsToTile(&to, false, false));
    // Preparing announces to the destination first and the source second, with Zimbor before the
    // tools on each. Neither tile has completed anything yet: one is Entering, the other Leaving.
    from.PrepareGuestsPassToTile(&to, false);
    EXPECT_THAT(log, ElementsAre("to.zimborWillEnter", "to.toolWillEnter", "from.zimborWillLeave",
                                 "from.toolWillLeave"));
    EXPECT_EQ(to.GetZimborState(), ZimborState::Entering);
    EXPECT_EQ(from.GetZimborState(), ZimborState::Leaving);
    log.clear();
    // Finishing turns the order round: the source completes its departures before the destination
    // completes its arrivals. The tools arrive before Zimbor, which gives the hook above its
    // chance to step in.
    from.FinishGuestsPassToTile(&to);
    std::vector<std::string> expected{"from.zimborLeft", "from.toolLeft", "to.toolEntered"};
    if (sendsZimborOn) {
      expected.push_back("to.zimborWillLeave");
    } else {
      expected.push_back("to.zimborEntered");
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(to.GetZimborState(), sendsZimborOn ? ZimborState::LeavingBeforeEnter : ZimborState::Present);
    EXPECT_EQ(zimbor.GetCurrentTile(), &to);
    // The carried tool lands on top of the one already resting there, so it comes second in the
    // list.
    EXPECT_THAT(to.GetOwnedTools(), ElementsAre(resting[0], carried[0]));
    EXPECT_TRUE(from.GetOwnedTools().empty());
    EXPECT_EQ(from.GetZimborState(), ZimborState::NotPresent);
    EXPECT_FALSE(from.IsTileBlocked());

    // Clear the board for the next round.
    scene.Destroy(from.GetObject());
    scene.Destroy(to.GetObject());
    scene.Destroy(zimbor.GetObject());
    for (Tool* tool : {carried[0], resting[0]}) scene.Destroy(tool->GetObject());
    loop.Tick(1.0f / 60.0f);
    // The next round puts its tiles on the same two cells, so the old objects have to go first.
    // Clearing the vector then drops the pointers to them.
    tiles.clear();
  }
}

TEST_F(TileGuestsTest, ZimborStandingOnItsToolTravelsWithIt) {
  ProbeTile& from = AddTile("from", {0, 0, 0});
  ProbeTile& to = AddTile("to", {1, 0, 0});
  StackTools(from, 1);
  SetupBoard();
  Zimbor& zimbor = ZimborWithToolOn(from, from);
  ASSERT_EQ(zimbor.GetToolDirection(), ToolDirection::Below);
  log.clear();
  // The flag for a lone carried tool is off, yet the tool goes along because Zimbor stands on the
  // same tile and travels too.
  from.PrepareGuestsPassToTile(&to, false);
  from.FinishGuestsPassToTile(&to);
  EXPECT_THAT(
      log, ElementsAre("to.zimborWillEnter", "to.toolWillEnter", "from.zimborWillLeave", "from.toolWillLeave",
                       "from.zimborLeft", "from.toolLeft", "to.toolEntered", "to.zimborEntered"));
  // The tool arrives still in Zimbor's possession, and the link from Zimbor to the tile below its
  // tool moves to the destination.
  EXPECT_EQ(to.GetZimborTool(), zimbor.GetTool());
  EXPECT_EQ(from.GetZimborTool(), nullptr);
  EXPECT_EQ(zimbor.GetTileBelowTool(), &to);
  EXPECT_EQ(zimbor.GetCurrentTile(), &to);
  EXPECT_FALSE(from.IsTileBlocked());
}

TEST_F(TileGuestsTest, ACarriedToolPassesWithoutZimborOnlyWhenAllowed) {
  for (const bool allowed : {false, true}) {
    ProbeTile& standing = AddTile("standing", {0, 0, 0});
    ProbeTile& under = AddTile("under", {1, 0, 0});
    ProbeTile& next = AddTile("next", {2, 0, 0});
    StackTools(under, 1);
    SetupBoard();
    Zimbor& zimbor = ZimborWithToolOn(standing, under);
    log.clear();
    // Zimbor stands on another tile, so the flag alone decides. When it is off, preparing
    // announces nothing and the finish call that follows has nothing to do either.
    under.PrepareGuestsPassToTile(&next, allowed);
    under.FinishGuestsPassToTile(&next);
    if (allowed) {
      EXPECT_THAT(log, ElementsAre("next.toolWillEnter", "under.toolWillLeave", "under.toolLeft",
                                   "next.toolEntered"));
      EXPECT_EQ(next.GetZimborTool(), zimbor.GetTool());
      EXPECT_EQ(zimbor.GetTileBelowTool(), &next);
      EXPECT_FALSE(under.IsTileBlocked());
    } else {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(under.GetZimborTool(), zimbor.GetTool());
      EXPECT_EQ(zimbor.GetTileBelowTool(), &under);
    }
    EXPECT_EQ(zimbor.GetCurrentTile(), &standing);
    for (Tile* tile : tiles) scene.Destroy(tile->GetObject());
    // The tool is reached through Zimbor, so it has to be destroyed before Zimbor is.
    scene.Destroy(zimbor.GetTool()->GetObject());
    scene.Destroy(zimbor.GetObject());
    loop.Tick(1.0f / 60.0f);
    tiles.clear();
  }
}

TEST_F(TileGuestsTest, ACarriedToolHandedToNothingHangsFreeAndFreesItsTile) {
  ProbeTile& standing = AddTile("standing", {0, 0, 0});
  ProbeTile& under = AddTile("under", {1, 0, 0});
  StackTools(under, 1);
  SetupBoard();
  Zimbor& zimbor = ZimborWithToolOn(standing, under);
  log.clear();
  // With no destination, just the source is told. The flag has to be on because Zimbor is not
  // standing on this tile.
  under.PrepareGuestsPassToTile(nullptr, true);
  under.FinishGuestsPassToTile(nullptr);
  EXPECT_THAT(log, ElementsAre("under.toolWillLeave", "under.toolLeft"));
  EXPECT_TRUE(zimbor.HasTool());
  EXPECT_EQ(zimbor.GetTileBelowTool(), nullptr);
  EXPECT_EQ(under.GetZimborTool(), nullptr);
  EXPECT_FALSE(under.IsTileBlocked());
  // Zimbor still holds the tool, but with no tile below it there is nowhere to put it down.
  EXPECT_FALSE(zimbor.CanLeaveTool());
}

TEST_F(TileGuestsTest, AGroupMoveCarriesTheOwnedToolsAndZimborByTheOffset) {
  const glm::vec3 offset{1, 0, 0};
  const struct {
    // Says which end of the move the guests are at when it is prepared. If true, they travel from
    // where they are by the offset: x = 0, 0.5, 1. If false, progress 0 shows them displaced at x
    // = 1 and progress 1 brings them back to 0.
    bool currentPositionInSource;
    float progress;
    glm::vec3 toolAt;
  } cases[] = {
      {true, 0.0f, {0, 1, 0}},  {true, 0.5f, {0.5f, 1, 0}},
      {true, 1.0f, {1, 1, 0}},  {false, 0.0f, {1, 1, 0}},  // shown displaced, coming back
      {false, 1.0f, {0, 1, 0}},
  };
  ProbeTile& carrier = AddTile("carrier", {0, 0, 0});
  Tool* tool = StackTools(carrier, 1)[0];
  ProbeTile& elsewhere = AddTile("elsewhere", {5, 0, 0});
  Tool* other = StackTools(elsewhere, 1)[0];
  Zimbor& zimbor = AddZimbor(carrier);
  for (const auto& c : cases) {
    // The previous row left the guests displaced, and PrepareGuestsMove works from where they are
    // now, so both are put back before it is called.
    tool->GetTransform().SetPosition({0, 1, 0});
    zimbor.SetPosition({0, 2, 0});
    carrier.PrepareGuestsMove(offset, c.currentPositionInSource);
    carrier.UpdateGuestsMove(c.progress);
    EXPECT_EQ(tool->GetTransform().GetPosition(), c.toolAt) << c.currentPositionInSource << " " << c.progress;
    EXPECT_EQ(zimbor.GetPosition(), c.toolAt + glm::vec3(0, 1, 0));
  }
  // A tile without Zimbor moves only its own guests.
  elsewhere.PrepareGuestsMove(offset, true);
  elsewhere.UpdateGuestsMove(1.0f);
  EXPECT_EQ(other->GetTransform().GetPosition(), glm::vec3(6, 1, 0));
  // The last row above ended with Zimbor back at its start, and a move of another tile must leave
  // it there.
  EXPECT_EQ(zimbor.GetPosition(), glm::vec3(0, 2, 0));
}

// Finishing must not depend on the last progress shown: neither 0.37 nor 0.5 may survive in the
// final positions.
TEST_F(TileGuestsTest, FinishingAGroupMovePlacesTheGuestsAtEitherEndSnappedWhenAsked) {
  ProbeTile& carrier = AddTile("carrier", {0, 0, 0});
  Tool* tool = StackTools(carrier, 1)[0];
  Zimbor& zimbor = AddZimbor(carrier);
  carrier.PrepareGuestsMove({0, 0, 1}, true);
  carrier.UpdateGuestsMove(0.37f);
  // Moves the tool slightly off the lattice, so exact equality below holds only if finishing
  // removes the error.
  tool->GetTransform().SetPosition({0.02f, 1, 1.01f});  // drift
  carrier.FinishGuestsMove(true, true);
  EXPECT_EQ(tool->GetTransform().GetPosition(), glm::vec3(0, 1, 1));
  EXPECT_EQ(zimbor.GetPosition(), glm::vec3(0, 2, 1));
  carrier.PrepareGuestsMove({0, 0, 1}, true);
  carrier.UpdateGuestsMove(0.5f);
  // The second move started at z = 1 and was shown half way, at 1.5. Finished with both flags off,
  // it puts the guests back at z = 1 and not at the far end, z = 2.
  carrier.FinishGuestsMove(false, false);
  EXPECT_EQ(tool->GetTransform().GetPosition(), glm::vec3(0, 1, 1));
  EXPECT_EQ(zimbor.GetPosition(), glm::vec3(0, 2, 1));
}

}  // namespace
}  // namespace game::board::testing
