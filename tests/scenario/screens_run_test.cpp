// The game as a player starts it, with its screens: a fresh device shows the language choice before
// anything else, a tap on a flag starts the first level in that language with its hint, and the next
// start goes straight to the level in the language kept in the saved game. The back key stays in the
// game on the gameplay screen (it only asks the device to go to the background).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/storage/memory_storage.h"
#include "engine/ui/widget_lookup.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_run.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"
#include "game/texts/language_file.h"
#include "game/texts/localization_manager.h"

namespace {

using game::persistence::SupportedLanguages;
using game::screens::GetCurrentScreenName;

constexpr float FRAME = 1.0f / 60.0f;

class ScreensRunTest : public ::testing::Test {
 protected:
  engine::platform::Application application;
  engine::input::Input input;
  engine::storage::MemoryStorage storage;
  std::unique_ptr<game::flow::GameRun> run;
  std::unique_ptr<game::screens::RunScriptTarget> target;
  int backgroundRequests = 0;

  void SetUp() override {
    application.SetScreenSize({1920, 1080});
    application.SetHooks({{}, [this] { ++backgroundRequests; }});
  }

  void Start() {
    target.reset();
    run.reset();
    run = std::make_unique<game::flow::GameRun>(storage, engine::resources::Resources(),
                                                game::screens::AddScreens);
    target = std::make_unique<game::screens::RunScriptTarget>(*run, input, FRAME);
  }

  bool RunUntil(const std::function<bool()>& condition, float seconds = 15.0f) {
    for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
      if (condition()) return true;
      target->RunFrames(1);
    }
    return condition();
  }

  std::string Screen() { return GetCurrentScreenName(run->GetScene()); }

  // The first level has appeared under the gameplay screen and shows its hint.
  const engine::ui::Text* WaitForTheFirstLevelsHint() {
    const game::screens::GameplayState* gameplay =
        run->GetScene().FindFirstOfType<game::screens::GameplayState>();
    if (!gameplay) return nullptr;
    RunUntil([&] {
      const game::flow::GameController* controller = run->GetController();
      return controller && controller->GetCurrentLevelUnitName() == "001" &&
             !controller->IsLevelLoadingInProgress() && gameplay->GetLevelSpecificUIText() &&
             !engine::ui::ListInputWidgets(run->GetScene()).empty() &&
             game::screens::GameStatesManager::instance(run->GetScene()) &&
             !game::screens::GameStatesManager::instance(run->GetScene())->IsStateChanging();
    });
    return gameplay->GetLevelSpecificUIText();
  }
};

std::string GermanSwipeHint() {
  std::vector<game::texts::LanguageFileError> errors;
  const std::optional<game::texts::LanguageData> german =
      game::texts::LoadLanguageData(engine::resources::Resources(), "German", errors);
  EXPECT_TRUE(german.has_value());
  return german ? german->misc.swipeToMoveHint : std::string();
}

TEST_F(ScreensRunTest, AFreshDeviceChoosesItsLanguageFirstAndKeepsIt) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return Screen() == "languages"; }));
  // Nothing loads while the player chooses, and there is nothing to close on the first launch.
  std::string error;
  ASSERT_TRUE(game::screens::TapButton(*target, "germanButton"));
  EXPECT_TRUE(run->GetController()->GetCurrentLevelUnitName().empty() ||
              run->GetController()->IsLevelLoadingInProgress() || run->GetController()->IsShowingLevel());
  // Zimbor waits while the level drops in, though the gameplay screen is up before it has landed.
  bool movedEarly = false;
  ASSERT_TRUE(RunUntil([&] {
    const game::flow::GameController* controller = run->GetController();
    const game::player::Zimbor* zimbor = game::player::Zimbor::instance(run->GetScene());
    if (zimbor && controller->IsShowingLevel() && zimbor->CanMove()) movedEarly = true;
    return zimbor && !controller->IsShowingLevel();
  }));
  EXPECT_FALSE(movedEarly);
  const engine::ui::Text* hint = WaitForTheFirstLevelsHint();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(Screen(), "gameplay");
  EXPECT_EQ(hint->text, GermanSwipeHint());
  EXPECT_EQ(run->GetSavedGame().language, SupportedLanguages::German);
  EXPECT_FALSE(run->GetSavedGame().firstLaunch);

  // The back key asks the device to go to the background and the game stays where it is.
  ASSERT_TRUE(game::screens::PlayScreenScript(*target, "<", error)) << error;
  EXPECT_EQ(backgroundRequests, 1);
  EXPECT_EQ(Screen(), "gameplay");

  // The next start goes straight to the level, in German.
  Start();
  bool sawLanguages = false;
  ASSERT_TRUE(RunUntil([&] {
    sawLanguages = sawLanguages || Screen() == "languages";
    return Screen() == "gameplay";
  }));
  hint = WaitForTheFirstLevelsHint();
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(sawLanguages);
  EXPECT_EQ(hint->text, GermanSwipeHint());
}

TEST_F(ScreensRunTest, TheBackKeyOnTheFirstLaunchStartsTheGameInTheCurrentLanguage) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return Screen() == "languages"; }));
  ASSERT_TRUE(RunUntil([&] { return !engine::ui::ListInputWidgets(run->GetScene()).empty(); }));
  EXPECT_FALSE(game::screens::FindTapPoint(run->GetScene(), "closeButton"));
  std::string error;
  ASSERT_TRUE(game::screens::PlayScreenScript(*target, "<", error)) << error;
  ASSERT_NE(WaitForTheFirstLevelsHint(), nullptr);
  EXPECT_EQ(run->GetSavedGame().language, SupportedLanguages::English);
  EXPECT_FALSE(run->GetSavedGame().firstLaunch);
}

// What an earlier run left on the device: past the first launch, `finished` story levels done, the
// levels button unlocked.
void SaveProgress(engine::storage::Storage& storage, int finished) {
  engine::scene::Scene scene;
  game::persistence::SavedGame& saved =
      scene.CreateObject("SavedGame").AddBehaviour<game::persistence::SavedGame>(storage);
  saved.firstLaunch = false;
  saved.showLevelsButton = true;
  saved.levelsData.resize(static_cast<std::size_t>(finished));
  ASSERT_TRUE(saved.SaveLocal());
}

std::vector<std::string> WidgetNames(engine::scene::Scene& scene) {
  std::vector<std::string> names;
  for (const engine::ui::InputWidget& widget : engine::ui::ListInputWidgets(scene))
    names.push_back(widget.name);
  return names;
}

bool Has(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(ScreensRunTest, TheLevelsButtonStaysOffTheOpeningLevelsEvenOnceUnlocked) {
  SaveProgress(storage, 1);
  Start();
  // 002 is the last of the opening; its own buttons come up, the levels button does not.
  ASSERT_TRUE(RunUntil([&] {
    const game::flow::GameController* controller = run->GetController();
    return controller && controller->GetCurrentLevelUnitName() == "002" &&
           Has(WidgetNames(run->GetScene()), "restartLevelButton");
  }));
  target->RunFrames(60);
  EXPECT_FALSE(Has(WidgetNames(run->GetScene()), "levelsButton"));
}

TEST_F(ScreensRunTest, ALaterLevelShowsTheLevelsButtonAndPointsOnceAtTheUnreadEntry) {
  SaveProgress(storage, 3);
  Start();
  ASSERT_TRUE(RunUntil([&] {
    const game::flow::GameController* controller = run->GetController();
    return controller && controller->GetCurrentLevelUnitName() == "004" &&
           Has(WidgetNames(run->GetScene()), "unreadEncyclopediaEntryPopup");
  }));
  target->RunFrames(60);  // the buttons fade in
  EXPECT_TRUE(Has(WidgetNames(run->GetScene()), "levelsButton"));
  EXPECT_TRUE(Has(WidgetNames(run->GetScene()), "encyclopediaButton"));
  // Behind another screen and back: the same unread entry is not pointed at again.
  game::screens::GameStatesManager::instance(run->GetScene())->OpenLanguagesMenu();
  ASSERT_TRUE(RunUntil([&] {
    return Screen() == "languages" &&
           !game::screens::GameStatesManager::instance(run->GetScene())->IsStateChanging();
  }));
  std::string error;
  ASSERT_TRUE(game::screens::PlayScreenScript(*target, "<", error)) << error;
  ASSERT_TRUE(
      RunUntil([&] { return Screen() == "gameplay" && Has(WidgetNames(run->GetScene()), "levelsButton"); }));
  target->RunFrames(60);
  EXPECT_FALSE(Has(WidgetNames(run->GetScene()), "unreadEncyclopediaEntryPopup"));
}

}  // namespace
