// The sample levels of the gap, volatile, arrow and end tiles: each stored move script, played on the
// real board, takes Zimbor to the end tile.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/mechanisms/path_tiles_fixture.h"

namespace game::mechanisms::testing {
namespace {

std::string ReadSample(const std::string& fileName) {
  std::ifstream file(std::string(ZIMBOR_TEST_DATA_DIR) + "/../../content/levels/samples/" + fileName);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class PathSample : public PathTilesScenario, public ::testing::WithParamInterface<std::string> {};

TEST_P(PathSample, StoredSolutionReachesTheEnd) {
  const std::string level = ReadSample(GetParam() + ".level");
  std::string solution = ReadSample(GetParam() + ".solution");
  ASSERT_FALSE(level.empty());
  while (!solution.empty() && (solution.back() == '\n' || solution.back() == '\r')) solution.pop_back();
  ASSERT_FALSE(solution.empty());

  int finished = 0;
  Controller().onLevelFinished.Add([&](bool) { ++finished; });
  ASSERT_TRUE(Load(level));
  Play(solution);
  EXPECT_TRUE(GetZimbor()->IsLevelCompleted());
  EXPECT_TRUE(GetZimbor()->GetCurrentTile()->IsEndTile());
  EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Samples, PathSample, ::testing::Values("gaps", "volatile", "arrows", "end"));

}  // namespace
}  // namespace game::mechanisms::testing
