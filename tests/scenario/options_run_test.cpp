// The options screen in the player's own game, driven by taps as a player's fingers would: the sound
// and music switches heard through the mixer's output, the chatter cycle, every setting kept across a
// restart, the camera and the mood coming back exactly, the two pages, the reset that waits for the
// screen to close, the hidden codes, and taps and text that must change nothing.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_analysis.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null/null_audio_output.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/storage/memory_storage.h"
#include "engine/ui/widget_lookup.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_run.h"
#include "game/persistence/saved_game.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/cheats_menu_state.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/options_menu_state.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"

namespace {

using game::persistence::SupportedLanguages;
using game::persistence::ZimborTextsOption;

constexpr float FRAME = 1.0f / 60.0f;
const std::string FIVE_TAPS =
    "[gameVersionButton][gameVersionButton][gameVersionButton][gameVersionButton][gameVersionButton]";

class OptionsRunTest : public ::testing::Test {
 protected:
  engine::platform::Application application;
  engine::input::Input input;
  engine::storage::MemoryStorage storage;
  std::unique_ptr<game::flow::GameRun> run;
  std::unique_ptr<engine::audio::null::NullAudioOutput> output;
  std::unique_ptr<game::screens::RunScriptTarget> target;

  void SetUp() override { application.SetScreenSize({1920, 1080}); }

  // A start of the game on the device; the first one chooses English.
  void Start() {
    target.reset();
    output.reset();
    run.reset();
    run = std::make_unique<game::flow::GameRun>(storage, engine::resources::Resources(),
                                                game::screens::AddScreens);
    output =
        std::make_unique<engine::audio::null::NullAudioOutput>(engine::audio::Mixer::Get(run->GetScene()));
    target = std::make_unique<game::screens::RunScriptTarget>(*run, input, FRAME);
    ASSERT_TRUE(RunUntil([&] { return !Screen().empty() && !States().IsStateChanging(); }));
    if (Screen() == "languages") Play("[englishButton]");
    ASSERT_TRUE(RunUntil([&] {
      const game::flow::GameController* controller = run->GetController();
      return Screen() == "gameplay" && controller && !controller->IsLevelLoadingInProgress() &&
             !controller->IsShowingLevel() && !States().IsStateChanging();
    }));
  }

  bool RunUntil(const std::function<bool()>& condition, float seconds = 15.0f) {
    for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
      if (condition()) return true;
      target->RunFrames(1);
    }
    return condition();
  }

  void Play(const std::string& script) {
    std::string error;
    ASSERT_TRUE(game::screens::PlayScreenScript(*target, script, error)) << script << ": " << error;
  }
  // Waits out the hand-over a script's last tap started.
  void Settle() {
    ASSERT_TRUE(RunUntil([&] { return !States().IsStateChanging() && !Options().IsPageSwitching(); }));
  }

  std::string Screen() { return game::screens::GetCurrentScreenName(run->GetScene()); }
  game::screens::GameStatesManager& States() { return *game::screens::FindGameStates(run->GetScene()); }
  game::screens::OptionsMenuState& Options() { return *States().optionsMenuState; }
  game::persistence::SavedGame& Saved() { return run->GetSavedGame(); }
  float CameraY() { return game::presentation::CameraController::instance(run->GetScene())->GetPosition().y; }

  // The loudest sample the mixer put out over the last `seconds`.
  float PeakOfLast(float seconds) {
    return engine::audio::GetPeak(
        output->GetLastFrames(static_cast<int>(seconds * engine::audio::Mixer::SAMPLE_RATE)));
  }
  bool IsMusicPlaying() {
    const auto* audio = game::presentation::AudioController::instance(run->GetScene());
    for (int channel : {1, 2}) {
      const engine::audio::AudioSource* source = audio->GetMusicChannel(channel);
      if (source && source->IsPlaying() && source->volume > 0.0f) return true;
    }
    return false;
  }
};

TEST_F(OptionsRunTest, SoundAndMusicSwitchesAreHeardAndKeptAcrossARestart) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return IsMusicPlaying(); }, 20.0f));
  Play("[optionsButton][musicButton][soundButton][closeButton]");
  Settle();
  // The music fades out; a roll then makes no sound at all.
  target->RunFrames(static_cast<int>(3.0f / FRAME));
  EXPECT_FALSE(IsMusicPlaying());
  Play("R");
  target->RunFrames(30);
  EXPECT_EQ(PeakOfLast(1.0f), 0.0f);
  EXPECT_FALSE(Saved().soundsEnabled);
  EXPECT_FALSE(Saved().musicEnabled);

  // The next start keeps both off.
  Start();
  target->RunFrames(static_cast<int>(3.0f / FRAME));
  EXPECT_FALSE(IsMusicPlaying());
  Play("L");
  target->RunFrames(30);
  EXPECT_EQ(PeakOfLast(1.0f), 0.0f);

  // Sound on: the roll is heard; music on: a track plays again.
  Play("[optionsButton][soundButton][closeButton]");
  Settle();
  Play("R");
  EXPECT_GT(PeakOfLast(1.0f), 0.01f);
  Play("[optionsButton][musicButton]");
  ASSERT_TRUE(RunUntil([&] { return IsMusicPlaying(); }, 20.0f));
}

TEST_F(OptionsRunTest, ChatterCyclesAndEverySettingSurvivesARestart) {
  Start();
  Play("[optionsButton]");
  const ZimborTextsOption cycle[] = {ZimborTextsOption::Rarely, ZimborTextsOption::Never,
                                     ZimborTextsOption::Often, ZimborTextsOption::Rarely};
  for (ZimborTextsOption expected : cycle) {
    Play("[chattersButton]");
    EXPECT_EQ(Saved().zimborTextsOption, expected);
  }
  Play("[storyButton][advancedButton]");
  Settle();
  Play("[resolutionButton1080p][closeButton]");
  Settle();
  Play("[closeButton]");
  Settle();

  Start();
  EXPECT_EQ(Saved().zimborTextsOption, ZimborTextsOption::Rarely);
  EXPECT_FALSE(Saved().showStory);
  EXPECT_EQ(Saved().resolutionCap, game::persistence::ResolutionCap::CapAt1080p);
  // A value that is no option starts the cycle again.
  Saved().zimborTextsOption = static_cast<ZimborTextsOption>(42);
  Play("[optionsButton][chattersButton]");
  EXPECT_EQ(Saved().zimborTextsOption, ZimborTextsOption::Often);
}

TEST_F(OptionsRunTest, ClosingFromTheAdvancedPageGoesToTheBasicOneAndTheViewComesBackExactly) {
  Start();
  auto* colors = game::presentation::ColorsManager::instance(run->GetScene());
  const float cameraBefore = CameraY();
  const game::presentation::ColorsPreset presetBefore = colors->GetDestinationPreset();

  Play("[optionsButton]");
  Settle();
  EXPECT_FLOAT_EQ(CameraY(), cameraBefore + Options().menuCameraOffset);
  EXPECT_EQ(colors->GetDestinationPreset().backgroundColors, colors->optionsPreset.backgroundColors);

  Play("[advancedButton]");
  Settle();
  ASSERT_TRUE(Options().IsAdvancedPageShown());
  Play("[closeButton]");
  Settle();
  EXPECT_EQ(Screen(), "options");
  EXPECT_FALSE(Options().IsAdvancedPageShown());
  // The back key closes as the close button does.
  Play("<");
  Settle();
  EXPECT_EQ(Screen(), "gameplay");
  EXPECT_FLOAT_EQ(CameraY(), cameraBefore);
  EXPECT_EQ(colors->GetDestinationPreset().backgroundColors, presetBefore.backgroundColors);
  EXPECT_EQ(colors->GetDestinationPreset().textColor, presetBefore.textColor);
  EXPECT_EQ(colors->GetDestinationPreset().buttonColor, presetBefore.buttonColor);
}

TEST_F(OptionsRunTest, AConfirmedResetWaitsForTheScreenToCloseAndKeepsTheLanguageAndAchievements) {
  Start();
  Play("[optionsButton][languageButton][germanButton]");
  Settle();
  Play("[advancedButton]");
  Settle();
  Play(FIVE_TAPS + "{free route}[okButton]");
  Settle();
  const std::size_t unlocked = Saved().levelsData.size();
  ASSERT_GT(unlocked, 1u);
  Saved().achievementsData.assign(14, {});
  Saved().achievementsData[3].isUnlocked = true;
  const auto achievements = Saved().achievementsData;

  Play("[advancedButton]");
  Settle();
  Play("[resetProgressButton][yesButton]");
  Settle();
  // Back on the options screen: nothing is lost yet.
  EXPECT_EQ(Screen(), "options");
  EXPECT_TRUE(Options().IsResetProgressPending());
  EXPECT_EQ(Saved().levelsData.size(), unlocked);

  Play("[closeButton]");
  Settle();
  ASSERT_TRUE(RunUntil([&] {
    const game::flow::GameController* controller = run->GetController();
    return controller->GetCurrentLevelUnitName() == "001" && !controller->IsLevelLoadingInProgress();
  }));
  EXPECT_TRUE(Saved().levelsData.empty());
  EXPECT_FALSE(Saved().showLevelsButton);
  EXPECT_FALSE(Saved().arePuzzlesUnlocked);
  EXPECT_EQ(Saved().language, SupportedLanguages::German);
  // The reset keeps what was earned; level 001, loaded again, grants its own achievement on top.
  auto expected = achievements;
  expected[0] = {true, true};
  EXPECT_EQ(Saved().achievementsData, expected);
  EXPECT_EQ(engine::ui::FindWidget(run->GetScene(), "levelsButton") &&
                game::screens::FindTapPoint(run->GetScene(), "levelsButton"),
            false);

  // A refused reset changes nothing.
  Play(std::string("[optionsButton][advancedButton][resetProgressButton][noButton]"));
  Settle();
  EXPECT_FALSE(Options().IsResetProgressPending());
}

TEST_F(OptionsRunTest, CodesUnlockEverythingOrJustCloseTheDialog) {
  struct Case {
    const char* typed;
    bool unlocks;
    const char* screen;
  };
  // The wardrobe's code opens the wardrobe.
  const Case cases[] = {
      {"FREE route", true, "options"}, {"dressbox", false, "wardrobe"}, {"open sesame", false, "options"}};
  for (const Case& c : cases) {
    storage = engine::storage::MemoryStorage();
    Start();
    Play(std::string("[optionsButton][advancedButton]") + FIVE_TAPS + "{" + c.typed + "}[okButton]");
    Settle();
    // Every code but one that opens another screen comes back to the options.
    EXPECT_EQ(Screen(), c.screen) << c.typed;
    EXPECT_EQ(Saved().arePuzzlesUnlocked, c.unlocks) << c.typed;
    EXPECT_EQ(Saved().showLevelsButton, c.unlocks) << c.typed;
    if (c.unlocks) {
      EXPECT_EQ(static_cast<int>(Saved().levelsData.size()), run->GetController()->storyLevelsCount);
      EXPECT_EQ(static_cast<int>(Saved().puzzlesLevelsData.size()), run->GetController()->puzzlesLevelsCount);
    }
  }
}

TEST_F(OptionsRunTest, HugeAndBrokenCodesChangeNothing) {
  Start();
  Play(std::string("[optionsButton][advancedButton]") + FIVE_TAPS);
  ASSERT_TRUE(RunUntil([&] { return input.IsTextInputActive(); }));
  const engine::ui::TextEntry& entry = *States().cheatMenuState->cheatText;
  input.TypeText(std::string(10000, 'W'));
  input.TypeText("\x01\x02\n\t\xF0\x9F\x98\x80\xF0\x9F\x8E\xB2");
  target->RunFrames(2);
  EXPECT_LE(entry.GetText().size(),
            static_cast<std::size_t>(game::screens::CheatsMenuState::MAX_CODE_LENGTH));
  EXPECT_EQ(entry.GetText().find_first_not_of('W'), std::string::npos);
  Play("[okButton]");
  Settle();
  EXPECT_EQ(Screen(), "options");
  EXPECT_TRUE(Saved().levelsData.empty());
  EXPECT_FALSE(input.IsTextInputActive());
}

// Every widget of every screen, tapped where it stands, whether it is shown or not.
void TapEverything(engine::scene::Scene& scene, engine::input::Input& input) {
  static const char* const NAMES[] = {"soundButton",
                                      "musicButton",
                                      "languageButton",
                                      "storyButton",
                                      "chattersButton",
                                      "advancedButton",
                                      "resolutionButton720p",
                                      "resolutionButton1080p",
                                      "resolutionButtonNative",
                                      "resetProgressButton",
                                      "creditsButton",
                                      "gameVersionButton",
                                      "closeButton",
                                      "yesButton",
                                      "noButton",
                                      "okButton",
                                      "cancelButton",
                                      "cheatText",
                                      "optionsButton",
                                      "englishButton",
                                      "germanButton"};
  int finger = 0;
  for (const char* name : NAMES) {
    const engine::scene::Object* widget = engine::ui::FindWidget(scene, name);
    if (!widget) continue;
    if (const std::optional<glm::vec2> point = engine::ui::GetTapPoint(*widget)) {
      input.PressFinger(finger, *point);
      input.ReleaseFinger(finger, *point);
      ++finger;
    }
  }
}

TEST_F(OptionsRunTest, TapsDuringThePageSwitchAndEveryHandOverLoseNoSetting) {
  Start();
  // Progress a stray reset would take.
  Saved().levelsData.resize(3);
  Saved().SaveLocal();
  const game::persistence::SavedGameRecord before = Saved();
  // Each step starts a page switch or a hand-over; every frame of it is showered with taps.
  const std::string steps[] = {"[optionsButton]", "[advancedButton]", "[resetProgressButton]",
                               "[noButton]",      "[advancedButton]", FIVE_TAPS,
                               "[cancelButton]",  "[closeButton]"};
  for (const std::string& step : steps) {
    Play(step);
    for (int frame = 0; frame < 60 && (States().IsStateChanging() || Options().IsPageSwitching()); ++frame) {
      TapEverything(run->GetScene(), input);
      target->RunFrames(1);
    }
    // Fingers still down once it has settled lift off the glass without a tap.
    input.CancelAll();
    target->RunFrames(2);
    Settle();
    ASSERT_FALSE(Screen().empty()) << step;
  }
  // The same screens came up as without the taps, and the settings the taps changed were saved.
  EXPECT_EQ(Screen(), "gameplay");
  // A copy: the run that holds the saved game goes with Start() below.
  const game::persistence::SavedGameRecord after = Saved();
  EXPECT_EQ(after.levelsData.size(), before.levelsData.size());
  EXPECT_FALSE(Options().IsResetProgressPending());
  EXPECT_EQ(after.language, before.language);
  Start();
  EXPECT_EQ(Saved().soundsEnabled, after.soundsEnabled);
  EXPECT_EQ(Saved().musicEnabled, after.musicEnabled);
  EXPECT_EQ(Saved().zimborTextsOption, after.zimborTextsOption);
}

}  // namespace

namespace {

TEST_F(OptionsRunTest, TheStorySwitchHidesTheNextStoryDialog) {
  const auto storyShows = [this] {
    const auto* gameplay = run->GetScene().FindFirstOfType<game::screens::GameplayState>();
    return RunUntil([gameplay] { return gameplay->GetStoryText().IsVisible(); }, 3.0f);
  };
  Start();
  // The first level opens with its story on a fresh device.
  ASSERT_TRUE(storyShows());
  Play("[optionsButton][storyButton][closeButton]");
  Settle();
  Start();
  EXPECT_FALSE(storyShows());
}

}  // namespace
