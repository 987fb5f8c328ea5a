// The gameplay screen's help with moves, tapped as a player taps: the hint button comes after the
// second restart, each tap shows one more move of a shortest way, a hinted move played uses up its
// arrow, and the undo button takes a roll back as the undo itself does.
#include <string>

#include <gtest/gtest.h>

#include "game/flow/level_session.h"
#include "game/flow/solver/level_solver.h"
#include "game/flow/solver/search_session.h"
#include "game/flow/undo_controller.h"
#include "game/flow/way_out_watch.h"
#include "game/screens/gameplay_move_help.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"

namespace {

using game::flow::LevelSession;
using game::screens::GameplayMoveHelp;

TEST(GameplayMoveHelp, HintsShowAShortestWayOneMoreMoveATap) {
  LevelSession session(engine::resources::Resources(), LevelSession::DEFAULT_FRAME_SECONDS,
                       game::screens::AddScreens);
  game::flow::solver::SilenceMusic(session);
  session.WatchWayOut();
  std::string error;
  ASSERT_TRUE(session.Load("007", error)) << error;
  auto* help = session.GetScene().FindFirstOfType<GameplayMoveHelp>(true);
  ASSERT_NE(help, nullptr);
  // No hint before the second restart.
  EXPECT_FALSE(game::screens::PlaySessionScript(session, "[restartLevelButton]......[hintButton]", error));
  ASSERT_TRUE(game::screens::PlaySessionScript(session, "[restartLevelButton]......", error)) << error;
  EXPECT_EQ(help->GetRestartsCount(), 2);

  const std::string way =
      game::flow::solver::SolveLevel(game::flow::solver::LevelSource::FromUnit("007")).moves;
  ASSERT_GE(way.size(), 3u);
  ASSERT_TRUE(game::screens::PlaySessionScript(session, "[hintButton].", error)) << error;
  // The arrows wait for the search of the board on screen.
  session.RunUntil([&] { return !help->GetShownHint().empty(); }, 5.0f);
  EXPECT_EQ(help->GetShownHint(), way.substr(0, 1));
  ASSERT_TRUE(game::screens::PlaySessionScript(session, "[hintButton].", error)) << error;
  EXPECT_EQ(help->GetShownHint(), way.substr(0, 2));
  // Following the first arrow leaves the second one, now the next move.
  ASSERT_TRUE(game::screens::PlaySessionScript(session, way.substr(0, 1) + "..", error)) << error;
  session.RunUntil([&] { return help->GetShownHint().size() == 1; }, 5.0f);
  EXPECT_EQ(help->GetShownHint(), way.substr(1, 1));
  // Another move than the hinted one puts the arrows away; the undo button takes it back.
  const std::string before = game::flow::UndoController::instance(session.GetScene())->GetMovesScript();
  const char other = way[1] == 'L' ? 'R' : 'L';
  ASSERT_TRUE(game::screens::PlaySessionScript(session, std::string(1, other) + "..", error)) << error;
  if (game::flow::UndoController::instance(session.GetScene())->GetMovesScript() != before) {
    EXPECT_EQ(help->GetShownHint(), "");
    ASSERT_TRUE(game::screens::PlaySessionScript(session, "[undoButton]..", error)) << error;
    EXPECT_EQ(game::flow::UndoController::instance(session.GetScene())->GetMovesScript(), before);
  }
}

}  // namespace
