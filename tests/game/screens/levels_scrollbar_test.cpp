// The levels menu's strip: however many levels, only one button more than fits exists and the buttons
// go round as it scrolls; centring takes the shorter way round the loop; a short strip stands still
// with every entry in full view; and the fading edge slots take no taps.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "game/flow/level_session.h"
#include "game/screens/levels_menu_state.h"
#include "game/screens/levels_scrollbar.h"
#include "game/screens/screens_content.h"

namespace {

using game::flow::LevelSession;
using game::screens::LevelsScrollbar;
using game::screens::LevelsScrollbarButton;

class LevelsScrollbarTest : public ::testing::Test {
 protected:
  LevelSession session{engine::resources::Resources(), LevelSession::DEFAULT_FRAME_SECONDS,
                       game::screens::AddScreens};
  LevelsScrollbar& strip =
      *session.GetScene().FindFirstOfType<game::screens::LevelsMenuState>(true)->levelsScrollbar;

  float Width() const { return strip.data.itemWidth; }
  // The entries the visible slots show, left to right.
  std::vector<int> VisibleEntries() const {
    std::vector<std::pair<float, int>> placed;
    for (const LevelsScrollbarButton* item : strip.GetItems()) {
      const float s = strip.GetContentPosition() + item->GetX();
      if (s + Width() > 0.0f && s < Width() * strip.data.visibleItemsCount)
        placed.push_back({s, item->GetLevelIndex()});
    }
    std::sort(placed.begin(), placed.end());
    std::vector<int> entries;
    for (const auto& [x, entry] : placed) entries.push_back(entry);
    return entries;
  }
};

TEST_F(LevelsScrollbarTest, ThreeHundredLevelsGoRoundOnEightButtons) {
  strip.Setup(300, 150, 0, false, LevelsScrollbar::INVALID_LEVEL_INDEX);
  EXPECT_EQ(strip.GetItems().size(), 8u);
  // Dragged one way, then the other, far past both ends of the loop.
  for (const float step : {-37.0f, 53.0f}) {
    for (int frame = 0; frame < 3000; ++frame) {
      strip.SetContentPosition(strip.GetContentPosition() + step);
      strip.LateUpdate();
      const std::vector<int> entries = VisibleEntries();
      ASSERT_GE(entries.size(), 7u);
      for (std::size_t i = 1; i < entries.size(); ++i)
        ASSERT_EQ(entries[i], entries[i - 1] % 300 + 1) << frame;
    }
  }
  // Rebuilt on every opening, still from the same buttons.
  strip.Setup(40, 3, 2, true, 41);
  strip.Setup(300, 1, 0, false, LevelsScrollbar::INVALID_LEVEL_INDEX);
  EXPECT_EQ(strip.GetCreatedButtonsCount(), 8);
}

TEST_F(LevelsScrollbarTest, CentringTakesTheShorterWayRoundAndFadesTheEdges) {
  strip.Setup(20, 1, 0, false, LevelsScrollbar::INVALID_LEVEL_INDEX);
  const float start = strip.GetContentPosition();
  EXPECT_FLOAT_EQ(start, strip.GetContentPositionForCenteredLevelIndex(1));
  // Entry 20 is one step back round the loop, not nineteen forward.
  strip.SetCurrentLevelIndex(20, false);
  float farthest = 0.0f;
  session.RunUntil(
      [&] {
        farthest = std::max(farthest, std::abs(strip.GetContentPosition() - start));
        return !strip.IsMoving();
      },
      2.0f);
  EXPECT_NEAR(farthest, Width(), 0.01f);
  const std::vector<int> entries = VisibleEntries();
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[3], 20);
  // The two edge slots are shown fading and cannot be tapped; the ones between can.
  for (const LevelsScrollbarButton* item : strip.GetItems()) {
    const float slot = std::round((strip.GetContentPosition() + item->GetX()) / Width());
    if (slot < 0.0f || slot > 6.0f) continue;
    const bool edge = slot == 0.0f || slot == 6.0f;
    EXPECT_EQ(item->IsInteractable(), !edge) << slot;
    EXPECT_EQ(item->HasRegularColors(), item->GetLevelIndex() != 20);
  }
}

TEST_F(LevelsScrollbarTest, AShortStripStandsStillWithEveryEntryInFullView) {
  // Three unlocked levels past an opening of two, and the locked one after them.
  strip.Setup(5, 4, 2, true, 6);
  ASSERT_TRUE(strip.HasSmallItemsCount());
  ASSERT_EQ(strip.GetItems().size(), 4u);
  std::set<int> levels;
  for (const LevelsScrollbarButton* item : strip.GetItems()) {
    levels.insert(item->GetLevelIndex());
    EXPECT_FLOAT_EQ(item->GetOpacity(), 1.0f);
    EXPECT_EQ(item->IsLocked(), item->GetLevelIndex() == 6);
    EXPECT_EQ(item->HasRegularColors(), item->GetLevelIndex() != 4);
  }
  EXPECT_EQ(levels, (std::set<int>{3, 4, 5, 6}));
  // Centred, and it stays put while the highlight moves.
  const float position = strip.GetContentPosition();
  EXPECT_FLOAT_EQ(position, Width() * 1.5f);
  strip.SetCurrentLevelIndex(5, false);
  session.RunFrames(30);
  strip.LateUpdate();
  EXPECT_FLOAT_EQ(strip.GetContentPosition(), position);
  for (const LevelsScrollbarButton* item : strip.GetItems())
    EXPECT_EQ(item->HasRegularColors(), item->GetLevelIndex() != 5);
  // Nothing to show at all breaks nothing either.
  strip.Setup(2, 1, 2, false, LevelsScrollbar::INVALID_LEVEL_INDEX);
  EXPECT_EQ(strip.GetLevelsCount(), 0);
  strip.SetCurrentLevelIndex(1, false);
  strip.LateUpdate();
}

}  // namespace
