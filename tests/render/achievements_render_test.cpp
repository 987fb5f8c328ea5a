// The achievements screen drawn by the GL renderer offscreen over the player's own game, in two
// languages and both ways a phone is held: earned achievements with their pictures, the rest behind a
// padlock, every text in its row. Compared with tests/data/render/achievements_*.png, which this test
// makes with ZIMBOR_WRITE_UI_REFERENCE=1 (scripts/render-references does); look at each one before
// keeping it. Skipped where no OpenGL ES 3.0 context can be made (failed under CI).
#include <gtest/gtest.h>

#ifdef ZIMBOR_HAVE_GL_RENDERER

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/resources/image.h"
#include "engine/scene/scene.h"
#include "engine/storage/memory_storage.h"
#include "game/flow/game_run.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/social_manager.h"
#include "game/screens/achievements_menu_state.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/picture_compare.h"

namespace {

namespace fs = std::filesystem;
using engine::resources::Image;
using game::persistence::SupportedLanguages;

constexpr int PIXEL_TOLERANCE = 48;           // of 255, in any channel
constexpr double MAX_DIFFERING_SHARE = 0.01;  // of the picture's pixels

struct Case {
  const char* name;
  SupportedLanguages language;
  glm::ivec2 size;
};

class AchievementsRenderTest : public ::testing::TestWithParam<Case> {};

TEST_P(AchievementsRenderTest, LooksLikeItsReference) {
  const Case& c = GetParam();
  test_support::GlTestContext gl;
  if (!gl.OpenOrReport()) return;
  engine::storage::MemoryStorage storage;
  {
    // A player past the first launch who has earned four achievements.
    engine::scene::Scene scene;
    auto& saved = scene.CreateObject("Saved").AddBehaviour<game::persistence::SavedGame>(storage);
    saved.firstLaunch = false;
    saved.language = c.language;
    saved.achievementsData.resize(12);
    for (int earned : {0, 1, 2, 11})
      saved.achievementsData[static_cast<std::size_t>(earned)].isUnlocked = true;
    saved.SaveLocal();
  }
  engine::platform::Application application;
  application.SetScreenSize(c.size);
  engine::input::Input input;
  game::flow::GameRun run(storage, engine::resources::Resources(), game::screens::AddScreens);
  game::screens::RunScriptTarget target(run, input, 1.0f / 60.0f);
  target.RunFrames(240);
  game::persistence::SocialManager* social = game::persistence::SocialManager::instance(run.GetScene());
  ASSERT_NE(social, nullptr);
  social->ShowAchievements();
  target.RunFrames(90);
  ASSERT_EQ(game::screens::GetCurrentScreenName(run.GetScene()), "achievements");
  const auto* screen = run.GetScene().FindFirstOfType<game::screens::AchievementsMenuState>();
  EXPECT_TRUE(screen->IsShownUnlocked(11));
  EXPECT_FALSE(screen->IsShownUnlocked(3));

  engine::render::RenderTarget picture(c.size, true, "achievements-render-test", 4);
  engine::render::Camera* camera = engine::render::Camera::GetMain(run.GetScene());
  ASSERT_NE(camera, nullptr);
  camera->SetPixelSize(c.size);
  gl.renderer->RenderToTarget(run.GetScene(), *camera, picture);
  const Image actual = gl.renderer->ReadPixels(&picture);

  const fs::path reference = fs::path(ZIMBOR_TEST_DATA_DIR) / "render" / (std::string(c.name) + ".png");
  if (std::getenv("ZIMBOR_WRITE_UI_REFERENCE")) {
    test_support::WritePng(actual, reference);
    GTEST_SKIP() << "wrote " << reference << "; look at it before keeping it";
  }
  const fs::path actualPath = fs::temp_directory_path() / ("render_" + std::string(c.name) + "_actual.png");
  const std::optional<Image> expected = test_support::LoadPng(reference);
  if (!expected) {
    test_support::WritePng(actual, actualPath);
    FAIL() << "no reference " << reference
           << " (ZIMBOR_WRITE_UI_REFERENCE=1 makes it); drawn: " << actualPath;
  }
  ASSERT_EQ(expected->width, actual.width);
  ASSERT_EQ(expected->height, actual.height);
  const double share =
      static_cast<double>(test_support::ComparePictures(actual, *expected, PIXEL_TOLERANCE).differing) /
      (c.size.x * c.size.y);
  if (share > MAX_DIFFERING_SHARE) {
    test_support::WritePng(actual, actualPath);
    ADD_FAILURE() << share * 100 << "% of the pixels differ; drawn: " << actualPath;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AchievementsRenderTest,
    ::testing::Values(Case{"achievements_english_wide", SupportedLanguages::English, {960, 540}},
                      Case{"achievements_german_narrow", SupportedLanguages::German, {540, 960}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

#endif  // ZIMBOR_HAVE_GL_RENDERER
