// The GL renderer drawing offscreen (EGL without a window, Mesa's software rasteriser here): the
// background's corners, a lit box, instanced batches, textured quads and a target shown on a material.
// Skipped where no OpenGL ES 3.0 context can be made (failed under CI).
#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"
#include "tests/support/gl_required.h"

#ifdef ZIMBOR_HAVE_GL_RENDERER

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_context.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/post_process.h"
#include "engine/render/texture_library.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using engine::render::RenderTarget;
using engine::resources::Image;

glm::vec4 PixelAt(const Image& image, int x, int yFromTop) {
  const std::size_t offset = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(image.width) +
                              static_cast<std::size_t>(x)) *
                             4;
  return glm::vec4(image.rgba[offset], image.rgba[offset + 1], image.rgba[offset + 2],
                   image.rgba[offset + 3]) /
         255.0f;
}

void ExpectNear(const glm::vec4& actual, const glm::vec4& expected, float tolerance, const char* where) {
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(actual[c], expected[c], tolerance) << where << " channel " << c;
  }
}

// Set ZIMBOR_RENDER_TEST_OUTPUT to a folder to keep the pictures for a look.
void Keep(const Image& image, const std::string& name) {
  const char* folder = std::getenv("ZIMBOR_RENDER_TEST_OUTPUT");
  if (!folder) return;
  const auto png = engine::resources::EncodePng(image);
  std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's shader compiler keeps some memory for the whole process; that is not ours to find.
    __lsan_disable();
#endif
    std::string error;
    _context = engine::render::gl::HeadlessContext::Create(&error);
    if (!_context) return test_support::ReportNoGl("no OpenGL ES 3.0 context: " + error);
    _renderer = std::make_unique<engine::render::gl::GlRenderer>();
    if (!_renderer->IsReady()) {
      return test_support::ReportNoGl("shaders unusable on " + _renderer->GetDeviceDescription());
    }
  }
  void TearDown() override {
    _renderer.reset();
    _context.reset();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }

  engine::render::gl::GlRenderer& Renderer() {
    return *_renderer;
  }

 private:
  std::unique_ptr<engine::render::gl::HeadlessContext> _context;
  std::unique_ptr<engine::render::gl::GlRenderer> _renderer;
};

TEST_F(GlRendererTest, BackgroundCornersAndALitBoxOnTop) {
  render_test::RenderScene board;
  const glm::vec4 leftTop(1, 0, 0, 1), rightTop(0, 1, 0, 1), leftBottom(0, 0, 1, 1), rightBottom(1, 1, 1, 1);
  board.AddBackground(leftTop, rightTop, leftBottom, rightBottom);
  board.AddBox(glm::vec3(0), render_test::RenderScene::MakeMaterial("red", glm::vec4(1, 0.2f, 0.2f, 1)));
  board.light.ambientIntensity = 0.5f;
  board.light.color = glm::vec4(1.0f, 1.0f, 0.5f, 1.0f);

  RenderTarget target({64, 64});
  Renderer().RenderToTarget(board.scene, board.camera, target);
  const Image image = Renderer().ReadPixels(&target);
  Keep(image, "gl_background_and_box");
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  // The corner pixels are half a pixel from the corner colours.
  ExpectNear(PixelAt(image, 0, 0), leftTop, 0.05f, "left top");
  ExpectNear(PixelAt(image, 63, 0), rightTop, 0.05f, "right top");
  ExpectNear(PixelAt(image, 0, 63), leftBottom, 0.05f, "left bottom");
  ExpectNear(PixelAt(image, 63, 63), rightBottom, 0.05f, "right bottom");
  // The box's top faces the light straight on: its colour times the light's.
  ExpectNear(PixelAt(image, 32, 32), glm::vec4(1.0f, 0.2f, 0.1f, 1.0f), 0.03f, "box top");
  // A box one unit wide under a view four units high covers the middle quarter.
  ExpectNear(PixelAt(image, 32, 22), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f), 0.6f, "beside the box");
  EXPECT_NE(PixelAt(image, 32, 22), PixelAt(image, 32, 32));
  EXPECT_EQ(Renderer().GetStats().drawCalls, 2);
  EXPECT_EQ(Renderer().GetStats().triangles, 2 + 12);
}

TEST_F(GlRendererTest, BoxesSharingMeshAndMaterialAreOneDrawAndAllAppear) {
  render_test::RenderScene board;
  board.camera.backgroundColor = glm::vec4(0, 0, 0, 1);
  auto green = render_test::RenderScene::MakeMaterial("green", glm::vec4(0, 1, 0, 1));
  const glm::vec3 spots[] = {{-1.5f, 0, -1.5f}, {1.5f, 0, -1.5f}, {-1.5f, 0, 1.5f}, {1.5f, 0, 1.5f}};
  for (const glm::vec3& spot : spots) board.AddBox(spot, green);
  // The animating one draws on its own, in its own colour.
  board.AddBox(glm::vec3(0), green).GetMaterial()->SetColor("_Color", glm::vec4(0, 0, 1, 1));

  RenderTarget target({64, 64});
  Renderer().RenderToTarget(board.scene, board.camera, target);
  const Image image = Renderer().ReadPixels(&target);
  Keep(image, "gl_batches");
  EXPECT_EQ(Renderer().GetStats().drawCalls, 2);
  EXPECT_EQ(Renderer().GetStats().objects, 5);
  // Screen up is +z and right is +x: (1.5, 0, 1.5) lands right and up, 12 pixels from each edge.
  for (const auto& [x, y] : {std::pair{4, 4}, std::pair{59, 4}, std::pair{4, 59}, std::pair{59, 59}}) {
    EXPECT_GT(PixelAt(image, x, y).g, 0.8f) << x << "," << y;
  }
  EXPECT_GT(PixelAt(image, 32, 32).b, 0.8f);
  EXPECT_LT(PixelAt(image, 32, 32).g, 0.1f);
  EXPECT_LT(PixelAt(image, 32, 4).g, 0.1f);
}

TEST_F(GlRendererTest, AScreenThatStandsStillIsNotDrawnAgainUntilSomethingChanges) {
  render_test::RenderScene board;
  auto green = render_test::RenderScene::MakeMaterial("green", glm::vec4(0, 1, 0, 1));
  auto pictured = render_test::RenderScene::MakeMaterial("pictured", glm::vec4(1));
  auto picture = std::make_shared<engine::render::Texture>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
  engine::render::TextureLibrary::Global().Add("skip_test_picture", picture);
  pictured->SetTexture("_MainTex", "skip_test_picture");
  engine::render::MeshRenderer& box = board.AddBox(glm::vec3(0), green);
  board.AddBox(glm::vec3(1.5f, 0, 0), pictured);
  const engine::render::Viewport screen{0, 0, 64, 64};
  auto drawn = [&] {
    Renderer().RenderFrame(board.scene, board.camera, screen);
    return Renderer().WasLastFrameDrawn();
  };
  // Off by default: tools and benches draw every frame.
  EXPECT_TRUE(drawn());
  EXPECT_TRUE(drawn());

  Renderer().SetSkipsUnchangedFrames(true);
  EXPECT_TRUE(drawn());
  EXPECT_FALSE(drawn());
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"an object moved", [&] { box.GetObject().transform.SetPosition(glm::vec3(0.25f, 0, 0)); }},
      {"a colour changed", [&] { green->SetColor("_Color", glm::vec4(0, 0.9f, 0, 1)); }},
      {"a picture drawn anew", [&] { picture->MarkChanged(); }},
      {"an object hidden", [&] { box.GetObject().SetActive(false); }},
      {"the window uncovered", [&] { Renderer().RedrawNextFrame(); }},
  };
  for (const auto& [change, make] : changes) {
    make();
    EXPECT_TRUE(drawn()) << change;
    EXPECT_FALSE(drawn()) << "after " << change;
  }
  EXPECT_TRUE([&] {
    Renderer().RenderFrame(board.scene, board.camera, {0, 0, 32, 64});
    return Renderer().WasLastFrameDrawn();
  }()) << "a resized screen";
  engine::render::TextureLibrary::Global().Remove("skip_test_picture");
}

TEST_F(GlRendererTest, TexturedQuadsMatchTheSoftwareCanvasAndTheTargetShowsOnAMaterial) {
  // A 2 × 2 picture: rows from the top, so red and green are its upper half.
  auto picture = std::make_shared<engine::render::Texture>(
      2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
  picture->filter = engine::render::TextureFilter::Nearest;
  const engine::render::TexturedQuad quad = {{{{0.25f, 0.25f}, {0, 0}},
                                              {{0.75f, 0.25f}, {1, 0}},
                                              {{0.75f, 0.75f}, {1, 1}},
                                              {{0.25f, 0.75f}, {0, 1}}}};
  RenderTarget onGl({32, 32}, false);
  RenderTarget onCpu({32, 32}, false);
  engine::render::null::NullRenderer software;
  for (engine::render::Renderer* renderer : {static_cast<engine::render::Renderer*>(&Renderer()),
                                             static_cast<engine::render::Renderer*>(&software)}) {
    RenderTarget& target = renderer == &software ? onCpu : onGl;
    renderer->ClearTarget(target, glm::vec4(0, 0, 0, 1));
    renderer->DrawTexturedQuads(target, picture.get(), glm::vec4(1, 1, 1, 1), std::span(&quad, 1));
  }
  const Image gl = Renderer().ReadPixels(&onGl);
  const Image cpu = software.ReadPixels(&onCpu);
  // The GL target keeps its picture on the device only; the software one in memory.
  EXPECT_TRUE(onGl.GetTexture()->GetPixels().empty());
  EXPECT_EQ(onCpu.GetTexture()->GetPixels().size(), 32u * 32u * 4u);
  Keep(gl, "gl_quads");
  ASSERT_EQ(gl.rgba.size(), cpu.rgba.size());
  int differing = 0;
  for (std::size_t i = 0; i < gl.rgba.size(); ++i)
    differing += std::abs(gl.rgba[i] - cpu.rgba[i]) > 2 ? 1 : 0;
  EXPECT_EQ(differing, 0);
  ExpectNear(PixelAt(gl, 10, 10), glm::vec4(1, 0, 0, 1), 0.01f, "upper left of the quad");
  ExpectNear(PixelAt(gl, 21, 21), glm::vec4(0.5f, 0.5f, 0.5f, 1), 0.02f, "half-transparent white over black");
  ExpectNear(PixelAt(gl, 2, 2), glm::vec4(0, 0, 0, 1), 0.01f, "outside");

  // The target as the picture of a box's material.
  engine::render::TextureLibrary::Global().Add("test-target", onGl.GetTexture());
  render_test::RenderScene board;
  auto shown = render_test::RenderScene::MakeMaterial("shown", glm::vec4(1));
  shown->SetTexture("_MainTex", "test-target");
  shown->SetFloat("_Unlit", 1.0f);
  board.AddBox(glm::vec3(0), shown).GetObject().transform.SetLocalScale(glm::vec3(4, 1, 4));
  RenderTarget view({64, 64});
  Renderer().RenderToTarget(board.scene, board.camera, view);
  const Image seen = Renderer().ReadPixels(&view);
  Keep(seen, "gl_target_on_material");
  engine::render::TextureLibrary::Global().Remove("test-target");
  // The top face shows the picture upright: red in the upper left quarter of the middle.
  ExpectNear(PixelAt(seen, 26, 26), glm::vec4(1, 0, 0, 1), 0.05f, "red corner of the picture");
  ExpectNear(PixelAt(seen, 26, 38), glm::vec4(0, 0, 1, 1), 0.05f, "blue corner of the picture");
}

// The image effect's pass: at strength 0 it hands the picture on as it was drawn (upright, in place,
// its smooth edges resolved), on the screen as in a target; an effect the renderer does not know draws
// the picture without one; at full strength the morning light brightens the picture's middle and
// leaves the band along its top edge, where the interface sits, as it was.
TEST_F(GlRendererTest, TheImageEffectPassesThePictureOnAndLightsItAtFullStrength) {
  render_test::RenderScene board;
  board.AddBackground(glm::vec4(0.2f, 0.2f, 0.3f, 1), glm::vec4(0.2f, 0.2f, 0.3f, 1),
                      glm::vec4(0.1f, 0.1f, 0.2f, 1), glm::vec4(0.1f, 0.1f, 0.2f, 1));
  board.AddBox(glm::vec3(0.5f, 0, 0.25f),
               render_test::RenderScene::MakeMaterial("red", glm::vec4(1, 0.2f, 0.2f, 1)));
  const engine::render::Viewport screen{0, 0, 64, 64};
  const auto draw = [&](bool onScreen) {
    if (onScreen) {
      Renderer().RenderFrame(board.scene, board.camera, screen);
      return Renderer().ReadPixels(nullptr);
    }
    RenderTarget target({64, 64}, true, "effect-test", 4);
    Renderer().RenderToTarget(board.scene, board.camera, target);
    return Renderer().ReadPixels(&target);
  };
  const auto largestDifference = [](const Image& a, const Image& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
      largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return largest;
  };
  const Image plainTarget = draw(false);
  const Image plainScreen = draw(true);
  const int plainDrawCalls = Renderer().GetStats().drawCalls;

  auto& effect = board.camera.GetObject().AddBehaviour<engine::render::PostProcess>();
  effect.shader = "Daybreak";
  effect.material = std::make_shared<engine::render::Material>("Daybreak");
  effect.material->SetFloat(engine::render::PostProcess::STRENGTH, 0.0f);
  for (const bool onScreen : {false, true}) {
    const Image passed = draw(onScreen);
    EXPECT_LE(largestDifference(passed, onScreen ? plainScreen : plainTarget), 2)
        << (onScreen ? "screen" : "target");
  }
  EXPECT_EQ(Renderer().GetStats().drawCalls, plainDrawCalls + 1);

  effect.material->SetFloat(engine::render::PostProcess::STRENGTH, 1.0f);
  const Image lit = draw(false);
  Keep(lit, "gl_daybreak");
  EXPECT_GT(largestDifference(lit, plainTarget), 40);
  const auto brightness = [](const Image& image, int y) {
    const glm::vec4 pixel = PixelAt(image, 38, y);
    return pixel.r + pixel.g + pixel.b;
  };
  EXPECT_GT(brightness(lit, 24), brightness(plainTarget, 24) + 0.2f) << "the light over the board";
  EXPECT_NEAR(brightness(lit, 1), brightness(plainTarget, 1), 0.03f) << "the interface's band";

  effect.shader = "NoSuchEffect";
  effect.material->name = "NoSuchEffect";
  EXPECT_LE(largestDifference(draw(false), plainTarget), 2);
}

}  // namespace

#else

TEST(GlRendererTest, NotBuiltHere) {
  test_support::ReportNoGl("the GL renderer is not part of this build");
}

#endif
