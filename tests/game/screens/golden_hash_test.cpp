// Determinism: every line of tests/data/determinism/golden_hashes.txt, a level and a move script played
// headless as `zimbor-cli play` plays it, ends on the board whose hash the line records, run after run
// in one process and at another frame time too. The browser test holds the web build to the same
// lines. Then what the hash is taken over: the board's description, which names each kind's state
// where a move changes it.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "game/flow/board_report.h"
#include "game/flow/level_session.h"
#include "game/flow/named_level.h"
#include "game/screens/screens_content.h"
#include "game/screens/scripted_run.h"

namespace {

namespace fs = std::filesystem;
using game::flow::LevelSession;
using Json = nlohmann::ordered_json;

const fs::path GOLDEN = fs::path(ZIMBOR_TEST_DATA_DIR) / "determinism" / "golden_hashes.txt";

struct GoldenCase {
  std::string level;
  std::string script;
  std::string hash;
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
  *out << c.level << " " << c.script;
}

std::vector<GoldenCase> ReadGoldenCases() {
  std::vector<GoldenCase> cases;
  std::ifstream in(GOLDEN);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    GoldenCase c;
    if (!(words >> c.level) || c.level.front() == '#') continue;
    words >> c.script >> c.hash;
    cases.push_back(c);
  }
  return cases;
}

struct Played {
  std::string hash;
  Json board;
  bool completed = false;
};

Played Play(const std::string& level, const std::string& script,
            float frameSeconds = LevelSession::DEFAULT_FRAME_SECONDS) {
  LevelSession session(engine::resources::Resources(), frameSeconds, game::screens::AddScreens);
  session.GetScene().GetRandom().Seed(1);
  std::string error;
  Played played;
  EXPECT_TRUE(game::flow::LoadNamedLevel(session, level, error)) << error;
  int moves = 0;
  EXPECT_TRUE(game::screens::PlayScriptToEnd(session, script, false, error, moves)) << error;
  played.hash = game::flow::HashLevelState(session.GetController(), session.IsLevelFinished());
  played.board = game::flow::DescribeBoard(session.GetController());
  played.completed = session.IsLevelFinished();
  return played;
}

class GoldenHashTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenHashTest, ScriptEndsOnTheRecordedBoard) {
  const GoldenCase& c = GetParam();
  const std::string first = Play(c.level, c.script).hash;
  EXPECT_EQ(first, c.hash) << c.level << " " << c.script << ": the hash is " << first;
  // The hash reads the board only: frames twice as long come to the same one.
  EXPECT_EQ(Play(c.level, c.script, 2 * LevelSession::DEFAULT_FRAME_SECONDS).hash, first)
      << "a second run in the same process, with frames twice as long, ends elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Lines, GoldenHashTest, ::testing::ValuesIn(ReadGoldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.level + "_" + std::to_string(info.index);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(GoldenHashFile, HasLinesToPlay) {
  // An unreadable list would leave nothing to check, and nothing would fail.
  EXPECT_FALSE(ReadGoldenCases().empty()) << "no lines in " << GOLDEN;
}

// FNV-1a 64's published values: outside checks may hash the same text.
TEST(HashTextTest, IsFnv1a64InHex) {
  EXPECT_EQ(game::flow::HashText(""), "cbf29ce484222325");
  EXPECT_EQ(game::flow::HashText("a"), "af63dc4c8601ec8c");
  EXPECT_EQ(game::flow::HashText("foobar"), "85944171f73967e8");
}

struct StateCase {
  const char* level;
  const char* script;
  const char* kind;
  const char* field;
  // How many tiles of the kind have the field true after the script.
  int count;
};

void PrintTo(const StateCase& c, std::ostream* out) {
  *out << c.level << " " << c.script << " " << c.kind << "." << c.field;
}

class BoardDescriptionTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(BoardDescriptionTest, NamesTheStateAMoveChanged) {
  const StateCase& c = GetParam();
  const Played played = Play(c.level, c.script);
  int count = 0;
  for (const Json& tile : played.board["tiles"]) {
    if (tile["kind"] == c.kind && tile.value(c.field, false)) ++count;
  }
  EXPECT_EQ(count, c.count) << played.board.dump();
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoardDescriptionTest,
                         ::testing::Values(StateCase{"samples/volatile", "", "VolatileTile", "fallen", 0},
                                           StateCase{"samples/volatile", "RRB", "VolatileTile", "fallen", 3},
                                           StateCase{"samples/wires", "", "WireTile", "lit", 0},
                                           StateCase{"samples/wires", "RRTRR", "WireTile", "lit", 8},
                                           StateCase{"samples/gaps", "", "GapTile", "filled", 0},
                                           StateCase{"samples/gaps", "RRTBRRRR", "GapTile", "filled", 1},
                                           StateCase{"samples/buttons", "", "ButtonTile", "pressed", 0},
                                           StateCase{"samples/buttons", "R", "ButtonTile", "pressed", 1},
                                           StateCase{"samples/wireless", "", "PowerReceiverTile", "lit", 0},
                                           StateCase{"samples/wireless", "R", "PowerReceiverTile", "lit", 1},
                                           // A roll off the arrows' way switches them all off.
                                           StateCase{"samples/arrows", "", "ArrowTile", "enabled", 4},
                                           StateCase{"samples/arrows", "RL", "ArrowTile", "enabled", 0}));

}  // namespace
