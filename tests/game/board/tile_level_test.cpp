// The level of a point and the lattice rounding under it: ties go to the even integer.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "game/animation/grid_rounding.h"
#include "game/board/tile_level.h"

namespace {

using game::animation::RoundHalfToEven;
using game::board::TileLevel;

TEST(TileLevelTest, LevelFromY) {
  struct Case {
    float y;
    int32_t level;
  };
  const Case cases[] = {
      {0.0f, 0},
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {-0.5f, 0},
      {-1.5f, -2},
      {0.49999997f, 0},
      {0.50000006f, 1},
      {-0.7f, -1},
      {3.0f, 3},
      {2.9999f, 3},
      {-2.5f, -2},
      {1e10f, std::numeric_limits<int32_t>::max()},
      {-1e10f, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TileLevel::GetLevel(c.y), c.level) << "y = " << c.y;
  }
  // Only y counts.
  EXPECT_EQ(TileLevel::GetLevel(glm::vec3(7.6f, 1.5f, -3.5f)), 2);
  EXPECT_EQ(TileLevel::GetLevel(glm::vec3(7.6f, 0.5f, -3.5f)), 0);
}

TEST(TileLevelTest, RoundHalfToEvenMatchesTheDefaultRoundingMode) {
  std::mt19937 engine(12345);
  std::uniform_real_distribution<float> wide(-1e6f, 1e6f);
  std::vector<float> values;
  for (int k = -4000; k <= 4000; ++k) values.push_back(static_cast<float>(k) * 0.25f);
  for (int i = 0; i < 20000; ++i) values.push_back(wide(engine));
  // Around the end of the fractional floats: 2^23 - 0.5 is a tie with an even neighbour above.
  values.insert(values.end(), {8388607.5f, 8388606.5f, -8388607.5f, 16777216.0f, 4194303.75f, -0.0f});
  for (float value : values) {
    ASSERT_EQ(RoundHalfToEven(value), std::nearbyint(value)) << "value = " << value;
  }
  EXPECT_TRUE(std::isinf(RoundHalfToEven(-std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(RoundHalfToEven(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
