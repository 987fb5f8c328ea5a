// Offset interpolation, shuffling, lazy reverse iteration and snapping objects back onto the lattice.
#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/random/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/utils.h"

namespace {

using engine::random::Random;
using game::animation::Utils;

TEST(UtilsTest, FastLerpAddsTheScaledOffset) {
  EXPECT_FLOAT_EQ(Utils::FastLerp(2.0f, -4.0f, 0.25f), 1.0f);
  EXPECT_FLOAT_EQ(Utils::FastLerp(2.0f, -4.0f, 1.1f), -2.4f);  // overshooting curves run past the end
  const glm::vec3 moved = Utils::FastLerp(glm::vec3(1, 2, 3), glm::vec3(2, -2, 0), 0.5f);
  EXPECT_EQ(moved, glm::vec3(2, 1, 3));
}

TEST(UtilsTest, SwapExchangesAnyType) {
  std::string a = "left", b = "right";
  Utils::Swap(a, b);
  EXPECT_EQ(a, "right");
  EXPECT_EQ(b, "left");
  auto p = std::make_unique<int>(1), q = std::make_unique<int>(2);
  Utils::Swap(p, q);
  EXPECT_EQ(*p, 2);
  EXPECT_EQ(*q, 1);
}

std::vector<int> Iota(int count) {
  std::vector<int> values(count);
  std::iota(values.begin(), values.end(), 0);
  return values;
}

TEST(UtilsTest, ShuffleIsASeededPermutation) {
  for (int count : {0, 1, 2, 5, 50}) {
    SCOPED_TRACE(count);
    std::vector<int> first = Iota(count), second = Iota(count);
    Random a(7), b(7);
    Utils::ShuffleArray(first, a);
    Utils::ShuffleArray(second, b);
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(count));
  }
  std::vector<int> other = Iota(50);
  Random c(8);
  Utils::ShuffleArray(other, c);
  EXPECT_NE(other, Iota(50));
}

TEST(UtilsTest, ShortArraysDrawNothing) {
  Random used(3), untouched(3);
  std::vector<int> empty, single{42};
  Utils::ShuffleArray(empty, used);
  Utils::ShuffleArray(single, used);
  EXPECT_EQ(single, std::vector<int>{42});
  EXPECT_EQ(used.Range(0, 1000000), untouched.Range(0, 1000000));
}

TEST(UtilsTest, ShuffleOfASpanStaysInsideIt) {
  std::vector<int> values = Iota(10);
  Random random(11);
  Utils::ShuffleArray(std::span<int>(values).subspan(2, 5), random);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 1);
  EXPECT_TRUE(std::equal(values.begin() + 7, values.end(), Iota(10).begin() + 7));
  std::sort(values.begin() + 2, values.begin() + 7);
  EXPECT_EQ(values, Iota(10));
}

// A shuffle that draws from a range one too small (or too large) favours some orders or never makes
// others; every order of three must come up about equally often.
TEST(UtilsTest, ShuffleMakesEveryOrderEquallyLikely) {
  Random random(2024);
  std::map<std::vector<int>, int> counts;
  const int rounds = 6000;
  for (int i = 0; i < rounds; ++i) {
    std::vector<int> values = Iota(3);
    Utils::ShuffleArray(values, random);
    ++counts[values];
  }
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, rounds / 6, 150);
}

TEST(UtilsTest, ReverseIterationWalksBackwards) {
  const std::vector<int> values{1, 2, 3, 4};
  std::vector<int> seen;
  for (int value : Utils::ReverseIteration(values)) seen.push_back(value);
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1}));

  std::vector<int> empty;
  for (int value : Utils::ReverseIteration(empty)) ADD_FAILURE() << value;

  std::vector<int> doubled{1, 2, 3};
  for (int& value : Utils::ReverseIteration(doubled)) value *= 2;
  EXPECT_EQ(doubled, (std::vector<int>{2, 4, 6}));
}

TEST(UtilsTest, ReverseIterationReadsTheCountWhenItStartsAndEachElementWhenItGetsThere) {
  std::vector<int> values{1, 2};
  auto backwards = Utils::ReverseIteration(values);
  values.push_back(3);  // after the sequence was made, before it started
  std::vector<int> seen;
  for (int value : backwards) {
    seen.push_back(value);
    if (value == 3) {
      values[0] = 10;       // not reached yet: the new value is read
      values.push_back(4);  // the count was already taken
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 10}));
}

TEST(UtilsTest, SnapAngleToQuarterTurnsTiesToEven) {
  struct Case {
    float degrees, snapped;
  };
  const Case cases[] = {
      {0, 0},      {45, 0},      {135, 180},    {225, 180}, {315, 0}, {359, 0},   {44.9f, 0},
      {45.1f, 90}, {89.99f, 90}, {270.2f, 270}, {180, 180}, {360, 0}, {-90, 270},  // not reported by
                                                                                   // transforms, but wrapped
                                                                                   // all the same
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::SnapAngle(c.degrees), c.snapped) << c.degrees;
}

class SnapTest : public ::testing::Test {
 protected:
  engine::scene::Scene scene;
  engine::scene::Transform& transform = scene.CreateObject("block").transform;

  // Where the rotation takes the three axes, which avoids comparing Euler triples that name the same
  // rotation in two ways.
  void ExpectRotation(const glm::quat& expected) {
    const glm::quat actual = transform.GetRotation();
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
      const glm::vec3 a = actual * axis, e = expected * axis;
      EXPECT_NEAR(a.x, e.x, 1e-5f);
      EXPECT_NEAR(a.y, e.y, 1e-5f);
      EXPECT_NEAR(a.z, e.z, 1e-5f);
    }
  }
};

TEST_F(SnapTest, PositionsGoToTheNearestIntegerTiesToEven) {
  struct Case {
    glm::vec3 position, snapped;
  };
  const Case cases[] = {
      {{2.5f, 3.5f, -0.5f}, {2, 4, 0}},
      {{-1.5f, 0.49f, 7.51f}, {-2, 0, 8}},
      {{0.999f, -2.0001f, 1e-4f}, {1, -2, 0}},
  };
  for (const Case& c : cases) {
    transform.SetPosition(c.position);
    Utils::SnapToGrid(transform);
    EXPECT_EQ(transform.GetPosition(), c.snapped);
  }
}

TEST_F(SnapTest, HalfGridGoesToTheNearestHalf) {
  struct Case {
    float value, snapped;
  };
  const Case cases[] = {{0.26f, 0.5f}, {0.25f, 0.0f},  {0.75f, 1.0f}, {-0.25f, 0.0f},
                        {1.3f, 1.5f},  {-1.8f, -2.0f}, {2.5f, 2.5f}};
  for (const Case& c : cases) {
    transform.SetPosition({c.value, c.value, c.value});
    Utils::SnapToHalfGrid(transform);
    EXPECT_EQ(transform.GetPosition(), glm::vec3(c.snapped)) << c.value;
  }
}

TEST_F(SnapTest, RotationsGoToTheNearestQuarterTurns) {
  struct Case {
    glm::vec3 euler, snapped;
  };
  const Case cases[] = {
      {{0, 44, 0}, {0, 0, 0}},      {{0, 136, 0}, {0, 180, 0}},   {{0, 314, 0}, {0, 270, 0}},
      {{0, 316, 0}, {0, 0, 0}},     {{0, 359, 0}, {0, 0, 0}},     {{0, 0, 226}, {0, 0, 270}},
      {{2, 91, 268}, {0, 90, 270}}, {{358, 181, 1}, {0, 180, 0}}, {{30, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    transform.SetEulerAngles(c.euler);
    Utils::SnapToGrid(transform);
    ExpectRotation(engine::scene::EulerToQuat(c.snapped));
  }
}

// Half a turn about a diagonal swaps x and y and flips z: a lattice rotation that no single Euler
// angle names. A small wobble about a tilted axis must snap back onto it.
TEST_F(SnapTest, RotationAboutATiltedAxisSnapsOntoTheLattice) {
  const glm::quat diagonalHalfTurn = glm::angleAxis(glm::radians(180.0f), glm::normalize(glm::vec3(1, 1, 0)));
  const glm::quat wobble = glm::angleAxis(glm::radians(3.0f), glm::normalize(glm::vec3(1, 2, 3)));
  transform.SetRotation(wobble * diagonalHalfTurn);
  transform.SetPosition({0.2f, 1.5f, -2.7f});
  Utils::SnapToGrid(transform);
  ExpectRotation(diagonalHalfTurn);
  EXPECT_EQ(transform.GetPosition(), glm::vec3(0, 2, -3));
  // Half-grid snapping treats the rotation the same way.
  transform.SetRotation(wobble * diagonalHalfTurn);
  Utils::SnapToHalfGrid(transform);
  ExpectRotation(diagonalHalfTurn);
  EXPECT_EQ(transform.GetPosition(), glm::vec3(0, 2, -3));
}

}  // namespace
