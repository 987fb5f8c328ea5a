// The story dialog over a few stories of its own: lines in order with their speakers, the line timing,
// the grace period, the auto-dismiss, a dismissed story staying away until another level's story was
// asked for, and the commentary kept quiet while the panel shows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/texts/story_text.h"

namespace game::texts {
namespace {

using Type = DialogZimborType;

struct BlockCounter {
  bool blocked = false;
  int blocks = 0;
};

class StoryTextTest : public testing::Test {
 protected:
  void SetUp() override {
    stories = {{1, "Hello.\n\nWho speaks?\r\nIt is me."}, {2, "Only one line."}, {3, ""}};
    story.storyLabels.resize(4);
    const Type defaults[] = {Type::DialogZimbor1, Type::DialogZimbor2, Type::DialogZimbor1,
                             Type::DialogZimbor3};
    for (int i = 0; i < 4; ++i) story.storyLabels[i].dialogZimborType = defaults[i];
    story.dialogZimbors = {StoryText::DialogZimbor{{1, 0, 0, 1}}, StoryText::DialogZimbor{{0, 1, 0, 1}},
                           StoryText::DialogZimbor{{0, 0, 1, 1}}};
    story.getStoryEntry = [this](int level) -> const std::string* {
      auto it = stories.find(level);
      return it == stories.end() ? nullptr : &it->second;
    };
    story.blockZimborTexts = [this] {
      commentary.blocked = true;
      ++commentary.blocks;
    };
    story.unblockZimborTexts = [this] { commentary.blocked = false; };
    story.playClickSfx = [this] { ++clicks; };
    story.SetUnblockZimborTexts(true);
    story.Setup();
  }
  // Runs frames of 10 ms, on real and game time alike unless paused.
  void Run(float seconds, bool paused = false) {
    for (int i = 0; i < static_cast<int>(seconds / 0.01f + 0.5f); ++i)
      story.Update(0.01f, paused ? 0.0f : 0.01f);
  }
  std::vector<std::pair<std::string, Type>> Shown() const {
    std::vector<std::pair<std::string, Type>> shown;
    for (const auto& label : story.storyLabels)
      if (label.shown) shown.emplace_back(label.text, label.dialogZimborType);
    return shown;
  }

  std::map<int, std::string> stories;
  StoryText story;
  BlockCounter commentary;
  int clicks = 0;
};

TEST_F(StoryTextTest, LinesShowInOrderWithTheirSpeakersAndBlankLinesDropped) {
  story.ShowStory(1);
  EXPECT_TRUE(story.IsVisible());
  EXPECT_TRUE(commentary.blocked);
  std::vector<std::pair<std::string, Type>> expected = {{"Hello.", Type::DialogZimbor1},
                                                        {"Who speaks?", Type::DialogZimbor2},
                                                        {"It is me.", Type::DialogZimbor1}};
  EXPECT_EQ(Shown(), expected);
  EXPECT_FALSE(story.storyLabels[3].shown);
  EXPECT_EQ(story.storyLabels[1].frameColor, glm::vec4(0, 1, 0, 1));
}

TEST_F(StoryTextTest, TheLevelsSpeakerListOverridesWhereItSaysSoAndNoneKeepsTheDefault) {
  const Type override[] = {Type::DialogZimbor3, Type::None};
  story.ShowStory(1, override);
  EXPECT_EQ(story.storyLabels[0].dialogZimborType, Type::DialogZimbor3);
  EXPECT_EQ(story.storyLabels[0].frameColor, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(story.storyLabels[1].dialogZimborType, Type::DialogZimbor2);
  EXPECT_EQ(story.storyLabels[2].dialogZimborType, Type::DialogZimbor1);
}

TEST_F(StoryTextTest, FurtherLinesFadeInOneByOneAfterTheirPause) {
  story.ShowStory(1);
  EXPECT_EQ(story.storyLabels[0].alpha, 1.0f);
  Run(0.69f);
  EXPECT_EQ(story.storyLabels[1].alpha, 0.0f);
  Run(0.16f);  // halfway through its fade
  EXPECT_GT(story.storyLabels[1].alpha, 0.2f);
  EXPECT_LT(story.storyLabels[1].alpha, 0.8f);
  Run(0.16f);
  EXPECT_EQ(story.storyLabels[1].alpha, 1.0f);
  // Line 3 waits 0.7 s after line 2 has fully appeared.
  Run(0.65f);
  EXPECT_EQ(story.storyLabels[2].alpha, 0.0f);
  Run(0.4f);
  EXPECT_EQ(story.storyLabels[2].alpha, 1.0f);
}

TEST_F(StoryTextTest, ATapInTheGracePeriodDoesNothingALaterTapDismisses) {
  story.ShowStory(2);
  Run(0.31f);  // the panel has fully appeared
  EXPECT_EQ(story.GetPanelAlpha(), 1.0f);
  Run(0.4f);
  story.OnStoryButton();
  EXPECT_TRUE(story.IsVisible());
  EXPECT_EQ(clicks, 0);
  Run(0.15f);
  story.OnStoryButton();
  EXPECT_EQ(clicks, 1);
  Run(0.31f);
  EXPECT_FALSE(story.IsVisible());
  EXPECT_FALSE(commentary.blocked);
}

TEST_F(StoryTextTest, WithoutATapThePanelHidesAfterTenSecondsOfGameTime) {
  story.ShowStory(2);
  Run(5.0f);
  Run(20.0f, /*paused=*/true);  // the timer stands still during a pause
  EXPECT_TRUE(story.IsVisible());
  Run(5.1f);
  Run(0.31f);
  EXPECT_FALSE(story.IsVisible());
  EXPECT_EQ(clicks, 0);
}

TEST_F(StoryTextTest, ADismissedStoryStaysAwayUntilAnotherLevelsStoryWasAskedFor) {
  story.ShowStory(1);
  Run(1.0f);
  story.OnStoryButton();
  Run(0.31f);
  ASSERT_FALSE(story.IsVisible());
  // Restarting the level asks again: nothing shows, but Zimbor is still kept quiet.
  int blocks = commentary.blocks;
  story.ShowStory(1);
  EXPECT_FALSE(story.IsVisible());
  EXPECT_EQ(commentary.blocks, blocks + 1);
  // Another level (even one without a story) and back shows it again.
  story.ShowStory(3);
  EXPECT_FALSE(story.IsVisible());
  story.ShowStory(1);
  EXPECT_TRUE(story.IsVisible());
  EXPECT_EQ(story.GetDialogLines().front(), "Hello.");
}

TEST_F(StoryTextTest, AStoryNotDismissedShowsAgainWhenAskedForAfterItHid) {
  story.ShowStory(2);
  story.HideStory();  // the level's interface hid before the player saw it through
  Run(0.31f);
  story.ShowStory(2);
  EXPECT_TRUE(story.IsVisible());
}

TEST_F(StoryTextTest, HidingWithoutUnblockingLeavesTheCommentaryBlocked) {
  story.SetUnblockZimborTexts(false);
  story.ShowStory(2);
  story.HideStory();
  Run(0.6f);
  EXPECT_FALSE(story.IsVisible());
  EXPECT_TRUE(commentary.blocked);
}

}  // namespace
}  // namespace game::texts
