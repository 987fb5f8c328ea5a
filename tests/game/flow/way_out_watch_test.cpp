// Whether the end can still be reached: the known losing second moves of two first-chapter levels are
// told within a second of play, while the shipped solutions never are, and the way the watch finds from
// each board, followed move by move, finishes every shipped level in its optimal number of moves.
#include <string>

#include <gtest/gtest.h>

#include "game/flow/level_session.h"
#include "game/flow/solver/search_session.h"
#include "game/flow/way_out_watch.h"
#include "game/presentation/audio_controller.h"
#include "tests/support/shipped_solutions.h"

namespace {

using game::flow::LevelSession;
using game::flow::WayOutWatch;
using Verdict = game::flow::WayOutWatch::Verdict;

WayOutWatch& WatchOf(LevelSession& session) {
  return *WayOutWatch::instance(session.GetScene());
}

// A verdict is about a board at rest.
void SettleBoard(LevelSession& session) {
  game::flow::solver::BoardStateReader reader;
  reader.Bind(session.GetController());
  game::flow::solver::WaitForRest(session, reader, 5.0f);
}

struct LosingCase {
  const char* level;
  const char* moves;
};

class LosingMoves : public ::testing::TestWithParam<LosingCase> {};

TEST_P(LosingMoves, AreToldWithinASecondOfPlay) {
  LevelSession session;
  game::flow::solver::SilenceMusic(session);
  session.WatchWayOut();
  std::string error;
  ASSERT_TRUE(session.Load(GetParam().level, error)) << error;
  int told = 0;
  WatchOf(session).onNoWayOut.Add([&told] { ++told; });
  ASSERT_TRUE(session.PlayScript(GetParam().moves, error)) << error;
  // The search takes a slice of real time each frame: a sanitizer build's slower code needs more frames.
#if defined(__SANITIZE_ADDRESS__)
  constexpr float WITHIN_SECONDS = 10.0f;
#else
  constexpr float WITHIN_SECONDS = 1.0f;
#endif
  EXPECT_TRUE(session.RunUntil([&] { return told > 0; }, WITHIN_SECONDS));
  EXPECT_EQ(WatchOf(session).GetVerdict(), Verdict::NoWayOut);
  EXPECT_EQ(told, 1);
}

// The watch's own board is a whole headless game: its music must stay unmade, since a track made whole
// in one frame would cost the player that frame.
TEST(SilencedSession, NeverTakesUpAMusicTrack) {
  LevelSession session;
  game::flow::solver::SilenceMusic(session);
  std::string error;
  ASSERT_TRUE(session.Load("001", error)) << error;
  session.RunFrames(30);
  const game::presentation::AudioController* audio = session.GetMainContent().audio;
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->IsMusicEnabled());
  EXPECT_FALSE(audio->IsWaitingForMusicTrack());
  for (const int channel : {1, 2}) {
    const engine::audio::AudioSource* source = audio->GetMusicChannel(channel);
    EXPECT_TRUE(!source || !source->clip) << "music channel " << channel << " holds a track";
  }
}

INSTANTIATE_TEST_SUITE_P(FirstChapter, LosingMoves,
                         ::testing::Values(LosingCase{"007", "RL"}, LosingCase{"007", "RB"},
                                           LosingCase{"016", "RR"}));

class ShippedLevel : public ::testing::TestWithParam<zimbor_tests::ShippedSolution> {};

TEST_P(ShippedLevel, StoredSolutionNeverLoses) {
  const auto& solution = GetParam();
  LevelSession session;
  game::flow::solver::SilenceMusic(session);
  session.WatchWayOut();
  std::string error;
  ASSERT_TRUE(session.Load(solution.unitName, error)) << error;
  for (const char move : solution.moves) {
    if (session.IsLevelFinished()) break;
    SettleBoard(session);
    EXPECT_NE(WatchOf(session).Decide(), Verdict::NoWayOut)
        << "after " << WatchOf(session).GetSearchedMoves();
    ASSERT_TRUE(game::flow::solver::PlayMovesAtRest(session, std::string(1, move), error)) << error;
  }
  EXPECT_TRUE(session.IsLevelFinished());
}

TEST_P(ShippedLevel, FollowingTheWayOutFinishesInTheOptimalMoves) {
  const auto& solution = GetParam();
  LevelSession session;
  game::flow::solver::SilenceMusic(session);
  session.WatchWayOut();
  ASSERT_GT(solution.optimalLength, 0) << "the solution file says no optimal length";
  std::string error;
  ASSERT_TRUE(session.Load(solution.unitName, error)) << error;
  int played = 0;
  while (!session.IsLevelFinished() && played <= solution.optimalLength) {
    SettleBoard(session);
    ASSERT_EQ(WatchOf(session).Decide(), Verdict::WayOut) << "after " << WatchOf(session).GetSearchedMoves();
    const std::string way = WatchOf(session).GetWayOut();
    ASSERT_FALSE(way.empty());
    if (played == 0) {
      EXPECT_EQ(static_cast<int>(way.size()), solution.optimalLength);
    }
    ASSERT_TRUE(game::flow::solver::PlayMovesAtRest(session, way.substr(0, 1), error)) << error;
    ++played;
  }
  EXPECT_TRUE(session.IsLevelFinished());
  EXPECT_EQ(played, solution.optimalLength);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(zimbor_tests::LoadShippedSolutions()),
                         [](const auto& info) { return info.param.unitName; });

}  // namespace
