// The board's directions: vectors, classification thresholds, turns, how a carried tool's place turns
// with a roll, and sides seen through a rotated tile.
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "game/board/tile_direction.h"
#include "game/board/tool_direction.h"

namespace {

using game::board::TileDirection;
using game::board::TileDirectionUtils;
using game::board::ToolDirection;
using game::board::ToolDirectionMethods;

// Checks the two direction enums as plain value functions: to and from vectors, between the enums,
// through quarter turns, through a tile's rotation and through a roll of the cube. Most tests walk
// a table of cases, and the tests share no mutable state, only the constant arrays and the Turn
// helper. The checks build on one another: the rolling-cube test computes its expected answers
// with GetDirectionVector and FromVectorDirection, so a fault in those shows up there as well.
// Left doubles as the answer for unclassifiable input, so an expected Left can mean either the
// side or the fallback.
const TileDirection TILE_OUT_OF_RANGE[] = {static_cast<TileDirection>(7), static_cast<TileDirection>(-1),
                                           static_cast<TileDirection>(4)};
// The valid tool values run from 0 to 5, so 6 is the first one past the end and -1 the last one
// before the start.
const ToolDirection TOOL_OUT_OF_RANGE[] = {static_cast<ToolDirection>(6), static_cast<ToolDirection>(-1),
                                           static_cast<ToolDirection>(99)};
// The six faces of a cube. Combined with the four moves they give the 24 pairs of the rolling-cube
// test.
const ToolDirection ALL_TOOL_DIRECTIONS[] = {ToolDirection::Left,  ToolDirection::Top,
                                             ToolDirection::Right, ToolDirection::Bottom,
                                             ToolDirection::Above, ToolDirection::Below};

// The axis may have any length except zero: angleAxis needs a unit axis, and normalizing a zero
// vector divides by zero.
glm::quat Turn(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// Pins the numeric values, so reordering an enum fails here. Above and Below continue the
// numbering after the four sides, which is why 4 and 5 are valid for a tool but not for a tile.
TEST(TileDirectionTest, ValuesAndVisitingOrder) {
  EXPECT_EQ(static_cast<int>(TileDirection::Left), 0);
  EXPECT_EQ(static_cast<int>(TileDirection::Top), 1);
  EXPECT_EQ(static_cast<int>(TileDirection::Right), 2);
  EXPECT_EQ(static_cast<int>(TileDirection::Bottom), 3);
  EXPECT_EQ(static_cast<int>(ToolDirection::Above), 4);
  EXPECT_EQ(static_cast<int>(ToolDirection::Below), 5);
  // Checked at compile time, so a changed underlying type stops the build instead of failing a
  // test.
  static_assert(sizeof(TileDirection) == 4 && sizeof(ToolDirection) == 4);
  // Copied into a vector so that order and length are compared in one step, whatever container
  // DIRECTIONS is.
  const std::vector<TileDirection> order(TileDirectionUtils::DIRECTIONS.begin(),
                                         TileDirectionUtils::DIRECTIONS.end());
  EXPECT_EQ(order, (std::vector{TileDirection::Left, TileDirection::Top, TileDirection::Right,
                                TileDirection::Bottom}));
}

// Runs both conversions in both directions, so a side must survive the round trip through its
// vector in either enum.
TEST(TileDirectionTest, VectorsOfBothEnumsAgreeOnTheSides) {
  struct Case {
    TileDirection tile;
    ToolDirection tool;
    glm::vec3 vector;
  };
  const Case cases[] = {
      {TileDirection::Left, ToolDirection::Left, {-1, 0, 0}},
      {TileDirection::Top, ToolDirection::Top, {0, 0, 1}},
      {TileDirection::Right, ToolDirection::Right, {1, 0, 0}},
      {TileDirection::Bottom, ToolDirection::Bottom, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    // Exact comparison is fine here because the components are -1, 0 or 1, which floats hold
    // exactly.
    EXPECT_EQ(TileDirectionUtils::GetDirectionVector(c.tile), c.vector);
    EXPECT_EQ(ToolDirectionMethods::GetDirectionVector(c.tool), c.vector);
    EXPECT_EQ(TileDirectionUtils::FromVectorDirection(c.vector), c.tile);
    EXPECT_EQ(ToolDirectionMethods::FromVectorDirection(c.vector), c.tool);
  }
  // The two vertical directions have no tile counterpart, so they stand outside the shared table.
  EXPECT_EQ(ToolDirectionMethods::GetDirectionVector(ToolDirection::Above), glm::vec3(0, 1, 0));
  EXPECT_EQ(ToolDirectionMethods::GetDirectionVector(ToolDirection::Below), glm::vec3(0, -1, 0));
}

// The x component decides first, z is consulted only if x is within 0.1 of zero, and y plays no
// part. For example (0.2, 0, -0.9) is Right: 0.2 already exceeds 0.1, so the larger z is not
// reached.
TEST(TileDirectionTest, FromVectorDirectionTestsXBeforeZAndIgnoresY) {
  struct Case {
    glm::vec3 vector;
    TileDirection expected;
  };
  // The values 0.1 and 0.1001 bracket the strict threshold on positive x and on z. On negative x
  // no such pair could show a difference, since both the side and the fallback are Left.
  const Case cases[] = {
      {{0.05f, 3.0f, 0.05f}, TileDirection::Left},  // nothing horizontal above the threshold
      {{0.2f, 0.0f, -0.9f}, TileDirection::Right},  // x wins over a larger z
      {{-0.2f, 0.0f, 0.9f}, TileDirection::Left},
      {{0.1f, 0.0f, 0.0f}, TileDirection::Left},  // the threshold itself does not count
      {{0.1001f, 0.0f, 0.0f}, TileDirection::Right},
      {{0.0f, 0.0f, 0.1f}, TileDirection::Left},
      {{0.0f, 0.0f, 0.1001f}, TileDirection::Top},
      {{0.0f, 0.0f, -0.1001f}, TileDirection::Bottom},
      {{0.0f, 0.0f, 0.0f}, TileDirection::Left},
      {{0.0f, -5.0f, 0.0f}, TileDirection::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vector.x << ", " << c.vector.y << ", " << c.vector.z);
    EXPECT_EQ(TileDirectionUtils::FromVectorDirection(c.vector), c.expected);
  }
}

// Height is the last resort: y counts only when neither x nor z passes 0.1. So (0.05, 0.9, -0.2)
// is Bottom although it points mostly up, and a y of exactly 0.1 still falls back to Left.
TEST(ToolDirectionTest, FromVectorDirectionLetsHorizontalComponentsWin) {
  struct Case {
    glm::vec3 vector;
    ToolDirection expected;
  };
  const Case cases[] = {
      {{0.0f, 0.5f, 0.0f}, ToolDirection::Above},    {{0.0f, -0.5f, 0.0f}, ToolDirection::Below},
      {{0.0f, 0.0f, 0.0f}, ToolDirection::Left},     {{0.0f, 0.1f, 0.0f}, ToolDirection::Left},
      {{0.05f, 0.9f, -0.2f}, ToolDirection::Bottom}, {{0.3f, -0.9f, 0.9f}, ToolDirection::Right},
      {{0.0f, 0.9f, 0.2f}, ToolDirection::Top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vector.x << ", " << c.vector.y << ", " << c.vector.z);
    EXPECT_EQ(ToolDirectionMethods::FromVectorDirection(c.vector), c.expected);
  }
}

// In enum numbers a right turn adds 1, an opposite adds 2 and a left turn adds 3, all modulo 4.
// Bottom, 3, therefore turns right to 0, Left, and turns left to 2, Right.
TEST(TileDirectionTest, OppositesAndQuarterTurns) {
  struct Case {
    TileDirection direction, opposite, left, right;
    ToolDirection tool;
  };
  const Case cases[] = {
      {TileDirection::Left, TileDirection::Right, TileDirection::Bottom, TileDirection::Top,
       ToolDirection::Left},
      {TileDirection::Top, TileDirection::Bottom, TileDirection::Left, TileDirection::Right,
       ToolDirection::Top},
      {TileDirection::Right, TileDirection::Left, TileDirection::Top, TileDirection::Bottom,
       ToolDirection::Right},
      {TileDirection::Bottom, TileDirection::Top, TileDirection::Right, TileDirection::Left,
       ToolDirection::Bottom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    EXPECT_EQ(TileDirectionUtils::GetOppositeDirection(c.direction), c.opposite);
    EXPECT_EQ(TileDirectionUtils::RotateLeft(c.direction), c.left);
    EXPECT_EQ(TileDirectionUtils::RotateRight(c.direction), c.right);
    EXPECT_EQ(TileDirectionUtils::ConvertToToolDirection(c.direction), c.tool);
    // Seen from above (y down the view, x right, z up the screen) clockwise is a positive turn about y.
    EXPECT_EQ(TileDirectionUtils::LocalToWorld(c.direction, Turn(90, {0, 1, 0})), c.right);
    EXPECT_EQ(TileDirectionUtils::LocalToWorld(c.direction, Turn(-90, {0, 1, 0})), c.left);
  }
}

TEST(TileDirectionTest, ValuesOutsideTheEnumGiveZeroOrLeft) {
  // The bad value 4 is also the number of ToolDirection::Above, so a bare cast in
  // ConvertToToolDirection would return Above where Left is expected.
  for (TileDirection bad : TILE_OUT_OF_RANGE) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(TileDirectionUtils::GetDirectionVector(bad), glm::vec3(0.0f));
    EXPECT_EQ(TileDirectionUtils::GetOppositeDirection(bad), TileDirection::Left);
    EXPECT_EQ(TileDirectionUtils::RotateLeft(bad), TileDirection::Left);
    EXPECT_EQ(TileDirectionUtils::RotateRight(bad), TileDirection::Left);
    EXPECT_EQ(TileDirectionUtils::ConvertToToolDirection(bad), ToolDirection::Left);
    // A genuine Left would become Top under this turn, and Bottom in the reverse conversion.
    // Expecting Left from both shows that the bad value is not first replaced by Left and then
    // turned.
    EXPECT_EQ(TileDirectionUtils::LocalToWorld(bad, Turn(90, {0, 1, 0})), TileDirection::Left);
    EXPECT_EQ(TileDirectionUtils::WorldToLocal(bad, Turn(90, {0, 1, 0})), TileDirection::Left);
    // Conversion falls back to Left, but comparison must not: a bad value matches no side, not
    // even Left.
    EXPECT_FALSE(ToolDirectionMethods::IsSameAsTileDirection(ToolDirection::Left, bad));
    // A roll in no known direction turns nothing.
    EXPECT_EQ(ToolDirectionMethods::GetAfterMove(ToolDirection::Above, bad), ToolDirection::Above);
    EXPECT_EQ(ToolDirectionMethods::GetAfterMove(ToolDirection::Left, bad), ToolDirection::Left);
  }
  for (ToolDirection bad : TOOL_OUT_OF_RANGE) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ToolDirectionMethods::GetDirectionVector(bad), glm::vec3(0.0f));
    EXPECT_EQ(ToolDirectionMethods::GetOppositeDirection(bad), ToolDirection::Left);
    EXPECT_FALSE(ToolDirectionMethods::IsSameAsTileDirection(bad, TileDirection::Left));
    // Starts at a value other than Left, so the check below proves that the output is written even
    // when the conversion returns false.
    TileDirection out = TileDirection::Bottom;
    EXPECT_FALSE(ToolDirectionMethods::ConvertToTileDirection(bad, out));
    EXPECT_EQ(out, TileDirection::Left);
  }
}

// The return value of ConvertToTileDirection is what separates a real Left from the fallback:
// Above and Below also leave Left in the output, but return false.
TEST(ToolDirectionTest, OppositesSameNamesAndConversion) {
  struct Case {
    ToolDirection tool, opposite;
    bool isSide;
    TileDirection side;
  };
  const Case cases[] = {
      {ToolDirection::Left, ToolDirection::Right, true, TileDirection::Left},
      {ToolDirection::Top, ToolDirection::Bottom, true, TileDirection::Top},
      {ToolDirection::Right, ToolDirection::Left, true, TileDirection::Right},
      {ToolDirection::Bottom, ToolDirection::Top, true, TileDirection::Bottom},
      {ToolDirection::Above, ToolDirection::Below, false, TileDirection::Left},
      {ToolDirection::Below, ToolDirection::Above, false, TileDirection::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    EXPECT_EQ(ToolDirectionMethods::GetOppositeDirection(c.tool), c.opposite);
    TileDirection out = TileDirection::Bottom;
    EXPECT_EQ(ToolDirectionMethods::ConvertToTileDirection(c.tool, out), c.isSide);
    EXPECT_EQ(out, c.side);
    for (TileDirection d : TileDirectionUtils::DIRECTIONS) {
      // The isSide test is needed because the rows for Above and Below carry Left as their side;
      // without it the comparison would be expected to hold for them.
      EXPECT_EQ(ToolDirectionMethods::IsSameAsTileDirection(c.tool, d), c.isSide && d == c.side) << d;
    }
  }
}

// The lateral faces keep their place during a roll, while the other four go round in a cycle:
// leading to Below, Below to trailing, trailing to Above, Above to leading.
TEST(ToolDirectionTest, GetAfterMoveExamples) {
  struct Case {
    ToolDirection before;
    TileDirection move;
    ToolDirection after;
  };
  const Case cases[] = {
      {ToolDirection::Left, TileDirection::Right, ToolDirection::Above},     // trailing face comes up
      {ToolDirection::Left, TileDirection::Left, ToolDirection::Below},      // leading face goes down
      {ToolDirection::Left, TileDirection::Top, ToolDirection::Left},        // lateral face stays
      {ToolDirection::Below, TileDirection::Top, ToolDirection::Bottom},     // bottom face trails
      {ToolDirection::Above, TileDirection::Bottom, ToolDirection::Bottom},  // top face leads
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolDirectionMethods::GetAfterMove(c.before, c.move), c.after)
        << c.before << " rolled " << c.move;
  }
}

// Every pair against the cube itself: rolling over the leading bottom edge turns the cube a quarter
// about the horizontal axis up x move, which takes the top face to the leading side.
TEST(ToolDirectionTest, GetAfterMoveTurnsFacesLikeARollingCube) {
  for (TileDirection move : TileDirectionUtils::DIRECTIONS) {
    // The order of the cross product sets the sense of the roll. For a move to the Right it gives
    // (0, 0, -1), and a quarter turn about that takes (0, 1, 0) to (1, 0, 0), so Above becomes
    // Right. Swapping the operands would roll the cube backwards.
    const glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), TileDirectionUtils::GetDirectionVector(move));
    const glm::quat roll = Turn(90, axis);
    for (ToolDirection before : ALL_TOOL_DIRECTIONS) {
      // The quarter turn leaves tiny rounding residues in the components that should be zero. They
      // stay far below the 0.1 threshold, so classification still finds the intended face.
      const ToolDirection expected =
          ToolDirectionMethods::FromVectorDirection(roll * ToolDirectionMethods::GetDirectionVector(before));
      EXPECT_EQ(ToolDirectionMethods::GetAfterMove(before, move), expected) << before << " rolled " << move;
    }
  }
}

// Covers tilted and flipped tiles as well as turns about y. The drifted case takes Right to about
// (-0.005, 0, 1): the x residue is under 0.1, so z decides and the side is Top.
TEST(TileDirectionTest, LocalAndWorldSidesOfRotatedTiles) {
  struct Case {
    const char* name;
    glm::quat rotation;
    TileDirection local, world;
  };
  const Case cases[] = {
      {"unrotated", glm::quat(1, 0, 0, 0), TileDirection::Top, TileDirection::Top},
      {"quarter about y", Turn(90, {0, 1, 0}), TileDirection::Left, TileDirection::Top},
      {"quarter about y", Turn(90, {0, 1, 0}), TileDirection::Top, TileDirection::Right},
      {"half about y", Turn(180, {0, 1, 0}), TileDirection::Left, TileDirection::Right},
      {"three quarters about y, drifted", Turn(269.7f, {0, 1, 0}), TileDirection::Right, TileDirection::Top},
      {"upside down about x", Turn(180, {1, 0, 0}), TileDirection::Top, TileDirection::Bottom},
      {"upside down about x", Turn(180, {1, 0, 0}), TileDirection::Left, TileDirection::Left},
      // A side turned to face straight up has no horizontal direction and reads as Left.
      {"quarter about z", Turn(90, {0, 0, 1}), TileDirection::Right, TileDirection::Left},
      {"quarter about z", Turn(90, {0, 0, 1}), TileDirection::Top, TileDirection::Top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ": " << c.local);
    EXPECT_EQ(TileDirectionUtils::LocalToWorld(c.local, c.rotation), c.world);
    // World to local undoes it wherever the side stays horizontal.
    if (c.local != TileDirection::Right || c.world != TileDirection::Left) {
      // The skipped row cannot be undone: its side pointed up and was read as Left, and turning
      // world Left back gives a vertical vector again, not Right.
      EXPECT_EQ(TileDirectionUtils::WorldToLocal(c.world, c.rotation), c.local);
    }
  }
  // The inverse really is the inverse rotation, not the same one: a quarter about y, both ways.
  EXPECT_EQ(TileDirectionUtils::WorldToLocal(TileDirection::Top, Turn(90, {0, 1, 0})), TileDirection::Left);
  // The same side and turn as the line above but the other conversion, with the opposite result. A
  // half turn could not tell the two apart, because it is its own inverse.
  EXPECT_EQ(TileDirectionUtils::LocalToWorld(TileDirection::Top, Turn(90, {0, 1, 0})), TileDirection::Right);
}

}  // namespace
