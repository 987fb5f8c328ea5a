// The scenery as the GL renderer draws it offscreen, through the game's own main content: the morning
// light of the chapter's finale shows over the board and leaves the interface's bands as they were, and
// the finale's windmill, crystals and the Voice's monitor move from one moment to the next. Failed under
// CI where no OpenGL ES 3.0 context can be made. Set ZIMBOR_RENDER_TEST_OUTPUT to a folder to keep the
// pictures.
#include <gtest/gtest.h>

#ifdef ZIMBOR_HAVE_GL_RENDERER

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/post_process.h"
#include "engine/render/render_target.h"
#include "engine/resources/image.h"
#include "engine/scene/object.h"
#include "game/flow/level_picture.h"
#include "game/flow/level_session.h"
#include "game/presentation/decorations/ad_tv_animator.h"
#include "game/presentation/decorations/decoration_animator.h"
#include "game/presentation/decorations/simple_rotator.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"
#include "game/screens/texts_off.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/picture_compare.h"

namespace {

using engine::resources::Image;

constexpr int PIXEL_TOLERANCE = 12;  // of 255, in any channel

// The share of pixels, in the rows from `firstRow` to `endRow` (rows from the top) and the columns from
// `firstColumn` to `endColumn`, that differ by more than the tolerance.
double DifferingShare(const Image& a, const Image& b, int firstRow, int endRow, int firstColumn = 0,
                      int endColumn = 1 << 20) {
  int differing = 0;
  int pixels = 0;
  for (int y = std::max(firstRow, 0); y < std::min(endRow, a.height); ++y) {
    for (int x = std::max(firstColumn, 0); x < std::min(endColumn, a.width); ++x, ++pixels) {
      const std::size_t at =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 4;
      for (int c = 0; c < 3; ++c) {
        if (std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])) > PIXEL_TOLERANCE) {
          ++differing;
          break;
        }
      }
    }
  }
  return pixels ? static_cast<double>(differing) / pixels : 0.0;
}

void Keep(const Image& image, const std::string& name) {
  if (const char* folder = std::getenv("ZIMBOR_RENDER_TEST_OUTPUT")) {
    test_support::WritePng(image, std::filesystem::path(folder) / (name + ".png"));
  }
}

class SceneryRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { _open = _gl.OpenOrReport(); }

  // A shipped level under the game's screens, its texts off, `frames` frames after it has appeared.
  bool Load(const std::string& unit, int frames) {
    game::screens::TurnStoryAndRemarksOff(session.GetScene());
    std::string error;
    if (!session.Load(unit, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    game::flow::LevelPicture picture;
    picture.frames = frames;
    picture.playScript = game::screens::PlaySessionScript;
    if (!game::flow::PrepareLevelPicture(session, picture, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    return true;
  }

  Image Draw() {
    engine::render::RenderTarget target(SIZE, true, "scenery-test", 4);
    engine::render::Camera* camera = engine::render::Camera::GetMain(session.GetScene());
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    camera->SetPixelSize(SIZE);
    _gl.renderer->RenderToTarget(session.GetScene(), *camera, target);
    return _gl.renderer->ReadPixels(&target);
  }

  engine::render::PostProcess* CameraEffect() {
    engine::render::Camera* camera = engine::render::Camera::GetMain(session.GetScene());
    return camera ? camera->GetObject().GetBehaviour<engine::render::PostProcess>() : nullptr;
  }

  static constexpr glm::ivec2 SIZE{640, 360};
  // The application, with the screen's size, before the game that reads it.
  struct Screen {
    engine::platform::Application application;
    Screen() { application.SetScreenSize(SIZE); }
  } screen;
  game::flow::LevelSession session{engine::resources::Resources(),
                                   game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                   game::screens::AddScreens};
  bool _open = false;

 private:
  test_support::GlTestContext _gl;
};

TEST_F(SceneryRenderTest, TheFinalesMorningLightShowsOverTheBoardAndSparesTheInterfacesBands) {
  if (!_open) return;
  ASSERT_TRUE(Load("016", 150));
  engine::render::PostProcess* effect = CameraEffect();
  ASSERT_NE(effect, nullptr) << "016 has no image effect on the camera";
  const Image lit = Draw();
  effect->SetEnabled(false);
  const Image plain = Draw();
  effect->SetEnabled(true);
  Keep(lit, "scenery_daybreak_on");
  Keep(plain, "scenery_daybreak_off");
  ASSERT_EQ(lit.rgba.size(), plain.rgba.size());
  // The light covers much of the picture's middle...
  EXPECT_GT(DifferingShare(lit, plain, SIZE.y / 3, SIZE.y * 2 / 3), 0.25);
  // ...and the rows of the buttons and the hint keep the sky their colours were chosen for.
  const int band = std::min(SIZE.x, SIZE.y) / 10;
  EXPECT_LT(DifferingShare(lit, plain, 0, band), 0.001) << "top";
  EXPECT_LT(DifferingShare(lit, plain, SIZE.y - band, SIZE.y), 0.001) << "bottom";
}

TEST_F(SceneryRenderTest, TheFinalesDecorationsMoveWhileTheBoardStandsStill) {
  if (!_open) return;
  ASSERT_TRUE(Load("016", 60));
  // The light is left out: its rays sway too.
  if (engine::render::PostProcess* effect = CameraEffect()) effect->SetEnabled(false);
  const Image before = Draw();
  // A third of a second: the sails turn 30 degrees (not a quarter, which would look the same) and the
  // monitor shows its next frame.
  session.RunFrames(20);
  const Image after = Draw();
  Keep(before, "scenery_decorations_before");
  Keep(after, "scenery_decorations_after");
  // Around each turning or swinging part the picture has changed.
  engine::render::Camera* camera = engine::render::Camera::GetMain(session.GetScene());
  ASSERT_NE(camera, nullptr);
  std::vector<engine::scene::Object*> parts;
  for (auto* sails : session.GetScene().FindAllOfType<game::presentation::decorations::SimpleRotator>())
    parts.push_back(&sails->GetObject());
  for (auto* gem : session.GetScene().FindAllOfType<game::presentation::decorations::DecorationAnimator>())
    parts.push_back(&gem->GetObject());
  for (auto* screen : session.GetScene().FindAllOfType<game::presentation::decorations::AdTvAnimator>())
    parts.push_back(&screen->GetObject());
  ASSERT_EQ(parts.size(), 4u) << "016's windmill, two crystals and the Voice's monitor";
  for (engine::scene::Object* part : parts) {
    const glm::vec3 at = camera->WorldToScreenPoint(part->transform.GetPosition());
    const int x = static_cast<int>(at.x);
    const int yFromTop = SIZE.y - static_cast<int>(at.y);
    EXPECT_GT(DifferingShare(before, after, yFromTop - 12, yFromTop + 12, x - 16, x + 16), 0.02)
        << part->GetName() << " stood still at " << x << ", " << yFromTop;
  }
  EXPECT_LT(DifferingShare(before, after, 0, SIZE.y), 0.05) << "more than the scenery moved";
}

}  // namespace

#else

TEST(SceneryRenderTest, NotBuiltHere) {
  test_support::ReportNoGl("the GL renderer is not part of this build");
}

#endif
