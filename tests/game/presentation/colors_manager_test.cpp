// The colour moods: presets blend corner by corner, the manager blends from whatever is on screen over
// two seconds of real time, pushes every step to the camera and the listeners, switches the music at
// the start of a blend, and the level controller's colour requests reach it.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/background.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/presentation/colors_presets.h"
#include "game/presentation/music_mood.h"

namespace game::presentation {
namespace {

// At this step the two-second blend takes about 120 ticks, which is the scale behind the
// tolerances and update counts below.
constexpr float FRAME = 1.0f / 60.0f;

// Fills the background, main light, button, text and vignette colours with one value, so a test
// can read a single slot and know which mood it came from. The theme defaults to None, which keeps
// the music out of tests that don't ask for it.
ColorsPreset Plain(const glm::vec4& color, ColorsPreset::MusicTheme theme = ColorsPreset::MusicTheme::None) {
  ColorsPreset preset;
  preset.musicTheme = theme;
  preset.backgroundColors = {color, color, color, color};
  preset.mainLightColor = color;
  preset.buttonColor = preset.closeButtonColor = preset.arrowButtonColor = preset.textColor = color;
  preset.vignetteColor = color;
  return preset;
}

// The blend runs from black to white, so each channel shows the progress itself: 0.25 gives 0.25,
// while -1 is held at 0 and 2 at 1.
TEST(ColorsPresetTest, LerpMixesEveryColourClampedAndKeepsTheNameAndMusic) {
  ColorsPreset black = Plain(glm::vec4(0, 0, 0, 1), ColorsPreset::MusicTheme::Night);
  // This corner's green is 1 at both ends and must stay 1 at each progress while leftBottom moves.
  // A blend that used one corner for all four would fail here.
  black.backgroundColors.rightTop = glm::vec4(0, 1, 0, 1);
  const ColorsPreset white = Plain(glm::vec4(1));
  ColorsPreset mixed;
  mixed.description = "mine";
  mixed.musicTheme = ColorsPreset::MusicTheme::Day;
  const struct {
    float progress;
    float expected;
  } cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}};
  for (const auto& c : cases) {
    mixed.Lerp(black, white, c.progress);
    EXPECT_FLOAT_EQ(mixed.backgroundColors.leftBottom.r, c.expected) << c.progress;
    EXPECT_FLOAT_EQ(mixed.backgroundColors.rightTop.g, 1.0f) << c.progress;
    EXPECT_FLOAT_EQ(mixed.mainLightColor.g, c.expected) << c.progress;
    EXPECT_FLOAT_EQ(mixed.textColor.b, c.expected) << c.progress;
    EXPECT_FLOAT_EQ(mixed.vignetteColor.r, c.expected) << c.progress;
  }
  // The sources are Night and None and have no description, so a value taken from either of them
  // would show.
  EXPECT_EQ(mixed.description, "mine");
  EXPECT_EQ(mixed.musicTheme, ColorsPreset::MusicTheme::Day);
  // Unlike Lerp, CopyTo takes the theme along.
  black.CopyTo(mixed);
  EXPECT_EQ(mixed.musicTheme, ColorsPreset::MusicTheme::Night);
}

// Stands in for the music and counts calls, not changes: asking for night twice would leave the
// flag the same but raise the count to 2, which is how a needless restart is noticed.
class FakeMusic : public IMusicMood {
 public:
  bool IsNightMusicPlaying() const override { return night; }
  void SetNightMusic(bool value) override {
    night = value;
    ++switches;
  }
  bool night = false;
  int switches = 0;
};

class ColorsManagerTest : public ::testing::Test {
 protected:
  // Wires up a whole small scene but runs no frame, so tests can still change settings before the
  // first Tick puts the starting mood on screen.
  ColorsManagerTest() {
    engine::scene::Object& cameraObject = scene.CreateObject("Camera");
    cameraObject.AddBehaviour<engine::render::Camera>();
    camera = &cameraObject.AddBehaviour<CameraController>();
    background = &scene.CreateObject("Background").AddBehaviour<engine::render::BackgroundGradient>();
    light = &scene.CreateObject("Light").AddBehaviour<engine::render::DirectionalLight>();
    camera->backgroundPlane = background;
    camera->mainLight = light;
    colors = &scene.CreateObject("Colors").AddBehaviour<ColorsManager>();
    // Index 0 is red without a theme, 1 is green and Night, 2 is blue and Day. The tests below
    // refer to the moods by these numbers.
    colors->presets = {Plain(RED), Plain(GREEN, ColorsPreset::MusicTheme::Night),
                       Plain(BLUE, ColorsPreset::MusicTheme::Day)};
    // Not zero, so a manager that ignored the setting and took the first preset would show red.
    colors->initialColorPreset = 1;
    colors->onColorsUpdated.Add([this](const ColorsPreset&) { ++updates; });
    colors->onGameStatesColorsUpdate.Add([this](const ColorsPreset&) { ++screenUpdates; });
    colors->SetMusicMood(&music);
  }

  // Reads the background's own material instead of asking the manager, so the tests see what was
  // really pushed out to the screen.
  glm::vec4 Background() const {
    return background->material->GetColor(engine::render::BackgroundGradient::LEFT_TOP_COLOR);
  }

  // Each mood uses a channel of its own, so in a mixture the red value is the share of red and the
  // green value the share of green.
  static constexpr glm::vec4 RED{1, 0, 0, 1};
  static constexpr glm::vec4 GREEN{0, 1, 0, 1};
  static constexpr glm::vec4 BLUE{0, 0, 1, 1};
  engine::scene::Scene scene;
  // Built from the scene, so it has to be declared after it.
  engine::time::FrameLoop loop{scene};
  CameraController* camera = nullptr;
  engine::render::BackgroundGradient* background = nullptr;
  engine::render::DirectionalLight* light = nullptr;
  ColorsManager* colors = nullptr;
  FakeMusic music;
  int updates = 0;
  int screenUpdates = 0;
};

TEST_F(ColorsManagerTest, TheGameStartsInTheSavedMoodWithoutABlend) {
  loop.Tick(FRAME);
  EXPECT_FALSE(colors->IsBlending());
  EXPECT_EQ(Background(), GREEN);
  EXPECT_EQ(light->color, GREEN);
  EXPECT_EQ(colors->GetCurrentPreset().backgroundColors.rightBottom, GREEN);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(screenUpdates, 0);  // the screens hear nothing until start-up switches them on
  // The starting mood is Night while the fake plays day music: applying it at start-up must not
  // touch the music, only a later request does.
  EXPECT_EQ(music.switches, 0);
}

TEST_F(ColorsManagerTest, ABlendTakesTwoSecondsOfRealTimeAndANewRequestBlendsOnFromTheMixture) {
  loop.Tick(FRAME);
  scene.GetClock().SetTimeScale(0.0f);  // behind a menu: the colours change all the same
  colors->SetPreset(0);
  EXPECT_EQ(colors->GetDestinationPreset().backgroundColors.leftTop, RED);
  // One of the two seconds, so red and green should each be near one half.
  loop.RunSeconds(1.0f, FRAME);
  const glm::vec4 halfway = Background();
  EXPECT_NEAR(halfway.r, 0.5f, 0.05f);
  EXPECT_NEAR(halfway.g, 0.5f, 0.05f);

  // Asked for in the middle of a blend. Starting again from green would drop red from about 0.5 to
  // nearly 0, far outside the 0.02 allowed below; one frame's step is much smaller than that.
  colors->SetPreset(2);
  loop.Tick(FRAME);
  // Just after the new request the colours are still near the mixture, not back at green.
  EXPECT_NEAR(Background().r, halfway.r, 0.02f);
  EXPECT_NEAR(Background().g, halfway.g, 0.02f);
  // With the single tick above this makes about 1.92 seconds, just short of the end; the next 0.2
  // go past it.
  loop.RunSeconds(1.9f, FRAME);
  EXPECT_TRUE(colors->IsBlending());
  loop.RunSeconds(0.2f, FRAME);
  EXPECT_FALSE(colors->IsBlending());
  // Compared exactly: a finished blend must land on the preset itself, not merely close to it.
  EXPECT_EQ(Background(), BLUE);
  EXPECT_EQ(light->color, BLUE);
  EXPECT_EQ(colors->GetCurrentPreset().musicTheme, ColorsPreset::MusicTheme::Day);
}

TEST_F(ColorsManagerTest, TheReachedPresetStillBlendsAndTheScreensHearEveryStep) {
  colors->StartNotifyingGameStates();
  loop.Tick(FRAME);
  const int before = screenUpdates;
  // Preset 1 is already on screen, yet the request must run a full blend, since the screens rely
  // on its updates.
  colors->SetPreset(1);
  loop.RunSeconds(2.2f, FRAME);
  // About one update per frame of the two seconds, and never a change of colour.
  EXPECT_GE(screenUpdates - before, 115);
  EXPECT_EQ(Background(), GREEN);
}

// No frame runs between a request and its check, so the switch has to happen inside SetPreset and
// not at a later step of the blend.
TEST_F(ColorsManagerTest, NightAndDaySwitchTheMusicAtTheStartAndNoneLeavesItAlone) {
  loop.Tick(FRAME);
  // The colours are already those of this preset, but the music is still day, so this counts as a
  // switch.
  colors->SetPreset(1);  // night
  EXPECT_TRUE(music.night);
  EXPECT_EQ(music.switches, 1);
  colors->SetPreset(1);  // already night: no restart
  EXPECT_EQ(music.switches, 1);
  colors->SetPreset(0);  // none
  EXPECT_TRUE(music.night);
  colors->SetPreset(2);  // day
  EXPECT_FALSE(music.night);
  EXPECT_EQ(music.switches, 2);
}

TEST_F(ColorsManagerTest, TheLevelControllerAsksForTheLevelsPreset) {
  loop.Tick(FRAME);
  auto& controller = scene.CreateObject("GameController").AddBehaviour<flow::GameController>();
  // The controller passes its colour requests to this manager, so it has to be set before the
  // first setup call.
  controller.SetLevelColors(colors);
  flow::LevelInfo& info = scene.CreateObject("Info").AddBehaviour<flow::LevelInfo>();
  const struct {
    int preset;          // on the level's settings; -2 for a level without settings
    glm::vec4 expected;  // the destination afterwards
  } cases[] = {
      {2, BLUE},  {-1, BLUE},  // a negative index keeps the mood
      {7, BLUE},               // and so does one past the list
      {-2, RED},               // no settings: the first preset
      {1, GREEN},
  };
  // The order of the cases matters: -1 and 7 expect blue only because the first case asked for it.
  for (const auto& c : cases) {
    info.colorsPreset = c.preset;
    // The -2 is this test's own mark and never reaches the controller, which gets a null pointer
    // instead.
    controller.SetupLevelSpecificParams(c.preset == -2 ? nullptr : &info);
    EXPECT_EQ(colors->GetDestinationPreset().backgroundColors.leftTop, c.expected) << c.preset;
  }
  colors->encyclopediaPreset = Plain(glm::vec4(1, 1, 0, 1));
  // The settings still name preset 1 from the last case, so yellow proves that the encyclopedia
  // state overrides the level's own choice.
  controller.SetNewLevelsState(flow::GameController::LevelsState::EncyclopediaOpened);
  controller.SetupLevelSpecificParams(&info);
  EXPECT_EQ(colors->GetDestinationPreset().backgroundColors.leftTop, glm::vec4(1, 1, 0, 1));
}

TEST(ColorsPresetsTest, TheAuthoredMoodsAreOpaqueAndDayOrNight) {
  const std::vector<ColorsPreset> presets = MakeLevelPresets();
  // Stops the test when the list is too short, which also keeps front() below from being called on
  // an empty list.
  ASSERT_GE(presets.size(), 4u);  // the levels name presets 0 to 3
  int nights = 0;
  for (const ColorsPreset& preset : presets) {
    EXPECT_FALSE(preset.description.empty());
    EXPECT_NE(preset.musicTheme, ColorsPreset::MusicTheme::None) << preset.description;
    nights += preset.musicTheme == ColorsPreset::MusicTheme::Night ? 1 : 0;
    for (const glm::vec4& corner :
         {preset.backgroundColors.leftTop, preset.backgroundColors.rightTop,
          preset.backgroundColors.leftBottom, preset.backgroundColors.rightBottom}) {
      EXPECT_EQ(corner.a, 1.0f) << preset.description;
    }
  }
  EXPECT_GE(nights, 1);
  // The first preset is also the one a level without settings gets.
  EXPECT_EQ(presets.front().musicTheme, ColorsPreset::MusicTheme::Day);
}

}  // namespace
}  // namespace game::presentation
