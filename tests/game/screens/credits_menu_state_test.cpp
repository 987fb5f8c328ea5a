// The credits over a level: opened from the options they roll round for as long as they stay open,
// faster while a finger rests on the screen; at a chapter's end they run once, wait a second and close
// into the chapters screen, once, even when the player closes them in that second too.
#include <gtest/gtest.h>

#include "game/flow/level_session.h"
#include "game/screens/credits_menu_state.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/screens_content.h"

namespace {

using game::flow::LevelSession;
using game::screens::CreditsMenuState;
using game::screens::GameStatesManager;

constexpr const char* FIELD = R"(
level showLevelsButton=false
legend S tile StartTile
legend o tile Tile
layer 0
  o S o
end
)";

class CreditsMenuStateTest : public ::testing::Test {
 protected:
  LevelSession session{engine::resources::Resources(), LevelSession::DEFAULT_FRAME_SECONDS,
                       game::screens::AddScreens};
  GameStatesManager* states = nullptr;
  CreditsMenuState* credits = nullptr;

  void SetUp() override {
    session.AddLevelText("001", FIELD, "field.level");
    std::string error;
    ASSERT_TRUE(session.Load("001", error)) << error;
    states = GameStatesManager::instance(session.GetScene());
    credits = session.GetScene().FindFirstOfType<CreditsMenuState>(true);
    ASSERT_TRUE(session.RunUntil([&] { return !states->IsStateChanging(); }, 3.0f));
  }
  std::string Screen() { return game::screens::GetCurrentScreenName(session.GetScene()); }
};

TEST_F(CreditsMenuStateTest, FromTheOptionsTheyRollRoundUntilClosedAndAFingerSpeedsThemUp) {
  states->OpenCreditsMenu(false);
  ASSERT_TRUE(session.RunUntil([&] { return Screen() == "credits" && !states->IsStateChanging(); }, 3.0f));
  const float start = credits->GetContentY();
  // Past the ramp at the start, the speed is the authored one.
  session.RunFrames(static_cast<int>(2.0f / LevelSession::DEFAULT_FRAME_SECONDS));
  EXPECT_FLOAT_EQ(credits->GetScrollSpeed(), credits->scrollSpeed);
  session.GetInput().PressFinger(1, {10.0f, 10.0f});
  session.RunFrames(static_cast<int>(6.0f / LevelSession::DEFAULT_FRAME_SECONDS));
  EXPECT_GT(credits->GetScrollSpeed(), credits->scrollSpeed * 1.9f);
  session.GetInput().ReleaseFinger(1, {10.0f, 10.0f});
  session.RunFrames(static_cast<int>(6.0f / LevelSession::DEFAULT_FRAME_SECONDS));
  EXPECT_LT(credits->GetScrollSpeed(), credits->scrollSpeed * 1.1f);
  // Round again from below the screen once the last line has gone.
  bool wrapped = false;
  float previous = credits->GetContentY();
  ASSERT_TRUE(session.RunUntil(
      [&] {
        wrapped = credits->GetContentY() < previous;
        previous = credits->GetContentY();
        return wrapped;
      },
      120.0f));
  EXPECT_LT(credits->GetContentY(), start);
  EXPECT_EQ(Screen(), "credits");
  // Closed, they go back to the options they are opened from; opened again, they start from the top.
  credits->OnCloseButton();
  ASSERT_TRUE(session.RunUntil([&] { return Screen() == "options" && !states->IsStateChanging(); }, 3.0f));
  states->OpenCreditsMenu(false);
  session.RunFrames(1);
  EXPECT_FLOAT_EQ(credits->GetContentY(), start);
}

TEST_F(CreditsMenuStateTest, AtAChaptersEndTheyCloseOnceIntoTheChapters) {
  states->OpenCreditsMenu(true);
  ASSERT_TRUE(session.RunUntil([&] { return Screen() == "credits" && !states->IsStateChanging(); }, 5.0f));
  EXPECT_TRUE(credits->IsChapterEndMode());
  // The last line goes by; in the second after it the player closes them as well.
  ASSERT_TRUE(session.RunUntil([&] { return credits->GetContentY() > credits->GetContentHeight(); }, 120.0f));
  session.RunFrames(30);
  EXPECT_EQ(Screen(), "credits");
  credits->OnCloseButton();
  int changes = 0;
  bool wasChanging = false;
  session.RunUntil(
      [&] {
        if (states->IsStateChanging() && !wasChanging) ++changes;
        wasChanging = states->IsStateChanging();
        return false;
      },
      4.0f);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Screen(), "chapters");
  EXPECT_FALSE(credits->IsChapterEndMode());
}

}  // namespace
