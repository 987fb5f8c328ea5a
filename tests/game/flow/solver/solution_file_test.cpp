// Stored solution files: moves over several lines, comments, the recorded optimum, and how much longer
// than it a stored solution may be.
#include <string>

#include <gtest/gtest.h>

#include "game/flow/solver/solution_file.h"

namespace {

using game::flow::solver::IsLengthAcceptable;
using game::flow::solver::ParseSolutionText;
using game::flow::solver::SolutionFile;

struct ParseCase {
  const char* name;
  const char* text;
  bool ok;
  const char* moves;
  // -1 means that the text records no optimum.
  int optimal;
  const char* error;  // a part of the message
};

class SolutionFileTest : public ::testing::TestWithParam<ParseCase> {};

// A failing text is judged by its message alone, so the moves and optimum in those rows are not
// compared with anything.
TEST_P(SolutionFileTest, ReadsMovesAndTheRecordedOptimum) {
  const ParseCase& param = GetParam();
  SolutionFile solution;
  std::string error;
  EXPECT_EQ(ParseSolutionText(param.text, solution, error), param.ok) << error;
  if (param.ok) {
    EXPECT_EQ(solution.moves, param.moves);
    EXPECT_EQ(solution.optimalLength, param.optimal);
  } else {
    EXPECT_NE(error.find(param.error), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SolutionFileTest,
    ::testing::Values(
        ParseCase{"plain", "RRTB\n", true, "RRTB", -1, ""},
        ParseCase{"comments_and_lines", "# optimal 6\n# take the tool first\nRR TB\n  RL\n", true, "RRTBRL",
                  6, ""},
        ParseCase{"optimally_is_prose", "# optimally short\nRR\n", true, "RR", -1, ""},
        ParseCase{"bad_letter", "# optimal 2\nRX\n", false, "", -1, "line 2: bad move letter 'X'"},
        ParseCase{"bad_optimum", "# optimal six\nRR\n", false, "", -1, "line 1:"},
        ParseCase{"second_optimum", "# optimal 2\n# optimal 3\nRR\n", false, "", -1, "line 2: a second"}),
    [](const auto& info) { return std::string(info.param.name); });

// With an optimum of 6 the limit is 6 + 3 = 9 moves: nine pass, and the tenth is refused until the
// solution is marked as longer on purpose.
TEST(SolutionLength, UpToHalfAgainTheOptimumOrSaidWhy) {
  SolutionFile solution;
  solution.moves = std::string(9, 'R');
  solution.optimalLength = 6;
  EXPECT_TRUE(IsLengthAcceptable(solution));
  solution.moves += 'L';
  EXPECT_FALSE(IsLengthAcceptable(solution));
  solution.isLongerOnPurpose = true;
  EXPECT_TRUE(IsLengthAcceptable(solution));
  // Without a recorded optimum there is nothing to hold it to.
  EXPECT_TRUE(IsLengthAcceptable(SolutionFile{std::string(40, 'R'), -1, false}));

  std::string error;
  // Four moves are over the limit of 3 that an optimum of 2 allows, the kind of length a "longer:"
  // line gives the reason for.
  ASSERT_TRUE(ParseSolutionText("# optimal 2\n# longer: shows the arrows' way\nRRRR\n", solution, error));
  EXPECT_TRUE(solution.isLongerOnPurpose);
}

}  // namespace
