// The interface as every backend draws it, seen through the draw list and the null renderer: fades
// multiply, a horizontal fill cuts the quad and its texture coordinates, quads fold into batches by
// texture, canvases stack by sortOrder, and the null renderer counts and paints it all.
#include "engine/ui/ui_draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/null/null_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ui::BuildUiDrawList;
using engine::ui::Image;
using engine::ui::UiDrawList;
using engine::ui::WidgetGroup;

// A 1:1 canvas: canvas units are pixels.
class UiDrawListTest : public ::testing::Test {
 protected:
  UiDrawList Build() { return BuildUiDrawList(ui.scene, SCREEN); }

  static constexpr glm::ivec2 SCREEN{400, 200};
  ui_test::UiScene ui;
  engine::ui::Canvas& canvas = ui.AddCanvas(SCREEN, glm::vec2(SCREEN));
  engine::scene::Object& root = canvas.GetObject();
};

TEST_F(UiDrawListTest, EveryGroupAboveMultipliesIntoTheOwnAlphaAndColour) {
  engine::scene::Object& panel = ui.AddRect(root, "panel", {0, 0}, {1, 1});
  panel.AddBehaviour<WidgetGroup>().alpha = 0.5f;
  engine::scene::Object& inner = ui.AddRect(panel, "inner", {0, 0}, {1, 1});
  inner.AddBehaviour<WidgetGroup>().alpha = 0.5f;
  // A switched-off group fades nothing.
  auto& ignored = inner.AddBehaviour<WidgetGroup>();
  ignored.alpha = 0.0f;
  ignored.SetEnabled(false);
  Image& logo = ui.AddImage(inner, "logo", {0, 0}, {1, 1});
  logo.color = {1.0f, 0.5f, 0.25f, 0.8f};
  logo.SetAlpha(0.5f);

  EXPECT_NEAR(logo.GetEffectiveAlpha(), 0.8f * 0.5f * 0.5f * 0.5f, 1e-6f);
  const UiDrawList list = Build();
  ASSERT_EQ(list.GetQuadCount(), 1);
  const glm::vec4 drawn = list.batches[0].quads[0].color;
  EXPECT_NEAR(drawn.a, logo.GetEffectiveAlpha(), 1e-6f);
  EXPECT_EQ(glm::vec3(drawn), glm::vec3(1.0f, 0.5f, 0.25f));

  // Faded out entirely, it costs nothing.
  panel.GetBehaviour<WidgetGroup>()->alpha = 0.0f;
  EXPECT_TRUE(Build().IsEmpty());
}

TEST_F(UiDrawListTest, HorizontalFillDrawsOnlyTheLeftShareWithItsTextureCut) {
  struct FillCase {
    float amount;
    float width;  // of the quad, of 300
    float uvRight;
  };
  Image& bar = ui.AddImage(root, "bar", {0, 0}, {0, 0}, {50, 20}, {350, 40});
  bar.fillMethod = Image::FillMethod::Horizontal;
  for (const FillCase c :
       {FillCase{0.25f, 75, 0.25f}, FillCase{1.0f, 300, 1.0f}, FillCase{1.5f, 300, 1.0f}}) {
    bar.fillAmount = c.amount;
    const UiDrawList list = Build();
    ASSERT_EQ(list.GetQuadCount(), 1) << c.amount;
    const engine::ui::UiQuad& quad = list.batches[0].quads[0];
    EXPECT_EQ(quad.min, glm::vec2(50, 20)) << c.amount;
    EXPECT_EQ(quad.max, glm::vec2(50 + c.width, 40)) << c.amount;
    EXPECT_EQ(quad.uvMin, glm::vec2(0, 0)) << c.amount;
    EXPECT_EQ(quad.uvMax, glm::vec2(c.uvRight, 1)) << c.amount;
  }
  bar.fillAmount = 0.0f;
  EXPECT_TRUE(Build().IsEmpty());
  // Without a fill method the amount means nothing.
  bar.fillMethod = Image::FillMethod::None;
  EXPECT_EQ(Build().batches.at(0).quads.at(0).max.x, 350.0f);
}

TEST_F(UiDrawListTest, PreservedAspectFitsThePictureCentredInsideTheRectangle) {
  Image& logo = ui.AddImage(root, "logo", {0, 0}, {0, 0}, {0, 0}, {200, 100});
  logo.texture = std::make_shared<engine::render::Texture>(50, 100, std::vector<std::uint8_t>());
  logo.preserveAspect = true;
  const engine::ui::UiQuad quad = Build().batches.at(0).quads.at(0);
  EXPECT_EQ(quad.min, glm::vec2(75, 0));
  EXPECT_EQ(quad.max, glm::vec2(125, 100));
}

TEST_F(UiDrawListTest, QuadsInARowWithOneTextureAreOneBatchAndCanvasesStackBySortOrder) {
  auto picture = std::make_shared<engine::render::Texture>(4, 4, std::vector<std::uint8_t>());
  // Made after the fixture's canvas, but drawn before it: its sortOrder is lower.
  engine::ui::Canvas& under = ui.AddCanvas(SCREEN, glm::vec2(SCREEN), "under");
  under.sortOrder = -1;
  engine::scene::Object& hidden = ui.AddRect(root, "hidden", {0, 0}, {1, 1});
  ui.AddImage(hidden, "never", {0, 0}, {1, 1});
  hidden.SetActive(false);
  ui.AddImage(under.GetObject(), "under all", {0, 0}, {1, 1}).texture = picture;
  ui.AddImage(root, "plain 1", {0, 0}, {1, 1});
  ui.AddImage(root, "plain 2", {0, 0}, {1, 1});
  ui.AddImage(root, "picture 1", {0, 0}, {1, 1}).texture = picture;
  ui.AddImage(root, "picture 2", {0, 0}, {1, 1}).texture = picture;
  ui.AddImage(root, "plain 3", {0, 0}, {1, 1}).color = {1, 0, 0, 1};
  ui.AddImage(root, "switched off", {0, 0}, {1, 1}).SetEnabled(false);

  const UiDrawList list = Build();
  ASSERT_EQ(list.GetDrawCallCount(), 4);
  // The canvas underneath: the same picture as the later ones, but not next to them in drawing order.
  EXPECT_EQ(list.batches[0].texture, picture);
  EXPECT_EQ(list.batches[0].quads.size(), 1u);
  EXPECT_EQ(list.batches[1].texture, nullptr);
  EXPECT_EQ(list.batches[1].quads.size(), 2u);
  EXPECT_EQ(list.batches[2].texture, picture);
  EXPECT_EQ(list.batches[2].quads.size(), 2u);
  EXPECT_EQ(list.batches[3].quads.at(0).color, glm::vec4(1, 0, 0, 1));

  // A switched-off canvas is not drawn.
  under.SetEnabled(false);
  EXPECT_EQ(Build().GetDrawCallCount(), 3);
  under.SetEnabled(true);

  // The null renderer counts the interface in the frame's cost and records each batch as a draw.
  engine::render::null::NullRenderer renderer;
  engine::render::Camera& camera = ui.unit.CreateObject("camera").AddBehaviour<engine::render::Camera>();
  renderer.RenderFrame(ui.scene, camera, {0, 0, SCREEN.x, SCREEN.y});
  EXPECT_EQ(renderer.GetStats().uiDrawCalls, 4);
  EXPECT_EQ(renderer.GetStats().uiQuads, 6);
  EXPECT_EQ(renderer.GetStats().drawCalls, 4);
  EXPECT_EQ(renderer.GetStats().triangles, 12);
  ASSERT_EQ(renderer.GetLastDrawCalls().size(), 4u);
  EXPECT_EQ(renderer.GetLastDrawCalls()[2].kind, engine::render::null::NullRenderer::DrawCall::Kind::Ui);
  EXPECT_EQ(renderer.GetLastDrawCalls()[2].texture, picture.get());
}

// A screenshot of another size than the screen stretches the canvas onto it; the null renderer paints
// the quads in software over the clear colour.
TEST_F(UiDrawListTest, NullRendererPaintsTheInterfaceIntoATargetOfAnotherSize) {
  Image& bar = ui.AddImage(root, "bar", {0, 0}, {0, 0}, {0, 0}, {200, 100});
  bar.color = {1, 0, 0, 1};
  engine::render::null::NullRenderer renderer;
  engine::render::Camera& camera = ui.unit.CreateObject("camera").AddBehaviour<engine::render::Camera>();
  camera.backgroundColor = {0, 0, 1, 1};
  engine::render::RenderTarget target({40, 20}, false);
  renderer.RenderToTarget(ui.scene, camera, target);
  const engine::resources::Image picture = renderer.ReadPixels(&target);
  const auto pixel = [&](int x, int yFromTop) {
    const std::size_t at = (static_cast<std::size_t>(yFromTop) * 40 + static_cast<std::size_t>(x)) * 4;
    return glm::ivec3(picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]);
  };
  EXPECT_EQ(pixel(5, 15), glm::ivec3(255, 0, 0));   // the bar: the bottom-left quarter
  EXPECT_EQ(pixel(25, 15), glm::ivec3(0, 0, 255));  // right of it
  EXPECT_EQ(pixel(5, 5), glm::ivec3(0, 0, 255));    // above it
}

}  // namespace
