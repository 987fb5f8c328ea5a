// Vector shapes drawn into pixels: edges on pixel lines are hard, edges between share the pixel by the
// area covered, overlapping outlines of a layer join, rings keep their hole, cutting layers erase and
// coloured layers paint over each other; the shape keeps its proportions in any box. Every icon draws
// inside its box at phone sizes, and the mirrored pairs are exact mirrors.
#include "engine/ui/vector_shape.h"

#include <gtest/gtest.h>

#include "engine/ui/icons.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/vector_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ui::VectorShape;

struct Picture {
  glm::ivec2 size;
  std::vector<std::uint8_t> rgba;

  // Pixel (x, y) with y counted from the bottom, as the shape's units are.
  glm::ivec4 At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(size.y - 1 - y) * static_cast<std::size_t>(size.x) + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  int Alpha(int x, int y) const { return At(x, y).a; }
  int CoveredCount() const {
    int count = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4) count += rgba[i] > 0 ? 1 : 0;
    return count;
  }
};

Picture Draw(const VectorShape& shape, glm::ivec2 size) {
  return {size, engine::ui::RasterizeVectorShape(shape, size)};
}

TEST(VectorShapeTest, EdgesOnPixelLinesAreHardAndEdgesBetweenShareThePixelByArea) {
  VectorShape shape({10, 10});
  shape.Rectangle({2, 3}, {6.5f, 7.25f});
  const Picture picture = Draw(shape, {10, 10});
  EXPECT_EQ(picture.Alpha(1, 5), 0);
  EXPECT_EQ(picture.Alpha(2, 5), 255);
  EXPECT_EQ(picture.Alpha(5, 3), 255);
  EXPECT_EQ(picture.Alpha(5, 2), 0);
  EXPECT_NEAR(picture.Alpha(6, 5), 128, 1);  // half of the column covered
  EXPECT_NEAR(picture.Alpha(4, 7), 64, 1);   // a quarter of the row
  EXPECT_NEAR(picture.Alpha(6, 7), 32, 1);   // the corner: half of a quarter
  EXPECT_EQ(picture.Alpha(7, 5), 0);
  // White, to be tinted; clear pixels are clear white so filtering never darkens an edge.
  EXPECT_EQ(picture.At(2, 5), glm::ivec4(255, 255, 255, 255));
  EXPECT_EQ(picture.At(0, 0), glm::ivec4(255, 255, 255, 0));
}

TEST(VectorShapeTest, OverlapsJoinRingsKeepTheirHoleCutsEraseAndColoursPaintOver) {
  VectorShape joined({8, 8});
  // Drawn the two ways round: still one area, not a cancelled overlap.
  joined.Polygon({{0, 0}, {6, 0}, {6, 6}, {0, 6}}).Polygon({{2, 2}, {2, 8}, {8, 8}, {8, 2}});
  const Picture overlap = Draw(joined, {8, 8});
  EXPECT_EQ(overlap.Alpha(3, 3), 255);
  EXPECT_EQ(overlap.Alpha(7, 7), 255);
  EXPECT_EQ(overlap.Alpha(7, 0), 0);

  VectorShape ring({20, 20});
  ring.Ring({10, 10}, 9, 5);
  const Picture ringPicture = Draw(ring, {20, 20});
  EXPECT_EQ(ringPicture.Alpha(10, 10), 0);
  EXPECT_EQ(ringPicture.Alpha(10, 17), 255);
  EXPECT_EQ(ringPicture.Alpha(0, 0), 0);

  VectorShape layered({10, 10});
  layered.Paint({1, 0, 0, 1}).Rectangle({0, 0}, {10, 10});
  layered.Paint({0, 0, 1, 0.5f}).Rectangle({0, 0}, {5, 10});
  layered.Cut().Rectangle({0, 0}, {10, 2});
  const Picture flag = Draw(layered, {10, 10});
  EXPECT_EQ(flag.At(8, 5), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(flag.At(2, 5), glm::ivec4(128, 0, 128, 255));  // half blue over red
  EXPECT_EQ(flag.Alpha(2, 1), 0);
  EXPECT_EQ(flag.Alpha(8, 1), 0);
}

TEST(VectorShapeTest, TheShapeKeepsItsProportionsCentredInAnyBox) {
  VectorShape square({4, 4});
  square.Rectangle({0, 0}, {4, 4});
  const Picture wide = Draw(square, {40, 20});
  EXPECT_EQ(wide.CoveredCount(), 20 * 20);
  EXPECT_EQ(wide.Alpha(9, 10), 0);
  EXPECT_EQ(wide.Alpha(10, 10), 255);
  EXPECT_EQ(wide.Alpha(29, 10), 255);
  EXPECT_EQ(wide.Alpha(30, 10), 0);
  EXPECT_TRUE(Draw(square, {0, 5}).rgba.empty());
}

TEST(VectorShapeTest, EveryIconDrawsInsideItsBoxAndMirroredPairsAreExactMirrors) {
  for (int i = 0; i < static_cast<int>(engine::ui::Icon::Count); ++i) {
    const auto icon = static_cast<engine::ui::Icon>(i);
    SCOPED_TRACE(std::string(engine::ui::GetIconName(icon)));
    for (const int side : {24, 48, 144}) {
      const Picture picture = Draw(*engine::ui::GetIcon(icon), {side, side});
      const int covered = picture.CoveredCount();
      // Something to see, and room round it: no icon touches the box's edge.
      EXPECT_GT(covered, side * side / 10);
      EXPECT_LT(covered, side * side * 7 / 10);
      for (int t = 0; t < side; ++t) {
        EXPECT_EQ(picture.Alpha(t, 0) + picture.Alpha(0, t) + picture.Alpha(t, side - 1) +
                      picture.Alpha(side - 1, t),
                  0);
      }
    }
  }
  const auto mirrored = [](engine::ui::Icon a, engine::ui::Icon b) {
    const Picture left = Draw(*engine::ui::GetIcon(a), {48, 48});
    const Picture right = Draw(*engine::ui::GetIcon(b), {48, 48});
    int worst = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x)
        worst = std::max(worst, std::abs(left.Alpha(x, y) - right.Alpha(47 - x, y)));
    }
    return worst;
  };
  EXPECT_LE(mirrored(engine::ui::Icon::RotateLeft, engine::ui::Icon::RotateRight), 1);
  EXPECT_LE(mirrored(engine::ui::Icon::Previous, engine::ui::Icon::Next), 1);
}

TEST(VectorShapeTest, AVectorImageIsDrawnAtTheSizeTheScreenShowsItOnWholePixels) {
  ui_test::UiScene ui;
  engine::ui::Canvas& canvas = ui.AddCanvas({540, 960});  // half scale
  auto& object = ui.AddRect(canvas.GetObject(), "icon", {0, 0}, {0, 0}, {101, 201}, {197, 297});
  auto& image = object.AddBehaviour<engine::ui::VectorImage>();
  image.shape = engine::ui::GetIcon(engine::ui::Icon::Close);
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};

  engine::ui::UiDrawList list = engine::ui::BuildUiDrawList(ui.scene, {540, 960});
  ASSERT_EQ(list.GetQuadCount(), 1);
  const engine::ui::UiQuad quad = list.batches[0].quads[0];
  EXPECT_EQ(quad.min, glm::vec2(51, 101));  // 50.5 and 100.5 rounded
  EXPECT_EQ(quad.max, glm::vec2(99, 149));
  EXPECT_EQ(image.GetTexture()->GetSize(), glm::ivec2(48, 48));
  EXPECT_EQ(quad.color, image.color);  // the tint
  const std::uint64_t version = image.GetTexture()->GetVersion();

  // The same size again draws nothing new; twice the screen draws it twice as big.
  engine::ui::BuildUiDrawList(ui.scene, {540, 960});
  EXPECT_EQ(image.GetTexture()->GetVersion(), version);
  canvas.SetScreenSize({1080, 1920});
  engine::ui::BuildUiDrawList(ui.scene, {1080, 1920});
  EXPECT_EQ(image.GetTexture()->GetSize(), glm::ivec2(96, 96));
}

}  // namespace
