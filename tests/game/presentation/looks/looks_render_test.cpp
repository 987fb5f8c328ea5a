// The dressed sample levels drawn by the real GL renderer offscreen: each board comes out in a handful
// of draw calls and actually shows up against the sky. Set ZIMBOR_RENDER_TEST_OUTPUT to a folder to
// keep the pictures for a look. Skipped where no OpenGL ES 3.0 context can be made (failed under CI).
#include <gtest/gtest.h>

#ifdef ZIMBOR_HAVE_GL_RENDERER

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_context.h"
#include "engine/render/render_target.h"
#include "tests/game/presentation/looks/looks_fixture.h"
#include "tests/support/gl_test_context.h"

namespace game::presentation::looks::testing {
namespace {

void Keep(const engine::resources::Image& image, const std::string& name) {
  const char* folder = std::getenv("ZIMBOR_RENDER_TEST_OUTPUT");
  if (!folder) return;
  const auto png = engine::resources::EncodePng(image);
  std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

struct SampleCase {
  const char* level;
  // Moves played before the picture, to show lit mechanisms and a carried tool.
  const char* moves;
};

class LooksRenderTest : public LooksScenario, public ::testing::WithParamInterface<SampleCase> {
 protected:
  void SetUp() override {
    if (!_gl.OpenOrReport()) return;
    _renderer = _gl.renderer.get();
  }

  test_support::GlTestContext _gl;
  engine::render::gl::GlRenderer* _renderer = nullptr;
};

TEST_P(LooksRenderTest, SampleBoardDrawsInAFewCallsAndStandsOutFromTheSky) {
  const SampleCase& sample = GetParam();
  ASSERT_TRUE(LoadLevel(SampleLevel(sample.level)));
  PlayMoves(sample.moves);
  RunSeconds(0.6f);

  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
    engine::render::Camera& camera = AddView(size);
    engine::render::RenderTarget target(size, true, "looks", 4);
    _renderer->RenderToTarget(scene, camera, target);
    const engine::resources::Image image = _renderer->ReadPixels(&target);
    Keep(image, std::string("looks_") + sample.level + (size.x > size.y ? "_wide" : "_tall"));
    camera.GetObject().SetActive(false);

    // One batch per mesh and material in use: a few dozen at most, however many tiles there are.
    EXPECT_LE(_renderer->GetStats().drawCalls, 40) << sample.level;
    EXPECT_GT(_renderer->GetStats().objects, static_cast<int>(Tiles().size())) << sample.level;
    // The middle of the picture is board, not sky: far from the sky's pale colours somewhere.
    int boardPixels = 0;
    for (int y = size.y / 3; y < size.y * 2 / 3; y += 4) {
      for (int x = size.x / 3; x < size.x * 2 / 3; x += 4) {
        const std::size_t offset =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) *
            4;
        const int r = image.rgba[offset], g = image.rgba[offset + 1], b = image.rgba[offset + 2];
        if (std::abs(r - g) + std::abs(g - b) > 40 || r + g + b < 450) ++boardPixels;
      }
    }
    EXPECT_GT(boardPixels, 20) << sample.level;
  }
  // A close look at Zimbor and what is round it, at a phone's size.
  engine::render::Camera& close = AddView({720, 1280}, 2.5f);
  engine::render::RenderTarget target({720, 1280}, true, "looks", 4);
  _renderer->RenderToTarget(scene, close, target);
  Keep(_renderer->ReadPixels(&target), std::string("looks_") + sample.level + "_close");
}

INSTANTIATE_TEST_SUITE_P(Samples, LooksRenderTest,
                         ::testing::Values(SampleCase{"buttons", "RRR"}, SampleCase{"wires", "RRTR"},
                                           SampleCase{"wireless", "RRRB"}, SampleCase{"gaps", ""},
                                           SampleCase{"volatile", "R"}, SampleCase{"arrows", ""},
                                           SampleCase{"end", ""}, SampleCase{"heights", ""},
                                           SampleCase{"stacked_tools", ""}),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                           return std::string(info.param.level);
                         });

}  // namespace
}  // namespace game::presentation::looks::testing

#endif  // ZIMBOR_HAVE_GL_RENDERER
