// The story dialog on the gameplay screen over the real story levels: the lines appear in order with
// the speakers the level names, Zimbor keeps quiet meanwhile, a tap in the grace period does nothing
// and a later one hides the dialog and lets Zimbor speak, and a restart does not bring a dismissed
// story back (that another level's story lets it come back is the dialog's own test).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/game_controller.h"
#include "game/flow/level_session.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"
#include "game/texts/zimbor_text_controller.h"

namespace {

using game::texts::DialogZimborType;

class StoryPanelTest : public ::testing::Test {
 protected:
  game::flow::LevelSession session{engine::resources::Resources(),
                                   game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                   game::screens::AddScreens};
  game::screens::SessionScriptTarget target{session};

  const game::texts::StoryText& Story() {
    return game::screens::FindGameStates(session.GetScene())->gameplayState->GetStoryText();
  }
  void Tap(const std::string& widget) {
    std::string error;
    ASSERT_TRUE(game::screens::PlayScreenScript(target, "[" + widget + "]", error)) << error;
  }
  void WaitForTheLevel() {
    ASSERT_TRUE(session.RunUntil([&] { return session.IsReadyForMove(); }));
  }
  std::vector<std::pair<DialogZimborType, std::string>> Shown() {
    std::vector<std::pair<DialogZimborType, std::string>> lines;
    for (const auto& line : Story().GetShownLines()) lines.emplace_back(line.speaker, line.text);
    return lines;
  }
};

TEST_F(StoryPanelTest, AStoryLevelTellsItsDialogOnceAndARestartDoesNotTellItAgain) {
  std::string error;
  ASSERT_TRUE(session.Load("001", error)) << error;
  WaitForTheLevel();
  ASSERT_TRUE(Story().IsVisible());
  const auto* commentary = game::texts::ZimborTextController::instance(session.GetScene());
  EXPECT_TRUE(commentary->AreTextsBlocked());
  session.RunFrames(150);  // every line has faded in
  EXPECT_EQ(Shown(), (std::vector<std::pair<DialogZimborType, std::string>>{
                         {DialogZimborType::DialogZimbor2, "Good morning, little cube. Can you roll?"},
                         {DialogZimborType::DialogZimbor1, "Roll? I… I think I can!"},
                         {DialogZimborType::DialogZimbor2, "Then follow the arrows to the glowing tile."}}));

  // Long past the grace period: a tap hides the dialog and Zimbor may speak again.
  Tap("storyPanel");
  session.RunFrames(30);
  EXPECT_FALSE(Story().IsVisible());
  EXPECT_FALSE(commentary->AreTextsBlocked());

  int showings = 0;
  session.GetController().onLevelShowing.Add([&](int) { ++showings; });
  session.GetController().RestartLevel(false);  // what the restart button asks for
  ASSERT_TRUE(session.RunUntil([&] { return showings == 1 && session.IsReadyForMove(); }));
  session.RunFrames(10);
  EXPECT_FALSE(Story().IsVisible()) << "a restart brought the dismissed story back";

  EXPECT_EQ(session.GetController().GetCurrentLevelUnitName(), "001");
}

TEST_F(StoryPanelTest, ATapInTheGracePeriodDoesNothing) {
  std::string error;
  ASSERT_TRUE(session.Load("002", error)) << error;
  // The panel has faded in (0.3 s) but its half-second grace period is still running.
  ASSERT_TRUE(session.RunUntil([&] { return Story().GetPanelAlpha() >= 1.0f; }));
  Tap("storyPanel");
  session.RunFrames(30);
  EXPECT_TRUE(Story().IsVisible());
}

}  // namespace
