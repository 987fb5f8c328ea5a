// Render tests: chosen moments of real levels (tests/data/render/cases.txt) drawn by the GL renderer
// offscreen (Mesa's software rasteriser here) through the game's own main content, compared with the
// reference pictures the desktop app made of the same moments. A pixel differs when one of its channels
// is off by more than PIXEL_TOLERANCE; a picture passes while few enough pixels differ, so the noise of
// another Mesa version passes and a moved tile, a lost colour or a wrong camera does not. Skipped where
// no OpenGL ES 3.0 context can be made (failed under CI). After a deliberate change of the looks, remake the
// references with scripts/render-references and look at each one.
#include <gtest/gtest.h>

#ifdef ZIMBOR_HAVE_GL_RENDERER

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/net/curl/curl_http_client.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_context.h"
#include "engine/render/render_target.h"
#include "engine/resources/image.h"
#include "engine/storage/memory_storage.h"
#include "game/flow/game_run.h"
#include "game/flow/level_content.h"
#include "game/flow/level_picture.h"
#include "game/flow/level_session.h"
#include "game/persistence/setting_choices.h"
#include "game/persistence/story_progress.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"
#include "game/screens/texts_off.h"
#include "game/screens/texts_report.h"
#include "game/texts/localization_manager.h"

#include "tests/support/gl_test_context.h"
#include "tests/support/picture_compare.h"

namespace {

namespace fs = std::filesystem;
using engine::resources::Image;

constexpr int PIXEL_TOLERANCE = 48;           // of 255, in any channel
constexpr double MAX_DIFFERING_SHARE = 0.01;  // of the picture's pixels

const fs::path DATA_DIR = fs::path(ZIMBOR_TEST_DATA_DIR) / "render";
const fs::path REPOSITORY_DIR = fs::path(ZIMBOR_TEST_DATA_DIR).parent_path().parent_path();

struct RenderCase {
  std::string name;
  // Empty: the player's game on a fresh device (the case's --data-dir FRESH).
  std::string level;
  std::string language;
  bool freshGame = false;
  // At 0 or more: the fresh device holds a saved game this many story levels in.
  int progress = -1;
  bool textsOff = false;
  std::string say;
  glm::ivec2 size{1280, 720};
  game::flow::LevelPicture picture;
};

void PrintTo(const RenderCase& c, std::ostream* out) {
  *out << c.name;
}

// The cases as the reference script hands them to the app; a line it cannot read is a case that fails.
std::vector<RenderCase> ReadCases() {
  std::vector<RenderCase> cases;
  std::ifstream in(DATA_DIR / "cases.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    RenderCase c;
    if (!(words >> c.name) || c.name.front() == '#') continue;
    std::string flag;
    std::string value;
    while (words >> flag >> value) {
      if (flag == "--level") {
        c.level = value;
      } else if (flag == "--size") {
        const std::size_t cross = value.find('x');
        c.size = {std::atoi(value.substr(0, cross).c_str()), std::atoi(value.substr(cross + 1).c_str())};
      } else if (flag == "--moves") {
        c.picture.moves = value;
      } else if (flag == "--rotate") {
        c.picture.rotate = std::atoi(value.c_str());
      } else if (flag == "--preset") {
        c.picture.preset = std::atoi(value.c_str());
      } else if (flag == "--frames") {
        c.picture.frames = std::atoi(value.c_str());
      } else if (flag == "--language") {
        c.language = value;
      } else if (flag == "--say") {
        c.say = value;
      } else if (flag == "--texts" && (value == "off" || value == "on")) {
        c.textsOff = value == "off";
      } else if (flag == "--progress") {
        c.progress = std::atoi(value.c_str());
      } else if (flag == "--data-dir" && value == "FRESH") {
        c.freshGame = true;
      } else {
        c.level = "unreadable case: " + flag;
      }
    }
    cases.push_back(c);
  }
  return cases;
}

using test_support::LoadPng;
using test_support::WritePng;

fs::path OutputFolder() {
  const char* folder = std::getenv("ZIMBOR_RENDER_TEST_OUTPUT");
  return folder ? fs::path(folder) : fs::temp_directory_path();
}

class LevelRenderTest : public ::testing::TestWithParam<RenderCase> {
 protected:
  void SetUp() override {
    if (!_gl.OpenOrReport()) return;
    _renderer = _gl.renderer.get();
  }

  // The player's game on a fresh device, as the app's --screenshot draws it without --level.
  Image RenderFreshGame(const RenderCase& c) {
    engine::platform::Application application;
    application.SetScreenSize(c.size);
    engine::input::Input input;
    engine::storage::MemoryStorage storage;
    if (c.progress >= 0) {
      game::persistence::StoryProgress progress;
      progress.finishedLevels = c.progress;
      for (int value = 0; value <= static_cast<int>(game::persistence::SupportedLanguages::German); ++value) {
        const auto language = static_cast<game::persistence::SupportedLanguages>(value);
        if (game::texts::LocalizationManager::GetResourceName(language) == c.language)
          progress.language = language;
      }
      EXPECT_TRUE(game::persistence::WriteStoryProgress(storage, progress));
    }
    // As the desktop app: the game can reach a cloud (a fresh device has no account, so nothing is sent).
    engine::net::CurlHttpClient http;
    game::flow::GameRun run(storage, engine::resources::Resources(), game::screens::AddScreens, &http);
    game::screens::RunScriptTarget target(run, input, 1.0f / 60.0f);
    std::string error;
    EXPECT_TRUE(game::screens::PlayScreenScript(target, c.picture.moves, error)) << error;
    target.RunFrames(c.picture.frames);
    return Draw(run.GetScene(), c.size);
  }

  Image Draw(engine::scene::Scene& scene, glm::ivec2 size) {
    engine::render::RenderTarget target(size, true, "render-test", 4);
    engine::render::Camera* camera = engine::render::Camera::GetMain(scene);
    EXPECT_NE(camera, nullptr);
    if (camera) {
      camera->SetPixelSize(size);
      _renderer->RenderToTarget(scene, *camera, target);
    }
    return _renderer->ReadPixels(&target);
  }

  // The moment drawn as the app's --screenshot draws it.
  Image Render(const RenderCase& c) {
    if (c.freshGame) return RenderFreshGame(c);
    engine::platform::Application application;
    application.SetScreenSize(c.size);
    game::flow::LevelSession session(engine::resources::Resources(),
                                     game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                     game::screens::AddScreens);
    // As the desktop app plays a level: the end searched for after every move (the pulsing buttons, the
    // hints).
    session.WatchWayOut();
    if (!c.language.empty()) ShowLanguage(session.GetScene(), c.language);
    if (c.textsOff) game::screens::TurnStoryAndRemarksOff(session.GetScene());
    game::flow::LevelPicture picture = c.picture;
    picture.playScript = game::screens::PlaySessionScript;
    std::string unit = c.level;
    if (!game::flow::IsLevelUnitName(c.level)) {
      std::ifstream in(REPOSITORY_DIR / c.level, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      EXPECT_TRUE(in.good() || in.eof()) << "cannot read " << c.level;
      unit = "001";
      session.AddLevelText(unit, text.str(), c.level);
    }
    std::string error;
    EXPECT_TRUE(session.Load(unit, error)) << error;
    EXPECT_TRUE(game::flow::PrepareLevelPicture(session, picture, error)) << error;
    if (!c.say.empty()) {
      EXPECT_TRUE(game::screens::SayRemark(session, c.say, error)) << error;
    }
    return Draw(session.GetScene(), c.size);
  }

  static void ShowLanguage(engine::scene::Scene& scene, const std::string& name) {
    game::texts::LocalizationManager* texts = game::texts::LocalizationManager::instance(scene);
    ASSERT_NE(texts, nullptr);
    for (int value = 0; value <= static_cast<int>(game::persistence::SupportedLanguages::German); ++value) {
      const auto language = static_cast<game::persistence::SupportedLanguages>(value);
      if (game::texts::LocalizationManager::GetResourceName(language) == name)
        texts->ChangeLanguage(language, false);
    }
  }

 private:
  test_support::GlTestContext _gl;
  engine::render::gl::GlRenderer* _renderer = nullptr;
};

TEST_P(LevelRenderTest, LooksLikeItsReference) {
  const RenderCase& c = GetParam();
  ASSERT_TRUE(!c.level.empty() || c.freshGame) << "no --level or --data-dir FRESH in the case";
  ASSERT_EQ(c.level.find("unreadable"), std::string::npos) << c.level;
  const Image actual = Render(c);
  ASSERT_EQ(actual.width, c.size.x);
  ASSERT_EQ(actual.height, c.size.y);

  const fs::path referencePath = DATA_DIR / (c.name + ".png");
  const std::optional<Image> reference = LoadPng(referencePath);
  const fs::path actualPath = OutputFolder() / ("render_" + c.name + "_actual.png");
  if (!reference) {
    WritePng(actual, actualPath);
    FAIL() << "no reference " << referencePath
           << " (scripts/render-references makes it); drawn: " << actualPath;
  }
  ASSERT_EQ(reference->width, actual.width) << referencePath;
  ASSERT_EQ(reference->height, actual.height) << referencePath;
  const test_support::PictureDifference difference =
      test_support::ComparePictures(actual, *reference, PIXEL_TOLERANCE);
  const double share = static_cast<double>(difference.differing) / (actual.width * actual.height);
  if (share > MAX_DIFFERING_SHARE) {
    const fs::path differencePath = OutputFolder() / ("render_" + c.name + "_difference.png");
    WritePng(actual, actualPath);
    WritePng(difference.picture, differencePath);
    ADD_FAILURE() << c.name << ": " << share * 100 << "% of the pixels differ (at most "
                  << MAX_DIFFERING_SHARE * 100 << "%), by up to " << difference.maximum
                  << "; drawn: " << actualPath << ", difference: " << differencePath;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRenderTest, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<RenderCase>& info) { return info.param.name; });

// The comparison itself: noise passes, a changed region does not.
TEST(RenderComparisonTest, ToleratesNoiseAndCatchesAChangedRegion) {
  Image reference{100, 100, std::vector<std::uint8_t>(100 * 100 * 4, 100)};
  Image noisy = reference;
  for (std::size_t i = 0; i < noisy.rgba.size(); i += 7) noisy.rgba[i] = static_cast<std::uint8_t>(100 + 20);
  EXPECT_EQ(test_support::ComparePictures(noisy, reference, PIXEL_TOLERANCE).differing, 0);
  Image moved = reference;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) moved.rgba[static_cast<std::size_t>((y * 100 + x) * 4 + 1)] = 200;
  }
  const test_support::PictureDifference difference =
      test_support::ComparePictures(moved, reference, PIXEL_TOLERANCE);
  EXPECT_EQ(difference.differing, 400);
  EXPECT_EQ(difference.maximum, 100);
}

}  // namespace

#endif  // ZIMBOR_HAVE_GL_RENDERER
