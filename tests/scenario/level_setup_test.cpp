// Level set-up, loaded through the real path: tools stacked and sorted onto the tile under them, tools
// on scenery logged and left alone, a level without a start tile, the pivot, the order of the set-up
// passes, Zimbor's placement, the deferred start, the level's own parameters, and the controller as a
// single instance.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/unit.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "tests/game/board/board_fixture.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using game::board::Tile;
using game::board::Tool;
using game::board::testing::ProbeTile;
using game::flow::GameController;
using LevelsState = GameController::LevelsState;

// A probe that may be the start tile and may look around the board when its pre-set-up runs.
class SetupProbe : public ProbeTile {
 public:
  bool isStart = false;
  std::function<void()> onPreSetup;

  bool IsStartTile() const override { return isStart; }

 protected:
  void OnPreSetup() override {
    if (onPreSetup) onPreSetup();
    ProbeTile::OnPreSetup();
  }
};

class LevelSetupTest : public scenario::ScenarioFixture {
 protected:
  LevelSetupTest() {
    auto configure = [this](bool isStart) {
      return [this, isStart](SetupProbe& probe) {
        probe.name = probe.GetObject().GetName();
        probe.log = &hooks;
        probe.isStart = isStart;
        probe.supported = Tile::SupportedActivity::Any;
        probe.onPreSetup = [this] { boardWiredAtPreSetup.push_back(IsBoardWired()); };
      };
    };
    AddTileKind<SetupProbe>("Probe", configure(false));
    AddTileKind<SetupProbe>("ProbeStart", configure(true));
  }

  // Every probe has found its neighbours and its activity outputs.
  bool IsBoardWired() const {
    for (Tile* tile : Controller().GetTiles()) {
      auto* probe = dynamic_cast<ProbeTile*>(tile);
      if (!probe) continue;
      if (!probe->GetActivableOutputs() || !probe->GetActivityInputs()) return false;
    }
    return true;
  }

  int Count(const std::string& hookSuffix) const {
    return static_cast<int>(std::count_if(
        hooks.begin(), hooks.end(), [&](const std::string& hook) { return hook.ends_with(hookSuffix); }));
  }
  // Index of the first (or last) hook ending so; -1 when none does.
  int First(const std::string& hookSuffix) const {
    for (std::size_t i = 0; i < hooks.size(); ++i) {
      if (hooks[i].ends_with(hookSuffix)) return static_cast<int>(i);
    }
    return -1;
  }
  int Last(const std::string& hookSuffix) const {
    for (std::size_t i = hooks.size(); i-- > 0;) {
      if (hooks[i].ends_with(hookSuffix)) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<std::string> hooks;
  std::vector<bool> boardWiredAtPreSetup;
};

// A 2 x 2 board of probes, the start tile carrying a tool.
constexpr const char* PROBE_SQUARE = R"(
legend a tile Probe label=A
legend b tile Probe label=B
legend c tile Probe label=C
legend s tile ProbeStart label=S
layer 0
  a b
  s c
end
tool Red at 0 1 0
)";

// Found in reverse order, the three tools still end up a stack, bottom first, all on the tile under
// the stack; Zimbor then stands on top of them.
TEST_F(LevelSetupTest, StackOfThreeToolsBelongsToTheTileBelowBottomFirst) {
  ASSERT_TRUE(LoadLevel(R"(
tile Tile at 0 0 0
tile StartTile at 2 0 3 label=Start
tool Red at 2 3 3 label=Top
tool Blue at 2 2 3 label=Middle
tool Red at 2 1 3 label=Bottom
)"));
  Tile* start = FindTile("Start");
  ASSERT_NE(start, nullptr);
  const std::vector<Tool*> expected{FindTool("Bottom"), FindTool("Middle"), FindTool("Top")};
  EXPECT_EQ(start->GetOwnedTools(), expected);
  EXPECT_EQ(start->GetEffectiveTileLevel(), 3);
  EXPECT_TRUE(TileAt(0, 0, 0)->GetOwnedTools().empty());
  EXPECT_EQ(CountInLog("Can't find tile for tool"), 0) << Log().Text();

  game::player::Zimbor* zimbor = GetZimbor();
  ASSERT_NE(zimbor, nullptr);
  EXPECT_EQ(zimbor, Controller().GetZimbor());
  EXPECT_EQ(zimbor->GetTransform().GetPosition(), start->GetPosition() + glm::vec3(0.0f, 4.0f, 0.0f));
  EXPECT_EQ(zimbor->GetCurrentTile(), start);
  EXPECT_EQ(start->GetZimborState(), Tile::ZimborState::Present);
  // Zimbor belongs to the level and goes with it.
  EXPECT_EQ(zimbor->GetObject().GetUnit().GetName(), "001");
}

// A thin mat lying on a floor tile and a crate standing on another: the tools on them have no tile,
// even though the floor lies within reach below the mat. The rest of the level plays on.
TEST_F(LevelSetupTest, ToolOnSceneryHasNoTileAndIsLogged) {
  scene.RegisterTemplate("Mat", [](engine::scene::Object& object) {
    object.AddBehaviour<engine::physics::BoxCollider>().size = glm::vec3(1.0f, 0.1f, 1.0f);
  });
  scene.RegisterTemplate(
      "Crate", [](engine::scene::Object& object) { object.AddBehaviour<engine::physics::BoxCollider>(); });
  ASSERT_TRUE(LoadLevel(R"(
tile StartTile at 0 0 0 label=Start
tile Tile at 1 0 0 label=Floor
tile Tile at 2 0 0 label=Yard
decoration Mat at 1 0.55 0
decoration Crate at 2 1 0
tool Red at 1 1 0 label=OnMat
tool Blue at 2 2 0 label=OnCrate
tool Red at 0 1 0 label=OnStart
)"));
  EXPECT_EQ(CountInLog("Can't find tile for tool"), 2) << Log().Text();
  EXPECT_TRUE(FindTile("Floor")->GetOwnedTools().empty());
  EXPECT_TRUE(FindTile("Yard")->GetOwnedTools().empty());
  EXPECT_EQ(FindTool("OnMat")->GetTransform().GetPosition(), glm::vec3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(FindTool("OnCrate")->GetTransform().GetPosition(), glm::vec3(2.0f, 2.0f, 0.0f));

  EXPECT_EQ(FindTile("Start")->GetOwnedTools(), std::vector<Tool*>{FindTool("OnStart")});
  ASSERT_NE(GetZimbor(), nullptr);
  EXPECT_EQ(GetZimbor()->GetTransform().GetPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
  EXPECT_FALSE(Controller().IsLevelSetupAfterLoadingAnimationPending());
}

TEST_F(LevelSetupTest, WithoutStartTileTheLevelRunsWithoutZimbor) {
  ASSERT_TRUE(LoadLevel(R"(
tile Probe at 0 0 0 label=A
tile Probe at 1 0 0 label=B
tool Blue at 1 1 0
)"));
  EXPECT_EQ(GetZimbor(), nullptr);
  EXPECT_EQ(Controller().GetZimbor(), nullptr);
  EXPECT_EQ(Controller().GetStartTile(), nullptr);
  EXPECT_EQ(Count(".levelStart"), 2);
  EXPECT_EQ(FindTile("B")->GetOwnedTools().size(), 1u);
}

// Every pass runs over all tiles before the next; Zimbor is on the start tile before anything starts;
// at the start a tile first takes in the tools it holds.
TEST_F(LevelSetupTest, SetupPassesRunInOrderOverTheWholeBoard) {
  ASSERT_TRUE(LoadLevel(PROBE_SQUARE));
  EXPECT_EQ(boardWiredAtPreSetup, std::vector<bool>(4, true));
  EXPECT_EQ(Count(".preSetup"), 4);
  EXPECT_EQ(Count(".setup"), 4);
  EXPECT_LT(Last(".preSetup"), First(".setup"));
  const int entered = First("S.zimborEntered");
  ASSERT_GE(entered, 0);
  EXPECT_LT(Last(".setup"), First("S.zimborWillEnter"));
  EXPECT_LT(First("S.zimborWillEnter"), entered);
  EXPECT_LT(entered, First(".levelStart"));
  EXPECT_EQ(Count(".levelStart"), 4);
  // The initial tool is entered at the start, not when it is attached.
  EXPECT_LT(entered, First("S.toolWillEnter"));
  EXPECT_LT(First("S.toolWillEnter"), First("S.toolEntered"));
  EXPECT_LT(First("S.toolEntered"), First("S.levelStart"));
}

// ---- The pivot: the middle of the tiles' extent, on whole cells with ties to even, at height 0 ----

struct PivotCase {
  const char* name;
  glm::ivec3 corner1;
  glm::ivec3 corner2;
  glm::vec3 pivot;
};

void PrintTo(const PivotCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelPivotTest : public LevelSetupTest, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(LevelPivotTest, IsTheRoundedMiddleOfTheTiles) {
  const PivotCase& c = GetParam();
  std::vector<glm::vec3> heard;
  Controller().onLevelPivotChanged.Add([&](glm::vec3 pivot) { heard.push_back(pivot); });
  auto at = [](glm::ivec3 p) {
    return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
  };
  ASSERT_TRUE(LoadLevel("tile StartTile at " + at(c.corner1) + "\ntile Tile at " + at(c.corner2) +
                        "\ntile Tile at " + at((c.corner1 + c.corner2) / 2) + "\n"));
  EXPECT_FLOAT_EQ(Controller().GetLevelPivot().x, c.pivot.x);
  EXPECT_FLOAT_EQ(Controller().GetLevelPivot().y, c.pivot.y);
  EXPECT_FLOAT_EQ(Controller().GetLevelPivot().z, c.pivot.z);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], Controller().GetLevelPivot());
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelPivotTest,
                         ::testing::Values(PivotCase{"WholeMiddle", {0, 0, 0}, {4, 0, 2}, {2, 0, 1}},
                                           PivotCase{"HalfUpToEven", {0, 0, 0}, {3, 0, 5}, {2, 0, 2}},
                                           PivotCase{"HalfDownToEven", {2, 0, 0}, {7, 0, 1}, {4, 0, 0}},
                                           PivotCase{
                                               "NegativeHalvesToEven", {-1, 0, -4}, {0, 0, 1}, {0, 0, -2}},
                                           PivotCase{"HeightIgnored", {0, 5, 0}, {2, 9, 2}, {1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Zimbor faces the start tile's way, turned a further quarter (+z onto +x) ----

struct RotationCase {
  int startRotation;
  glm::vec3 zimborForward;
};

void PrintTo(const RotationCase& c, std::ostream* out) {
  *out << "rot=" << c.startRotation;
}

class ZimborPlacementTest : public LevelSetupTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(ZimborPlacementTest, RotationIsTheStartTilesTimesAQuarterTurn) {
  const RotationCase& c = GetParam();
  ASSERT_TRUE(LoadLevel("tile StartTile at 0 0 0 rot=" + std::to_string(c.startRotation) + "\n"));
  ASSERT_NE(GetZimbor(), nullptr);
  const glm::quat rotation = GetZimbor()->GetTransform().GetRotation();
  const glm::quat expected = TileAt(0, 0, 0)->GetTransform().GetRotation() *
                             glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(std::abs(glm::dot(rotation, expected)), 1.0f, 1e-5f);
  const glm::vec3 forward = GetZimbor()->GetTransform().Forward();
  EXPECT_NEAR(glm::distance(forward, c.zimborForward), 0.0f, 1e-5f)
      << forward.x << " " << forward.y << " " << forward.z;
}

INSTANTIATE_TEST_SUITE_P(Turns, ZimborPlacementTest,
                         ::testing::Values(RotationCase{0, {1, 0, 0}}, RotationCase{1, {0, 0, -1}},
                                           RotationCase{2, {-1, 0, 0}}, RotationCase{3, {0, 0, 1}}));

// ---- The level starts when it has appeared, or once gameplay is back ----

struct DeferralCase {
  const char* name;
  LevelsState levelsState;
  bool startsAtOnce;
};

void PrintTo(const DeferralCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelStartDeferralTest : public LevelSetupTest, public ::testing::WithParamInterface<DeferralCase> {};

// Another screen is current while the level appears (gameplay inactive): the screens hear LevelShown,
// but nothing starts until gameplay is active again, when LevelShown comes a second time. The
// chapters and encyclopedia levels start at once whatever screen is current.
TEST_P(LevelStartDeferralTest, StartWaitsForGameplayUnlessChaptersOrEncyclopediaAreOpen) {
  const DeferralCase& c = GetParam();
  Controller().SetNewLevelsState(c.levelsState);
  Controller().OnGameplayInactive();
  ASSERT_TRUE(LoadLevel(PROBE_SQUARE));
  ASSERT_NE(GetZimbor(), nullptr);
  EXPECT_EQ(LevelShownCount(), 1);
  if (c.startsAtOnce) {
    EXPECT_EQ(Count(".levelStart"), 4);
    EXPECT_FALSE(Controller().IsLevelSetupAfterLoadingAnimationPending());
    EXPECT_TRUE(GetZimbor()->IsInvoking("ReportIdle"));
    return;
  }
  RunSeconds(1.0f);
  EXPECT_EQ(Count(".levelStart"), 0);
  EXPECT_EQ(Count(".toolEntered"), 0);
  EXPECT_TRUE(Controller().IsLevelSetupAfterLoadingAnimationPending());
  EXPECT_FALSE(GetZimbor()->IsInvoking("ReportIdle"));

  Controller().OnGameplayActive();
  EXPECT_EQ(LevelShownCount(), 2);
  EXPECT_EQ(Count(".levelStart"), 4);
  EXPECT_FALSE(Controller().IsLevelSetupAfterLoadingAnimationPending());
  EXPECT_TRUE(GetZimbor()->IsInvoking("ReportIdle"));
  // Back and forth once the level runs starts nothing again.
  Controller().OnGameplayInactive();
  Controller().OnGameplayActive();
  EXPECT_EQ(LevelShownCount(), 2);
  EXPECT_EQ(Count(".levelStart"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    States, LevelStartDeferralTest,
    ::testing::Values(DeferralCase{"Gameplay", LevelsState::Gameplay, false},
                      DeferralCase{"ChaptersOpening", LevelsState::ChaptersOpening, false},
                      DeferralCase{"ChaptersOpened", LevelsState::ChaptersOpened, true},
                      DeferralCase{"EncyclopediaOpened", LevelsState::EncyclopediaOpened, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The level's own parameters: colours, progress, achievements ----

// The colour manager, the saved game and the game services as far as a level load sees them.
class FakeServices : public game::common::ILevelColors,
                     public game::common::ILevelProgress,
                     public game::common::IAchievementReports {
 public:
  int levelRecords = 0;
  int initialColorPreset = 0;
  int unlockedEncyclopediaEntries = 0;
  std::vector<std::string> calls;

  void SetPreset(int presetIndex) override { calls.push_back("preset " + std::to_string(presetIndex)); }
  void SetEncyclopediaPreset() override { calls.push_back("encyclopedia preset"); }
  int GetLevelRecordsCount(game::common::LevelsType) const override { return levelRecords; }
  int GetInitialColorPreset() const override { return initialColorPreset; }
  void SetInitialColorPreset(int preset) override {
    initialColorPreset = preset;
    calls.push_back("initial " + std::to_string(preset));
  }
  int GetUnlockedEncyclopediaEntries() const override { return unlockedEncyclopediaEntries; }
  void SetUnlockedEncyclopediaEntries(int count) override {
    unlockedEncyclopediaEntries = count;
    calls.push_back("unlocked " + std::to_string(count));
  }
  void Save() override { calls.push_back("save"); }
  // Only the level parameters are looked at here; the records and the set are the level cycle's.
  game::common::LevelsType GetSavedLevelsType() const override { return game::common::LevelsType::Story; }
  void SaveLevelsTypeLocally(game::common::LevelsType) override {}
  bool IsFirstLaunch() const override { return false; }
  std::optional<game::common::LevelRecord> GetLevelRecord(game::common::LevelsType, int) const override {
    return std::nullopt;
  }
  void SetLevelRecord(game::common::LevelsType, int, const game::common::LevelRecord&) override {}
  void UnlockAllLevels(int, int) override {}
  void ResetProgress() override {}
  void ReportAchievement(game::persistence::Achievement achievement) override {
    calls.push_back("achievement " + std::to_string(static_cast<int>(achievement)));
  }
};

struct ParamsCase {
  const char* name;
  const char* levelLine;  // empty: the level has no LevelInfo
  int levelRecords;       // the loaded level is 001: with 0 records it is the first unfinished one
  LevelsState levelsState;
  std::vector<std::string> calls;
};

void PrintTo(const ParamsCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelParamsTest : public LevelSetupTest, public ::testing::WithParamInterface<ParamsCase> {};

TEST_P(LevelParamsTest, AppliesColoursProgressAndAchievements) {
  const ParamsCase& c = GetParam();
  FakeServices services;
  services.levelRecords = c.levelRecords;
  services.initialColorPreset = 2;
  services.unlockedEncyclopediaEntries = 4;
  Controller().SetLevelColors(&services);
  Controller().SetLevelProgress(&services);
  Controller().SetAchievementReports(&services);
  Controller().SetNewLevelsState(c.levelsState);
  ASSERT_TRUE(LoadLevel(std::string(c.levelLine) + "\ntile StartTile at 0 0 0\n"));
  EXPECT_EQ(services.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelParamsTest,
    ::testing::Values(
        ParamsCase{"NoLevelInfoTakesTheFirstPreset", "", 0, LevelsState::Gameplay, {"preset 0"}},
        ParamsCase{"NegativePresetKeepsBothPresets", "level colorsPreset=-1", 0, LevelsState::Gameplay, {}},
        ParamsCase{"FirstUnfinishedLevelStoresItsPreset",
                   "level colorsPreset=3",
                   0,
                   LevelsState::Gameplay,
                   {"preset 3", "initial 3", "save"}},
        ParamsCase{
            "SamePresetIsNotStoredAgain", "level colorsPreset=2", 0, LevelsState::Gameplay, {"preset 2"}},
        ParamsCase{"FinishedLevelOnlyShowsItsPreset",
                   "level colorsPreset=3",
                   4,
                   LevelsState::Gameplay,
                   {"preset 3"}},
        ParamsCase{"FewerEncyclopediaEntriesChangeNothing",
                   "level colorsPreset=-1 unlockedEncyclopediaEntriesCount=2",
                   0,
                   LevelsState::Gameplay,
                   {}},
        ParamsCase{"MoreEntriesAreStoredWithOneSave",
                   "level colorsPreset=3 unlockedEncyclopediaEntriesCount=6",
                   0,
                   LevelsState::Gameplay,
                   {"preset 3", "initial 3", "unlocked 6", "save"}},
        ParamsCase{"AchievementIsReported",
                   "level colorsPreset=-1 unlockedAchievement=TheExplorer",
                   0,
                   LevelsState::Gameplay,
                   {"achievement 3"}},
        ParamsCase{"EncyclopediaLevelOnlyTakesItsColours",
                   "level colorsPreset=3 unlockedEncyclopediaEntriesCount=6 unlockedAchievement=ANewZimbor",
                   0,
                   LevelsState::EncyclopediaOpened,
                   {"encyclopedia preset"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Authoring objects, the level info, the shift of main-content objects, the single instance ----

TEST_F(LevelSetupTest, CamerasAndLightsOfTheLevelGoAndItsLevelInfoIsRead) {
  scene.RegisterTemplate(
      "Eye", [](engine::scene::Object& object) { object.AddBehaviour<engine::render::Camera>(); });
  scene.RegisterTemplate(
      "Sun", [](engine::scene::Object& object) { object.AddBehaviour<engine::render::DirectionalLight>(); });
  engine::scene::Object& mainCamera = mainUnit.CreateObject("MainCamera");
  mainCamera.AddBehaviour<engine::render::Camera>();
  ASSERT_TRUE(LoadLevel(R"(
level colorsPreset=5
tile StartTile at 0 0 0
tile Tile at 1 0 0 label=Light
decoration Camera at 0 5 -5
decoration Light at 0 8 0
decoration Eye at 0 3 -3
decoration Sun at 0 9 0
decoration Antenna at 1 1 1
)"));
  engine::scene::Unit* unit = scene.FindUnit("001");
  ASSERT_NE(unit, nullptr);
  std::vector<std::string> names;
  for (const auto& object : unit->GetObjects()) names.push_back(object->GetName());
  EXPECT_EQ(std::count(names.begin(), names.end(), "Camera"), 0);
  // The tile labelled Light stays; the light goes.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Light"), 1);
  EXPECT_NE(FindTile("Light"), nullptr);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Antenna"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Eye"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Sun"), 0);
  // The main content's camera stays.
  EXPECT_NE(mainUnit.FindObject("MainCamera"), nullptr);
  ASSERT_NE(Controller().GetCurrentLevelInfo(), nullptr);
  EXPECT_EQ(Controller().GetCurrentLevelInfo()->colorsPreset, 5);
  EXPECT_EQ(Controller().GetCurrentLevelUnitName(), "001");
}

TEST_F(LevelSetupTest, ShiftedObjectsAreLoweredWhileTheLevelLoadsAndBackWhenItAppears) {
  engine::scene::Object& rig = mainUnit.CreateObject("CameraRig");
  rig.transform.SetPosition(glm::vec3(1.0f, 10.0f, -2.0f));
  Controller().gameObjectsToOffset.push_back(&rig);
  Controller().SetupOffsetedGameObjects();

  RequestLevel("tile StartTile at 0 0 0\n");
  EXPECT_EQ(rig.transform.GetPosition(), glm::vec3(1.0f, -10.0f, -2.0f));
  ASSERT_TRUE(RunUntil([&] { return LevelShownCount() == 1; }));
  EXPECT_EQ(rig.transform.GetPosition(), glm::vec3(1.0f, 10.0f, -2.0f));
}

TEST_F(LevelSetupTest, FirstLevelAfterTheLanguageChoiceWaitsLonger) {
  Controller().WaitLongerBeforeNextShow();
  RequestLevel("tile StartTile at 0 0 0\n");
  RunSeconds(0.15f);
  EXPECT_EQ(LevelShowingCount(), 1);
  EXPECT_TRUE(Controller().IsShowingLevel());
  EXPECT_EQ(GetZimbor(), nullptr);
  // The board is built once the wait is over; the drop-in animation follows.
  RunSeconds(0.1f);
  EXPECT_NE(GetZimbor(), nullptr);
  EXPECT_EQ(LevelShownCount(), 0);
}

// Once the level has started in gameplay, Zimbor takes moves: the hook the scenario tests play through.
TEST_F(LevelSetupTest, StartedLevelTakesMoves) {
  ASSERT_TRUE(LoadLevel(R"(
tile StartTile at 0 0 0
tile Tile at 1 0 0 label=Right
tile Tile at 1 0 1 label=Corner
)"));
  ASSERT_NE(GetZimbor(), nullptr);
  EXPECT_FALSE(GetZimbor()->IsMovementBlocked());
  PlayMoves("RT");
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), FindTile("Corner"));
  EXPECT_EQ(FindTile("Corner")->GetZimborState(), Tile::ZimborState::Present);
  EXPECT_EQ(TileAt(0, 0, 0)->GetZimborState(), Tile::ZimborState::NotPresent);
}

TEST_F(LevelSetupTest, ControllerIsASingleInstance) {
  GameController& first = Controller();
  engine::scene::Object& second = mainUnit.CreateObject("SecondController");
  second.AddBehaviour<GameController>();
  RunFrames(1);
  EXPECT_EQ(mainUnit.FindObject("SecondController"), nullptr);
  EXPECT_EQ(GameController::instance(scene), &first);

  // The first one alone sets the level up.
  ASSERT_TRUE(LoadLevel("tile StartTile at 0 0 0\n"));
  EXPECT_EQ(LevelShowingCount(), 1);

  scene.Destroy(first.GetObject());
  RunFrames(1);
  EXPECT_EQ(GameController::instance(scene), nullptr);
}

}  // namespace
