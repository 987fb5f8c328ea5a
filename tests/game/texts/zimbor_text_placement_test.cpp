// The speech bubble's side: on a 4:3 tablet, a 16:9 screen and a 20:9 phone, with Zimbor in each corner
// of where the board shows, the chosen pivot keeps the whole bubble (a short remark and a tall one) on
// screen; the top-right corner mirrors it both ways; a pivot that still fits stays; none fitting keeps it.
#include <gtest/gtest.h>

#include "game/texts/zimbor_text_placement.h"

namespace game::texts {
namespace {

struct Screen {
  const char* name;
  glm::vec2 pixels;
};

// The layer is laid out for a 1080-unit-wide portrait screen and scaled to the real width.
TextPlacement PlacementOn(const Screen& screen, glm::vec2 bubbleSize) {
  TextPlacement placement;
  placement.parentScale = glm::vec2(screen.pixels.x / 1080.0f);
  placement.parentRect = {{0.0f, 0.0f}, screen.pixels};
  placement.bubbleSize = bubbleSize;
  return placement;
}

TEST(ZimborTextPlacementTest, TheBubbleStaysOnScreenWithZimborInEveryCornerOfTheBoard) {
  const Screen screens[] = {{"4:3 tablet", {1536.0f, 2048.0f}},
                            {"16:9 screen", {1080.0f, 1920.0f}},
                            {"20:9 phone", {1080.0f, 2400.0f}}};
  // A short remark, and a tall three-line German one.
  const glm::vec2 bubbles[] = {{320.0f, 110.0f}, {420.0f, 260.0f}};
  for (const Screen& screen : screens) {
    for (const glm::vec2& bubble : bubbles) {
      const TextPlacement placement = PlacementOn(screen, bubble);
      // The board's corners sit a little inside the screen's edges.
      const glm::vec2 margin = screen.pixels * 0.08f;
      const glm::vec2 corners[] = {margin,
                                   {screen.pixels.x - margin.x, margin.y},
                                   {margin.x, screen.pixels.y - margin.y},
                                   screen.pixels - margin};
      for (const glm::vec2& zimbor : corners) {
        const TextPivot pivot = placement.ChoosePivot(TextPivot::None, zimbor);
        ASSERT_NE(pivot, TextPivot::None) << screen.name << " at " << zimbor.x << "," << zimbor.y;
        const ScreenRect rect =
            placement.GetBubbleRect(pivot, placement.GetPosition(pivot, zimbor) - placement.GetOffset(pivot));
        EXPECT_GE(rect.min.x, 0.0f) << screen.name;
        EXPECT_GE(rect.min.y, 0.0f) << screen.name;
        EXPECT_LE(rect.min.x + rect.size.x, screen.pixels.x) << screen.name;
        EXPECT_LE(rect.min.y + rect.size.y, screen.pixels.y) << screen.name;
      }
    }
  }
}

TEST(ZimborTextPlacementTest, TheTopRightCornerMirrorsTheBubbleBothWays) {
  const TextPlacement placement = PlacementOn({"16:9", {1080.0f, 1920.0f}}, {320.0f, 110.0f});
  const TextPivot pivot = placement.ChoosePivot(TextPivot::None, {1000.0f, 1850.0f});
  EXPECT_EQ(pivot, TextPivot::RightTop);
  EXPECT_EQ(GetMirroringScale(pivot), glm::vec3(-1.0f, -1.0f, 1.0f));
  EXPECT_EQ(GetWidgetPivot(pivot), glm::vec2(1.0f, 1.0f));
}

TEST(ZimborTextPlacementTest, AFittingPivotStaysAndNoneFittingKeepsTheCurrentOne) {
  const TextPlacement placement = PlacementOn({"16:9", {1080.0f, 1920.0f}}, {320.0f, 110.0f});
  // In the middle every pivot fits: a new bubble takes the first, a shown one keeps its side.
  EXPECT_EQ(placement.ChoosePivot(TextPivot::None, {540.0f, 960.0f}), TextPivot::LeftBottom);
  EXPECT_EQ(placement.ChoosePivot(TextPivot::RightTop, {540.0f, 960.0f}), TextPivot::RightTop);
  const TextPlacement tooBig = PlacementOn({"16:9", {1080.0f, 1920.0f}}, {2000.0f, 110.0f});
  EXPECT_EQ(tooBig.ChoosePivot(TextPivot::LeftTop, {540.0f, 960.0f}), TextPivot::LeftTop);
}

}  // namespace
}  // namespace game::texts
