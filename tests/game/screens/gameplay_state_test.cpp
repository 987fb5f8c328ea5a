// The gameplay screen over a real level: its buttons restart the level and turn the view (the next
// swipe follows the turned view), a tap on a button moves nothing, buttons show as the level's settings
// say, and the level pauses with Zimbor blocked whenever another screen is current.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/widget_lookup.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_session.h"
#include "game/player/zimbor.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"

namespace {

using game::flow::LevelSession;

// Open ground all round the start, so a swipe rolls whichever way the view is turned.
constexpr const char* FIELD = R"(
level showLevelsButton=false
legend S tile StartTile
legend o tile Tile
layer 0
  o o o
  o S o
  o o o
end
)";

constexpr const char* WITHOUT_BUTTONS = R"(
level showOptionsButton=false showEncyclopediaButton=false showLevelsButton=false
level showLevelRestartButton=false showCameraRotationButtons=false
legend S tile StartTile
legend o tile Tile
layer 0
  S o
end
)";

class GameplayStateTest : public ::testing::Test {
 protected:
  LevelSession session{engine::resources::Resources(), LevelSession::DEFAULT_FRAME_SECONDS,
                       game::screens::AddScreens};
  game::screens::SessionScriptTarget target{session};

  void Load(const char* level) {
    session.AddLevelText("001", level, "field.level");
    std::string error;
    ASSERT_TRUE(session.Load("001", error)) << error;
    // The buttons fade in once the level has appeared.
    session.RunUntil([&] { return !engine::ui::ListInputWidgets(session.GetScene()).empty(); }, 2.0f);
  }

  glm::ivec2 ZimborCell() const {
    const glm::vec3 position = session.GetZimbor()->GetTransform().GetPosition();
    return glm::ivec2(glm::round(glm::vec2(position.x, position.z)));
  }

  std::vector<std::string> Widgets() {
    std::vector<std::string> names;
    for (const engine::ui::InputWidget& widget : engine::ui::ListInputWidgets(session.GetScene())) {
      names.push_back(widget.name);
    }
    return names;
  }

  void Play(const std::string& script) {
    std::string error;
    ASSERT_TRUE(game::screens::PlayScreenScript(target, script, error)) << error;
  }
};

TEST_F(GameplayStateTest, ShowsTheButtonsTheLevelAsksFor) {
  Load(FIELD);
  session.RunFrames(60);
  EXPECT_EQ(game::screens::GetCurrentScreenName(session.GetScene()), "gameplay");
  const std::vector<std::string> widgets = Widgets();
  for (const char* name : {"optionsButton", "encyclopediaButton", "restartLevelButton", "rotateLeftButton",
                           "rotateRightButton"}) {
    EXPECT_NE(std::find(widgets.begin(), widgets.end(), name), widgets.end()) << name;
  }
  EXPECT_EQ(std::find(widgets.begin(), widgets.end(), "levelsButton"), widgets.end());
}

TEST_F(GameplayStateTest, ALevelWithoutButtonsShowsNone) {
  Load(WITHOUT_BUTTONS);
  session.RunFrames(60);
  EXPECT_TRUE(Widgets().empty());
}

TEST_F(GameplayStateTest, TheRestartButtonLoadsTheLevelAgain) {
  Load(FIELD);
  Play("R");
  ASSERT_NE(ZimborCell(), glm::ivec2(1, -1));
  int showings = 0;
  session.GetController().onLevelShowing.Add([&](int) { ++showings; });
  Play("[restartLevelButton]");
  ASSERT_TRUE(session.RunUntil([&] { return showings == 1 && session.IsReadyForMove(); }));
  const glm::vec3 start = session.GetController().GetStartTile()->GetTransform().GetPosition();
  EXPECT_EQ(ZimborCell(), glm::ivec2(glm::round(glm::vec2(start.x, start.z))));
}

TEST_F(GameplayStateTest, ATapOnAButtonMovesNothingAndTheTurnedViewTurnsTheNextSwipe) {
  Load(FIELD);
  const glm::ivec2 start = ZimborCell();
  // A held swipe is a real finger on the screen; once for the plain view.
  Play("R1");
  const glm::ivec2 plain = ZimborCell() - start;
  Play("[restartLevelButton]");
  ASSERT_TRUE(session.RunUntil([&] { return session.IsReadyForMove() && ZimborCell() == start; }));
  Play("[rotateLeftButton]");
  EXPECT_EQ(ZimborCell(), start) << "the tap rolled Zimbor";
  session.RunFrames(90);  // the view turns
  Play("R1");
  const glm::ivec2 turned = ZimborCell() - start;
  EXPECT_NE(turned, plain);
  // A quarter turn: the roll goes at right angles to the plain one.
  EXPECT_EQ(turned.x * plain.x + turned.y * plain.y, 0);
}

TEST_F(GameplayStateTest, ZimborIsBlockedAndTheLevelPausedBehindAnotherScreen) {
  Load(FIELD);
  game::screens::GameStatesManager* states = game::screens::FindGameStates(session.GetScene());
  ASSERT_NE(states, nullptr);
  ASSERT_FALSE(session.GetController().IsPaused());
  states->OpenLanguagesMenu();
  session.RunFrames(60);
  EXPECT_EQ(game::screens::GetCurrentScreenName(session.GetScene()), "languages");
  EXPECT_TRUE(session.GetController().IsPaused());
  EXPECT_FALSE(session.GetZimbor()->CanMove());
  EXPECT_FALSE(session.GetController().IsInGameplay());
  // The back key on the languages screen goes back to play.
  Play("<");
  session.RunFrames(60);
  EXPECT_EQ(game::screens::GetCurrentScreenName(session.GetScene()), "gameplay");
  EXPECT_FALSE(session.GetController().IsPaused());
  EXPECT_TRUE(session.GetZimbor()->CanMove());
}

TEST_F(GameplayStateTest, AScriptNamesAWidgetThatIsNotThere) {
  Load(FIELD);
  std::string error;
  EXPECT_FALSE(game::screens::PlayScreenScript(target, "[levelsButton]", error));
  EXPECT_NE(error.find("'levelsButton'"), std::string::npos) << error;
  EXPECT_FALSE(game::screens::PlayScreenScript(target, "[restartLevelButton", error));
  EXPECT_NE(error.find("no ']'"), std::string::npos) << error;
}

}  // namespace
