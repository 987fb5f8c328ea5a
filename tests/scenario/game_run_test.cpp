// The game as a player starts it: the loader shows first and hands over to the main content, the
// level controller waits a moment, then opens the saved set on its first unfinished level — after the
// language choice and a longer wait on the very first launch — and a finished level is remembered, so
// the next start resumes after it.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/storage/memory_storage.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_group.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_run.h"
#include "game/flow/loader.h"
#include "game/flow/main_content.h"
#include "game/flow/singleton_game_object.h"
#include "game/persistence/saved_game.h"

namespace {

using game::flow::GameController;
using game::flow::GameRun;
using game::flow::Loader;
using game::persistence::SavedGame;

constexpr float FRAME = 1.0f / 60.0f;

// The screens start-up hands over to, as a test sees them.
class RecordingStates : public game::common::IGameStates {
 public:
  int gameplay = 0;
  int languages = 0;
  void StartWithGameplayState() override { ++gameplay; }
  void StartWithLanguagesMenuState() override { ++languages; }
};

class GameRunTest : public ::testing::Test {
 protected:
  engine::platform::Application application;
  engine::input::Input input;
  engine::storage::MemoryStorage storage;
  std::unique_ptr<GameRun> run;
  double seconds = 0.0;

  void Start() {
    run.reset();
    seconds = 0.0;
    run = std::make_unique<GameRun>(storage);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      input.BeginFrame();
      run->Tick(FRAME);
      seconds += FRAME;
    }
  }

  bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 20.0f) {
    for (int frame = 0; frame < static_cast<int>(maxSeconds / FRAME); ++frame) {
      if (condition()) return true;
      Frames(1);
    }
    return condition();
  }

  GameController* Controller() const { return run ? run->GetController() : nullptr; }

  // Seconds from the level's content being in to its having appeared, for the level that loads next.
  std::optional<double> ShowingToShown() {
    std::optional<double> showing;
    std::optional<double> shown;
    if (!RunUntil([&] { return Controller() != nullptr; })) return std::nullopt;
    GameController& controller = *Controller();
    const auto showingListener = controller.onLevelShowing.Add([&](int) { showing = seconds; });
    const auto shownListener = controller.onLevelShown.Add([&](int) { shown = seconds; });
    const bool appeared = RunUntil([&] { return shown.has_value(); });
    controller.onLevelShowing.Remove(showingListener);
    controller.onLevelShown.Remove(shownListener);
    if (!appeared || !showing) return std::nullopt;
    return *shown - *showing;
  }

  // What an earlier run of the game left on the device.
  void SaveBeforehand(const std::function<void(SavedGame&)>& edit) {
    run.reset();  // one saved game at a time
    engine::scene::Scene scene;
    SavedGame& saved = scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
    edit(saved);
    ASSERT_TRUE(saved.SaveLocal());
  }
};

TEST_F(GameRunTest, LoaderFadesInFillsItsBarAndHandsOverToTheMainContent) {
  application.SetScreenSize({1080, 1920});
  Start();
  Loader* loader = run->GetScene().FindFirstOfType<Loader>();
  ASSERT_NE(loader, nullptr);
  Frames(2);
  // Invisible for the pre-fade, then fading in.
  EXPECT_FLOAT_EQ(loader->canvasGroup->alpha, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return loader->canvasGroup->alpha >= 1.0f; }, 3.0f));
  EXPECT_NEAR(seconds, loader->fadeInDuration * (1.0f + loader->preFadeInDuration), 0.05);
  ASSERT_TRUE(RunUntil([&] { return run->IsMainContentLoaded(); }, 5.0f));
  EXPECT_EQ(run->GetScene().FindUnit(GameRun::LOADER_UNIT), nullptr);
  // The screen's own size is on record before any cap.
  EXPECT_EQ(run->GetSavedGame().nativeWidth, 1080);
  EXPECT_EQ(run->GetSavedGame().nativeHeight, 1920);
}

TEST_F(GameRunTest, TheBarNeverMovesBack) {
  Start();
  Loader* loader = run->GetScene().FindFirstOfType<Loader>();
  ASSERT_NE(loader, nullptr);
  loader->ShowProgress(0.5f);
  loader->ShowProgress(0.3f);
  EXPECT_FLOAT_EQ(loader->GetShownProgress(), 0.5f);
  EXPECT_FLOAT_EQ(loader->progressImage->fillAmount, 0.5f);
}

TEST_F(GameRunTest, TheLoaderAppliesTheSavedResolutionCap) {
  glm::ivec2 asked{0, 0};
  application.SetHooks({[&asked](glm::ivec2 size, bool) { asked = size; }, {}});
  application.SetScreenSize({2560, 1440});
  SaveBeforehand(
      [](SavedGame& saved) { saved.resolutionCap = game::persistence::ResolutionCap::CapAt1080p; });
  Start();
  Frames(2);
  EXPECT_EQ(asked, glm::ivec2(1920, 1080));
}

TEST_F(GameRunTest, FirstLaunchWaitsForTheLanguageChoiceThenShowsAfterTheLongerWait) {
  RecordingStates states;
  Start();
  ASSERT_TRUE(RunUntil([&] { return Controller() != nullptr; }));
  Controller()->SetGameStates(&states);
  ASSERT_TRUE(RunUntil([&] { return Controller()->HasStartedUp(); }));
  EXPECT_EQ(states.languages, 1);
  EXPECT_EQ(states.gameplay, 0);
  // Nothing loads while the player chooses.
  Frames(120);
  EXPECT_TRUE(Controller()->GetCurrentLevelUnitName().empty());
  Controller()->SetGameStates(nullptr);

  std::optional<double> firstShowingToShown;
  Controller()->onLevelShowing.Add([&](int) { firstShowingToShown = -seconds; });
  Controller()->onLevelShown.Add([&](int) { *firstShowingToShown += seconds; });
  Controller()->OnGameCanBeStarted();
  ASSERT_TRUE(RunUntil([&] { return !Controller()->IsLevelLoadingInProgress() && firstShowingToShown; }));
  EXPECT_EQ(Controller()->GetCurrentLevelUnitName(), "001");

  // A later start shows its first level after the short wait.
  SaveBeforehand([](SavedGame& saved) { saved.firstLaunch = false; });
  Start();
  const std::optional<double> laterShowingToShown = ShowingToShown();
  ASSERT_TRUE(laterShowingToShown);
  EXPECT_NEAR(*firstShowingToShown - *laterShowingToShown,
              GameController::LONGER_WAIT_BEFORE_SHOW - GameController::INITIAL_WAIT_BEFORE_SHOW, 2 * FRAME);
}

TEST_F(GameRunTest, StartsOnTheFirstUnfinishedLevelOfTheSavedSet) {
  struct Case {
    game::common::LevelsType type;
    int finished;
    const char* unit;
  };
  for (const Case& c : {Case{game::common::LevelsType::Story, 3, "004"},
                        Case{game::common::LevelsType::Puzzles, 1, "P002"}}) {
    SaveBeforehand([&c](SavedGame& saved) {
      saved.firstLaunch = false;
      saved.levelsType = c.type;
      (c.type == game::common::LevelsType::Story ? saved.levelsData : saved.puzzlesLevelsData)
          .resize(c.finished);
    });
    Start();
    ASSERT_TRUE(ShowingToShown()) << c.unit;
    EXPECT_EQ(Controller()->GetCurrentLevelUnitName(), c.unit);
  }
}

// One flipped bit turns the saved story set into no set at all: the story is played from its first
// unfinished level, the damage is reported once, and the repaired set is what the next launch reads.
TEST_F(GameRunTest, AnUnknownSavedSetPlaysTheStoryAndIsRepaired) {
  SaveBeforehand([](SavedGame& saved) {
    saved.firstLaunch = false;
    saved.levelsType = static_cast<game::common::LevelsType>(2);
    saved.levelsData.resize(3);
  });
  const engine::LogCapture log;
  const auto reports = [&log] {
    int count = 0;
    for (std::size_t at = log.Text().find("Unknown levels type 2"); at != std::string::npos;
         at = log.Text().find("Unknown levels type 2", at + 1))
      ++count;
    return count;
  };
  for (int launch = 1; launch <= 2; ++launch) {
    Start();
    ASSERT_TRUE(ShowingToShown()) << "launch " << launch;
    EXPECT_EQ(Controller()->GetCurrentLevelUnitName(), "004") << "launch " << launch;
    EXPECT_EQ(run->GetSavedGame().levelsType, game::common::LevelsType::Story) << "launch " << launch;
    EXPECT_EQ(reports(), 1) << "launch " << launch;
  }
}

TEST_F(GameRunTest, AFinishedLevelLeadsToTheNextAndTheNextStartResumesThere) {
  Start();
  ASSERT_TRUE(ShowingToShown());
  Controller()->FinishLevel(false);
  ASSERT_TRUE(RunUntil([&] {
    return Controller()->GetCurrentLevelUnitName() == "002" && !Controller()->IsLevelLoadingInProgress();
  }));
  EXPECT_EQ(run->GetSavedGame().levelsData.size(), 1u);

  Start();
  ASSERT_TRUE(ShowingToShown());
  EXPECT_EQ(Controller()->GetCurrentLevelUnitName(), "002");
}

}  // namespace

namespace {

TEST_F(GameRunTest, ASecondMainContentGivesWayToTheFirst) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return Controller() != nullptr; }));
  GameController* first = Controller();
  game::flow::SingletonGameObject* managers = game::flow::SingletonGameObject::instance(run->GetScene());
  ASSERT_NE(managers, nullptr);

  engine::scene::Scene& scene = run->GetScene();
  game::flow::BuildMainContent(scene.CreateUnit("Main again"), {});
  Frames(1);
  EXPECT_EQ(GameController::instance(scene), first);
  EXPECT_EQ(game::flow::SingletonGameObject::instance(scene), managers);
  EXPECT_EQ(scene.FindAllOfType<GameController>().size(), 1u);
  // The first one's managers outlive the units around them.
  EXPECT_EQ(&managers->GetObject().GetUnit(), &scene.GetPersistentUnit());
}

}  // namespace
