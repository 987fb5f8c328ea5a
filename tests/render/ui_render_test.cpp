// The interface drawn by the GL renderer offscreen over a cleared screen: a loading bar (its track and
// its horizontal fill) and a line of text in the game's font, on a canvas at half its reference size,
// compared with tests/data/render/ui_loading_bar.png. Quads on whole pixels and letters rasterised on
// the CPU leave a driver little to vary, so far fewer pixels may differ than in the level pictures: a
// bar two hundredths shorter or a letter out of place fails. The reference is made by this test: run
// it with ZIMBOR_WRITE_UI_REFERENCE=1 (scripts/render-references does) and look at the picture.
// Skipped where no OpenGL ES 3.0 context can be made (failed under CI).
#include <gtest/gtest.h>

#ifdef ZIMBOR_HAVE_GL_RENDERER

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/resources/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_group.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/picture_compare.h"

namespace {

namespace fs = std::filesystem;
using engine::resources::Image;

constexpr int PIXEL_TOLERANCE = 48;             // of 255, in any channel
constexpr double MAX_DIFFERING_SHARE = 0.0005;  // of the picture's pixels
constexpr glm::ivec2 SIZE{320, 120};

const fs::path REFERENCE = fs::path(ZIMBOR_TEST_DATA_DIR) / "render" / "ui_loading_bar.png";

using test_support::LoadPng;
using test_support::WritePng;

TEST(UiRenderTest, LoadingBarAndTextLookLikeTheirReference) {
  test_support::GlTestContext gl;
  if (!gl.OpenOrReport()) return;

  ui_test::UiScene ui;
  engine::render::Camera& camera = ui.unit.CreateObject("camera").AddBehaviour<engine::render::Camera>();
  camera.backgroundColor = {0.10f, 0.14f, 0.22f, 1.0f};
  engine::ui::Canvas& canvas = ui.AddCanvas(SIZE, glm::vec2(SIZE) * 2.0f);
  engine::scene::Object& screen = ui.AddRect(canvas.GetObject(), "loader", {0, 0}, {1, 1});
  screen.AddBehaviour<engine::ui::WidgetGroup>().alpha = 0.9f;
  const glm::vec4 textColor{1.0f, 0.86f, 0.55f, 1.0f};
  ui.AddImage(screen, "track", {0, 0}, {1, 0}, {40, 50}, {-40, 80}).color = {1, 1, 1, 0.25f};
  engine::ui::Image& fill = ui.AddImage(screen, "bar", {0, 0}, {1, 0}, {40, 50}, {-40, 80});
  fill.color = textColor;
  fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill.fillAmount = 0.6f;
  engine::ui::Text& text =
      ui.AddRect(screen, "title", {0, 1}, {1, 1}, {20, -130}, {-20, -20}).AddBehaviour<engine::ui::Text>();
  text.text = "Zażółć gęślą — Съешь ещё…";
  text.fontSize = 40.0f;
  text.color = textColor;

  engine::render::RenderTarget target(SIZE, true, "ui-render-test");
  gl.renderer->RenderToTarget(ui.scene, camera, target);
  EXPECT_EQ(gl.renderer->GetStats().uiDrawCalls, 2);  // the bar's two quads, then the text's letters
  const Image actual = gl.renderer->ReadPixels(&target);
  ASSERT_EQ(actual.width, SIZE.x);

  if (std::getenv("ZIMBOR_WRITE_UI_REFERENCE")) {
    WritePng(actual, REFERENCE);
    GTEST_SKIP() << "wrote " << REFERENCE << "; look at it before keeping it";
  }
  const std::optional<Image> reference = LoadPng(REFERENCE);
  const fs::path actualPath = fs::temp_directory_path() / "render_ui_loading_bar_actual.png";
  if (!reference) {
    WritePng(actual, actualPath);
    FAIL() << "no reference " << REFERENCE
           << " (ZIMBOR_WRITE_UI_REFERENCE=1 makes it); drawn: " << actualPath;
  }
  ASSERT_EQ(reference->width, actual.width);
  ASSERT_EQ(reference->height, actual.height);
  const double share =
      static_cast<double>(test_support::ComparePictures(actual, *reference, PIXEL_TOLERANCE).differing) /
      (SIZE.x * SIZE.y);
  if (share > MAX_DIFFERING_SHARE) {
    WritePng(actual, actualPath);
    ADD_FAILURE() << share * 100 << "% of the pixels differ; drawn: " << actualPath;
  }
}

}  // namespace

#endif  // ZIMBOR_HAVE_GL_RENDERER
