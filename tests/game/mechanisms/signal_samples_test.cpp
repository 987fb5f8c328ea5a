// The sample levels of buttons, wires and wireless power: each stored move script, played on the real
// board, takes Zimbor to the end tile, and the mechanisms on the way end as the level means them to.
#include <cstddef>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/mechanisms/signal_fixture.h"

namespace game::mechanisms::testing {
namespace {

std::string ReadSample(const std::string& fileName) {
  std::ifstream file(std::string(ZIMBOR_TEST_DATA_DIR) + "/../../content/levels/samples/" + fileName);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class SignalSample : public SignalScenario {
 protected:
  // Plays the sample's stored solution, each move once Zimbor may move again, and calls afterMove with
  // the number of moves made once each roll is over; true when it ends the level.
  bool PlaySolution(const std::string& name, const std::function<void(std::size_t)>& afterMove = {}) {
    const std::string level = ReadSample(name + ".level");
    std::string solution = ReadSample(name + ".solution");
    while (!solution.empty() && (solution.back() == '\n' || solution.back() == '\r')) solution.pop_back();
    if (level.empty() || solution.empty()) {
      ADD_FAILURE() << "sample " << name << " or its solution is missing";
      return false;
    }
    if (!Load(level)) return false;
    for (std::size_t i = 0; i < solution.size(); ++i) {
      if (!RunUntil([this] { return GetZimbor()->CanMove(); }, 5.0f)) {
        ADD_FAILURE() << "Zimbor never got free for move " << i + 1 << " of " << solution;
        return false;
      }
      PlayMoves(solution.substr(i, 1), 0.0f);
      RunFrames(1);
      if (afterMove && RunUntil([this] { return GetZimbor()->CanMove(); }, 5.0f)) afterMove(i + 1);
    }
    RunSeconds(1.0f);
    return GetZimbor()->IsLevelCompleted() && GetZimbor()->GetCurrentTile()->IsEndTile();
  }
};

TEST_F(SignalSample, ButtonsSolutionCarriesTheToolRoundTheHungryButton) {
  ASSERT_TRUE(PlaySolution("buttons"));
  EXPECT_FALSE(Button("Regular").IsPressed());
  EXPECT_TRUE(Button("Sticky").IsPressed());
  EXPECT_TRUE(Button("Toggle").IsPressed());
  EXPECT_FALSE(Button("Hungry").IsToolAbsorbed());
}

// The puzzle's trap: rolling straight up the lane feeds the tool to the tool button.
TEST_F(SignalSample, ButtonsStraightRouteLosesTheTool) {
  ASSERT_TRUE(Load(ReadSample("buttons.level")));
  PlayMoves("RRRRRRRTT");
  EXPECT_TRUE(Button("Hungry").IsToolAbsorbed());
  EXPECT_FALSE(GetZimbor()->HasTool());
}

TEST_F(SignalSample, WiresSolutionLightsTheGateOnTheWay) {
  ASSERT_TRUE(PlaySolution("wires"));
  EXPECT_TRUE(Wire("Gate").IsLit());
  EXPECT_EQ(Wire("Gate").GetWireColor(), WireTile::WireColor::Neutral);
  ASSERT_TRUE(RunUntil([&] { return Wire("Trail").IsActive(); }, 2.0f));
}

// The receiver was lit while the tool held its button down, and went dark when the tool left.
TEST_F(SignalSample, WirelessSolutionTakesTheToolThatPowersTheReceiver) {
  bool receiverWasLit = false;
  ASSERT_TRUE(PlaySolution("wireless", [&](std::size_t movesMade) {
    // Past the sticky button, with the tool still on the regular one.
    if (movesMade == 3) receiverWasLit = RunUntil([&] { return Wire("Trail").IsActive(); }, 1.0f);
  }));
  EXPECT_TRUE(receiverWasLit);
  EXPECT_FALSE(Button("Held").IsPressed());
  EXPECT_FALSE(Receiver("Receiver").IsReceiverActive());
}

}  // namespace
}  // namespace game::mechanisms::testing
