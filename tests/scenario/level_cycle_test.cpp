// One level after another, through the real level cycle: a finished level is recorded, hides (the tile
// under Zimbor plays its end effect and rises, the rest falls) and the next one drops in; restarts; the
// single pending request; the switch held by a mechanism, with time running behind a paused screen;
// pausing; the animation speed; best times, skipping and the special units.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/memory_storage.h"
#include "game/common/level_params_services.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_content.h"
#include "game/mechanisms/end_tile.h"
#include "game/persistence/saved_game.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using game::board::Tile;
using game::board::TileDirection;
using game::common::LevelsType;
using game::flow::GameController;
using game::persistence::LevelData;
using game::persistence::SavedGame;
using LevelsState = GameController::LevelsState;
using Pending = GameController::PendingLevelSwitchType;

// The completion time that stands for a skipped level. Every finite time is shorter, so the first
// real finish replaces it.
constexpr float INFINITE_TIME = std::numeric_limits<float>::infinity();

// Counts the writes, so a test can tell whether the game was saved.
class CountingStorage : public engine::storage::MemoryStorage {
 public:
  // Counts attempts: it goes up before the write is passed on, so a write that fails counts too.
  int writes = 0;
  bool WriteAll(std::string_view path, std::span<const std::uint8_t> bytes) override {
    ++writes;
    return MemoryStorage::WriteAll(path, bytes);
  }
};

// The level-loading sound channel, the machine loops and Zimbor's bubble, as the cycle uses them.
class CycleRecorder : public game::common::ILevelSounds, public game::common::ILevelTexts {
 public:
  // One list for both interfaces, so a test can check the order of sound calls against text calls
  // as well as the order within each.
  std::vector<std::string> calls;
  // The last pitch and volume are kept apart from `calls`, so a change of speed does not disturb
  // the sequences the tests compare.
  float pitch = 1.0f;
  float volume = 1.0f;

  void PlayTileLoadUnloadSfx(std::shared_ptr<const engine::audio::AudioClip> clip) override {
    // A null clip is logged as "play nothing", so a missing sound fails a comparison instead of
    // crashing the recorder.
    calls.push_back("play " + (clip ? clip->name : std::string("nothing")));
  }
  void SetTileLoadUnloadPitchAndVolume(float newPitch, float newVolume) override {
    pitch = newPitch;
    volume = newVolume;
  }
  void StopAllLoops() override { calls.push_back("stop loops"); }
  void OnPaused() override { calls.push_back("paused"); }
  void OnUnpaused() override { calls.push_back("unpaused"); }
  void ClearText() override { calls.push_back("clear text"); }
  void SetUpdateTextPivot(bool update) override { calls.push_back(update ? "pivot on" : "pivot off"); }
};

// A floor tile that reports its level hooks; it may stay out of the hide animation.
class CycleProbe : public Tile {
 public:
  // Null until the kind's configure function sets it. All probes write to the fixture's one
  // `hooks` list, which therefore runs on across levels.
  std::vector<std::string>* log = nullptr;
  bool animatedOnEnd = true;
  // -1 means the unload delay hook has not run; LeavingAnUnfinishedLevelSkipsTheEndEffect relies
  // on that.
  float lastUnloadDelay = -1.0f;

  bool ShouldBeAnimatedOnEnd() const override { return animatedOnEnd; }

 protected:
  // Entries read as label, dot, hook, such as "A.levelUnload"; the tests count these exact
  // strings.
  void Record(const std::string& hook) {
    if (log) log->push_back(GetObject().GetName() + "." + hook);
  }
  void OnLevelStart() override { Record("levelStart"); }
  void OnLevelUnload() override { Record("levelUnload"); }
  void OnLevelUnloadDelay(float progress) override { lastUnloadDelay = progress; }
};

class CycleStartProbe : public CycleProbe {
 public:
  bool IsStartTile() const override { return true; }
};

// Zimbor starts on the probe S and reaches the end tile with one move right; A carries a tool, B stays
// out of the hide animation.
constexpr const char* SMALL_LEVEL = R"(
tile ProbeStart at 0 0 0 label=S
tile EndTile at 1 0 0 label=End
tile Probe at 0 0 1 label=A
tile StillProbe at 1 0 1 label=B
tool Red at 0 1 1 label=Key
)";

// Services that must outlive the scene the fixture tears down.
struct CycleServices {
  CountingStorage storage;
  CycleRecorder recorder;
};

// The order of the bases matters. Bases are built from left to right and destroyed in reverse, so
// the storage and the recorder exist before the fixture's scene and go after it. Swapped, the
// saved game and the controller would be left pointing at destroyed objects while the scene is
// torn down.
class LevelCycleTest : protected CycleServices, public scenario::ScenarioFixture {
 protected:
  LevelCycleTest() {
    keepFinishedLevel = false;
    // The saved game lives in the main unit, not in a level's, so this plain pointer stays valid
    // while levels are unloaded and replaced. The scene owns the object.
    savedGame = &mainUnit.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
    GameController& controller = Controller();
    controller.SetLevelProgress(savedGame);
    controller.SetLevelSounds(&recorder);
    controller.SetLevelTexts(&recorder);
    // The tests count on these sizes: unlocking everything must give 10 story and 3 puzzle
    // records, and three puzzle records mean that the whole set is finished.
    controller.storyLevelsCount = 10;
    controller.storyHiddenLevelsCount = 0;
    controller.puzzlesLevelsCount = 3;
    controller.loadSfx = Clip("load");
    controller.unloadSfx = Clip("unload");

    // Each probe gets the address of the fixture's list, not a list of its own, so one level start
    // in 001 and one in 002 add up to two entries.
    auto configure = [this](CycleProbe& probe) { probe.log = &hooks; };
    AddTileKind<CycleProbe>("Probe", configure);
    AddTileKind<CycleStartProbe>("ProbeStart", configure);
    AddTileKind<CycleProbe>("StillProbe", [this](CycleProbe& probe) {
      probe.log = &hooks;
      probe.animatedOnEnd = false;
    });
    // Each unit the cycle may open by itself gets the same small board, so only the unit's name
    // tells the levels apart. A test that leads the cycle to another unit has to add its name
    // here.
    for (const char* unit : {"001", "002", "003", "004", "005", "P001", "P002", "E001", "E002", "E003",
                             "E008", "Chapters", "Locked"}) {
      AddLevelText(unit, SMALL_LEVEL);
    }
    // The unit's name is read at the moment the event fires. During hiding that is still the
    // outgoing level, so a switch reads "hiding 001", "showing 002".
    controller.onLevelShowing.Add([this](int) { events.push_back("showing " + Unit()); });
    controller.onLevelShown.Add([this](int) { events.push_back("shown " + Unit()); });
    controller.onLevelHiding.Add([this] { events.push_back("hiding " + Unit()); });
  }

  // An empty clip that carries only a name, which is all the recorder looks at.
  static std::shared_ptr<const engine::audio::AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    return clip;
  }

  std::string Unit() const { return Controller().GetCurrentLevelUnitName(); }
  // Searches everything logged so far, not just what is new, so an event from an earlier showing
  // of the same unit counts as well.
  bool HasEvent(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  // Runs until the level cycle has shown that unit; false when it never does.
  bool RunUntilShown(const std::string& unit, float maxSeconds = 10.0f) {
    // Returns at once if the unit has already been shown and `events` was not cleared. Tests that
    // restart the same unit therefore wait with RunUntilSettled, and the special units test clears
    // the list after each step.
    return RunUntil([&] { return HasEvent("shown " + unit); }, maxSeconds);
  }
  // Runs until no switch is running or waiting and the last level has appeared.
  bool RunUntilSettled() {
    // One frame runs before the condition is first read, so a request made just before the call
    // gets a chance to take effect.
    RunFrames(1);
    return RunUntil([&] { return Controller().CanLevelBeUnloaded() && !Controller().IsShowingLevel(); });
  }
  // `count` story records, each finished in 10 s.
  void RecordStoryLevels(int count) {
    // Replaces the whole list. N records leave N + 1 levels unlocked as long as the set has that
    // many: after 3 records, levels 1 to 4 can be opened.
    LevelData finished;
    finished.completionTime = 10.0f;
    savedGame->levelsData.assign(static_cast<std::size_t>(count), finished);
  }
  // Looks the tile up on each call and does not check the result, so the label must be on the
  // board. Loops that run across an unload have to test for that first.
  float Y(const std::string& label) const { return FindTile(label)->GetPosition().y; }

  SavedGame* savedGame = nullptr;
  std::vector<std::string> events;
  std::vector<std::string> hooks;
};

// ---- A finished level makes way for the next ----

TEST_F(LevelCycleTest, FinishedLevelIsRecordedHidesAndTheNextAppears) {
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));
  const float offset = Controller().levelOffset;
  Move(TileDirection::Right);
  ASSERT_TRUE(RunUntil([&] { return HasEvent("hiding 001"); }));
  // The record is already there when the hiding event arrives: the result is stored before the
  // board starts to leave.
  ASSERT_EQ(savedGame->levelsData.size(), 1u);
  // The limit tells a time that was really played from the infinite one of a skipped level.
  EXPECT_LT(savedGame->levelsData[0].completionTime, 5.0f);
  EXPECT_EQ(Controller().GetUnlockedLevelsCount(), 2);

  // While the end tile plays its effect nothing moves; then it rises with Zimbor while A falls with
  // its tool and B, out of the animation, stays until the very end.
  auto* end = static_cast<game::mechanisms::EndTile*>(FindTile("End"));
  // Both gaps are measured before anything moves. The loop below compares against them in each
  // frame, which shows that Zimbor and the tool are carried along rigidly and not merely moved in
  // the same direction.
  const float zimborAboveEnd = GetZimbor()->GetPosition().y - Y("End");
  const float keyAboveA = FindTool("Key")->GetTransform().GetPosition().y - Y("A");
  // `movedBeforeGlowEnded` is the farthest A strayed from its resting height of 0 while the glow
  // was still growing, so it must end at exactly 0.
  float maxEnd = 0.0f, minA = 0.0f, maxGlow = 1.0f, movedBeforeGlowEnded = 0.0f;
  bool zimborRodeTheEnd = true, keyFellWithA = true, bStayed = true;
  ASSERT_TRUE(RunUntil([&] {
    // Has to come before the lookups below: once the hide is over the level may be gone, and Y and
    // GetZimbor() would have nothing to return.
    if (!Controller().IsHidingLevel()) return true;
    const float glow = end->highlightObject->transform.GetLocalScale().y;
    // The small margin treats a glow within 0.001 of its end scale as finished, so rounding in the
    // last step is not taken for an early move.
    if (glow < end->endScale - 1e-3f) movedBeforeGlowEnded = std::max(movedBeforeGlowEnded, std::abs(Y("A")));
    maxGlow = std::max(maxGlow, glow);
    maxEnd = std::max(maxEnd, Y("End"));
    minA = std::min(minA, Y("A"));
    zimborRodeTheEnd &= std::abs(GetZimbor()->GetPosition().y - Y("End") - zimborAboveEnd) < 1e-3f;
    keyFellWithA &= std::abs(FindTool("Key")->GetTransform().GetPosition().y - Y("A") - keyAboveA) < 1e-3f;
    bStayed &= Y("B") == 0.0f;
    return false;
  }));
  EXPECT_FLOAT_EQ(maxGlow, end->endScale);
  EXPECT_EQ(movedBeforeGlowEnded, 0.0f);
  // The limits stay short of the full travel because the loop stops as soon as the hide is over,
  // so the final position is never sampled.
  EXPECT_GT(maxEnd, 2.5f * offset);
  EXPECT_LT(minA, -0.9f * offset);
  EXPECT_TRUE(zimborRodeTheEnd);
  EXPECT_TRUE(keyFellWithA);
  EXPECT_TRUE(bStayed);

  ASSERT_TRUE(RunUntilShown("002"));
  EXPECT_EQ(events,
            (std::vector<std::string>{"showing 001", "shown 001", "hiding 001", "showing 002", "shown 002"}));
  EXPECT_EQ(scene.FindUnit("001"), nullptr);
  EXPECT_EQ(Controller().GetLevelIndex(), 2);
  ASSERT_NE(GetZimbor(), nullptr);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), FindTile("S"));
  // The first entry comes from the show of 001; the other six follow from finishing it. The
  // comparison is exact, so an extra or repeated call fails as well as a missing one.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"play load", "stop loops", "play unload", "pivot off",
                                                      "pivot on", "clear text", "play load"}));
  // Every tile of the old level heard that it was being unloaded, once.
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "A.levelUnload"), 1);
  // One start for 001 and one for 002, since both boards have a tile S and share the list.
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "S.levelStart"), 2);
}

struct EndingCase {
  const char* name;
  // Passed to FinishLevel as it stands.
  bool silentEnding;
  bool tileBelowZimborRises;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
// Without it the struct would be shown as raw bytes.
void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << c.name;
}

class EndingTest : public LevelCycleTest, public ::testing::WithParamInterface<EndingCase> {};

// A quiet ending lets the tile under Zimbor fall with the others.
TEST_P(EndingTest, TileBelowZimborRisesUnlessTheEndingIsQuiet) {
  const EndingCase& c = GetParam();
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));
  // Finishing directly leaves Zimbor on S, so S and not the end tile is the one below him.
  Controller().FinishLevel(c.silentEnding);
  float highest = 0.0f, lowest = 0.0f;
  ASSERT_TRUE(RunUntil([&] {
    // The next level has a tile S too, lifted high when it is built. Stopping in the gap between
    // the two boards keeps its height out of `highest`, which must stay 0 for the quiet ending.
    if (!FindTile("S")) return true;
    highest = std::max(highest, Y("S"));
    lowest = std::min(lowest, Y("S"));
    return false;
  }));
  const float offset = Controller().levelOffset;
  if (c.tileBelowZimborRises) {
    EXPECT_GT(highest, 2.5f * offset);
    // It dips a little before it rises.
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GT(lowest, -0.2f * offset);
  } else {
    EXPECT_EQ(highest, 0.0f);
    EXPECT_LT(lowest, -0.9f * offset);
  }
}

// The last argument names each test after its case, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Endings, EndingTest,
                         ::testing::Values(EndingCase{"Plain", false, true},
                                           EndingCase{"Quiet", true, false}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

TEST_F(LevelCycleTest, LeavingAnUnfinishedLevelSkipsTheEndEffect) {
  // One record unlocks level 2, which gives NextLevel somewhere to go although level 1 is not
  // finished in this run.
  RecordStoryLevels(1);
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));
  Controller().NextLevel();
  ASSERT_TRUE(RunUntil([&] { return Y("A") < 0.0f; }, 1.0f));
  // S is under Zimbor and would be the tile to play an end effect. The untouched -1 shows that the
  // hook was not called even though A is already falling.
  EXPECT_EQ(static_cast<CycleProbe*>(FindTile("S"))->lastUnloadDelay, -1.0f);
  ASSERT_TRUE(RunUntilShown("002"));
  // Leaving a level adds no record: the one made above is still the only one.
  EXPECT_EQ(savedGame->levelsData.size(), 1u);
}

// ---- The show ----

TEST_F(LevelCycleTest, TilesDropInAndTheStartTileComesLastWithZimbor) {
  const float offset = Controller().levelOffset;
  // RequestLevel returns before the level has appeared, so the drop can be watched from its first
  // frame; LoadLevel would come back with the show already over.
  RequestLevel(SMALL_LEVEL, "001");
  ASSERT_TRUE(RunUntil([&] { return GetZimbor() != nullptr; }));
  // The board has just been built and lifted: every tile is up, the start tile three times as high.
  EXPECT_FLOAT_EQ(Y("A"), offset);
  EXPECT_FLOAT_EQ(Y("S"), 3.0f * offset);
  // The tool rests at height 1 on A and is lifted by A's single offset, while Zimbor, also at
  // height 1, is lifted by the start tile's three.
  EXPECT_FLOAT_EQ(FindTool("Key")->GetTransform().GetPosition().y, 1.0f + offset);
  EXPECT_FLOAT_EQ(GetZimbor()->GetPosition().y, 1.0f + 3.0f * offset);

  // Each tile lands within 0.77 of the duration; the start tile is still on its way.
  RunSeconds(0.9f * Controller().loadDuration);
  // At 0.9 of the duration the ordinary tiles, done by 0.77, are down, and the whole show, which
  // takes 1.2, is not over. Only the start tile can still be moving.
  EXPECT_TRUE(Controller().IsShowingLevel());
  EXPECT_FLOAT_EQ(Y("A"), 0.0f);
  EXPECT_FLOAT_EQ(Y("B"), 0.0f);
  EXPECT_GT(std::abs(Y("S")), 0.01f);
  EXPECT_FLOAT_EQ(GetZimbor()->GetPosition().y - Y("S"), 1.0f);
  // The level start hook has to wait for the end of the show; the same search after RunUntilShown
  // must find it.
  EXPECT_TRUE(std::find(hooks.begin(), hooks.end(), "S.levelStart") == hooks.end());

  ASSERT_TRUE(RunUntilShown("001"));
  // Compared exactly: the show has to put the tiles, Zimbor and the tool on their resting places
  // and not just close to them.
  EXPECT_EQ(Y("S"), 0.0f);
  EXPECT_EQ(GetZimbor()->GetPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(FindTool("Key")->GetTransform().GetPosition(), glm::vec3(0.0f, 1.0f, 1.0f));
  EXPECT_TRUE(std::find(hooks.begin(), hooks.end(), "S.levelStart") != hooks.end());
}

struct ShowCase {
  const char* name;
  float multiplier;
  bool withStartTile;
  // Of loadDuration, after the board is built.
  float showShare;
  // The pitch equals the multiplier. The volume falls more slowly than the speed rises: 0.75 at
  // 1.5 times and 0.5 at 3 times.
  float pitch;
  float volume;
};

void PrintTo(const ShowCase& c, std::ostream* out) {
  *out << c.name;
}

class ShowTimingTest : public LevelCycleTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTimingTest, ShowLastsOnePointTwoDurationsOverTheMultiplier) {
  const ShowCase& c = GetParam();
  Controller().SetLevelAnimationSpeedMultiplier(c.multiplier);
  // The new pitch and volume reach the sounds within the call itself, before a level is requested.
  EXPECT_FLOAT_EQ(recorder.pitch, c.pitch);
  EXPECT_FLOAT_EQ(recorder.volume, c.volume);
  RequestLevel(c.withStartTile ? SMALL_LEVEL : "tile Probe at 0 0 0 label=A\ntool Red at 0 1 0\n", "001");
  // Waits on tile A and not on Zimbor, since one case has no start tile. The check for an empty
  // board comes first because Y needs the tile to exist; a height other than 0 means the board has
  // been lifted.
  ASSERT_TRUE(RunUntil([&] { return !Tiles().empty() && Y("A") != 0.0f; }));
  const double built = scene.GetClock().UnscaledTime();
  ASSERT_TRUE(RunUntilShown("001"));
  const double seconds = scene.GetClock().UnscaledTime() - built;
  const double expected = c.showShare * Controller().loadDuration;
  // Both moments are only noticed between frames, so the measured time may be a frame short or up
  // to two frames long.
  EXPECT_GE(seconds, expected - FRAME_SECONDS);
  EXPECT_LE(seconds, expected + 2.0 * FRAME_SECONDS);
}

// The share is 1.2 divided by the multiplier: 1.2 / 3 = 0.4 and 1.2 / 1.5 = 0.8.
INSTANTIATE_TEST_SUITE_P(
    Speeds, ShowTimingTest,
    ::testing::Values(ShowCase{"Normal", 1.0f, true, 1.2f, 1.0f, 1.0f},
                      ShowCase{"ThreeTimesFaster", 3.0f, true, 0.4f, 3.0f, 0.5f},
                      ShowCase{"OneAndAHalf", 1.5f, true, 0.8f, 1.5f, 0.75f},
                      // Without a start tile the show still waits for the start tile's share.
                      ShowCase{"NoStartTile", 1.0f, false, 1.2f, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

// ---- Restarting ----

TEST_F(LevelCycleTest, RestartHidesAndLoadsTheSameLevel) {
  RecordStoryLevels(3);
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "003"));
  Controller().RestartLevel(false);
  // The switch counts as running as soon as the request returns, before a frame has passed.
  EXPECT_TRUE(Controller().IsLevelLoadingInProgress());
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(events,
            (std::vector<std::string>{"showing 003", "shown 003", "hiding 003", "showing 003", "shown 003"}));
  EXPECT_EQ(Controller().GetLevelIndex(), 3);
}

// An immediate restart skips the hide, so there is neither a hiding event nor an unload sound; the
// level is simply shown again.
TEST_F(LevelCycleTest, ImmediateRestartDropsTheLevelWithoutHiding) {
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));
  Controller().RestartLevel(true);
  EXPECT_TRUE(Controller().IsLevelLoadingInProgress());
  EXPECT_FALSE(Controller().IsHidingLevel());
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(events, (std::vector<std::string>{"showing 001", "shown 001", "showing 001", "shown 001"}));
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "play unload"), 0);
}

// ---- The pending request ----

struct PendingCase {
  const char* name;
  // The number of story records, which unlocks one level more than that.
  int records;
  const char* unit;
  // Requests made once the first switch runs.
  std::function<void(GameController&)> during;
  // The slot and the index are expected right after the requests, before another frame runs.
  Pending pending;
  int currentLevelIndex;
  // The unit the cycle settles on, and one it shows on the way without starting it (or none).
  const char* finalUnit;
  // An empty string stands for no unit passed on the way.
  const char* passedUnit;
};

void PrintTo(const PendingCase& c, std::ostream* out) {
  *out << c.name;
}

class PendingSwitchTest : public LevelCycleTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingSwitchTest, RequestDuringASwitchWaitsInTheOneSlot) {
  const PendingCase& c = GetParam();
  RecordStoryLevels(c.records);
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, c.unit));
  // Starts the switch that the case's own requests then run into. Its target is already the
  // current index, and the waiting requests count from there.
  Controller().NextLevel();
  c.during(Controller());
  EXPECT_EQ(Controller().GetPendingLevelSwitchType(), c.pending);
  EXPECT_EQ(Controller().GetCurrentLevelIndex(), c.currentLevelIndex);
  ASSERT_TRUE(RunUntilShown(c.finalUnit));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Unit(), c.finalUnit);
  EXPECT_EQ(Controller().GetPendingLevelSwitchType(), Pending::None);
  if (*c.passedUnit) {
    // A level passed on the way is shown, but its "shown" event never comes because the waiting
    // request takes over first.
    EXPECT_TRUE(HasEvent(std::string("showing ") + c.passedUnit));
    EXPECT_FALSE(HasEvent(std::string("shown ") + c.passedUnit));
  }
}

// In the chosen index case 7 stays 7 while it waits and is wrapped only when it is applied. With 3
// records 4 levels are unlocked, and (7 - 1) % 4 + 1 = 3, hence unit 003.
INSTANTIATE_TEST_SUITE_P(Requests, PendingSwitchTest,
                         ::testing::Values(PendingCase{"NextThenPreviousAppliesOnlyPrevious", 2, "002",
                                                       [](GameController& c) {
                                                         // The running switch leads from 2 to 3. Previous
                                                         // replaces the waiting Next and counts from 3, which
                                                         // gives 2 again.
                                                         c.NextLevel();
                                                         c.PreviousLevel();
                                                       },
                                                       Pending::Previous, 2, "002", "003"},
                                           PendingCase{"ChosenIndexIsKeptUnwrapped", 3, "001",
                                                       [](GameController& c) { c.SetLevelIndex(7); },
                                                       Pending::LevelIndex, 7, "003", "002"},
                                           PendingCase{"RestartIsDropped", 3, "001",
                                                       [](GameController& c) { c.RestartLevel(false); },
                                                       Pending::None, 2, "002", ""},
                                           PendingCase{"ALaterRequestReplacesAnEarlierOne", 4, "001",
                                                       [](GameController& c) {
                                                         // The running switch leads to 2, and Next counts
                                                         // from there to 3. Had the replaced request for
                                                         // level 1 still counted, the result would be 2.
                                                         c.SetLevelIndex(1);
                                                         c.NextLevel();
                                                       },
                                                       Pending::Next, 3, "003", "002"}),
                         [](const ::testing::TestParamInfo<PendingCase>& info) { return info.param.name; });

// Asked for frames after the switch began, while the level hides: neither a second hiding nor a
// restart of the next level follows.
TEST_F(LevelCycleTest, RestartWhileTheLevelHidesIsDropped) {
  RecordStoryLevels(3);
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));
  Controller().NextLevel();
  ASSERT_TRUE(RunUntil([&] { return Controller().IsHidingLevel(); }));
  RunFrames(5);
  // Checked again after the five frames, so that the restart below surely falls within the hide
  // and not after it.
  ASSERT_TRUE(Controller().IsHidingLevel());
  Controller().RestartLevel(false);
  EXPECT_EQ(Controller().GetPendingLevelSwitchType(), Pending::None);
  ASSERT_TRUE(RunUntilShown("002"));
  ASSERT_TRUE(RunUntilSettled());
  // An extra second gives an unwanted second hide or restart time to show up in the exact list of
  // events below.
  RunSeconds(1.0f);
  EXPECT_EQ(events,
            (std::vector<std::string>{"showing 001", "shown 001", "hiding 001", "showing 002", "shown 002"}));
}

// The level that was showing finishes its animation but never starts: it hides again at once.
TEST_F(LevelCycleTest, NextDuringTheShowLetsItFinishWithoutStarting) {
  RecordStoryLevels(1);
  RequestLevel(SMALL_LEVEL, "001");
  ASSERT_TRUE(RunUntil([&] { return Controller().IsShowingLevel(); }));
  Controller().NextLevel();
  EXPECT_EQ(Controller().GetPendingLevelSwitchType(), Pending::Next);
  ASSERT_TRUE(RunUntilShown("002"));
  // "shown 001" is missing on purpose: the waiting request sends the level straight from its show
  // into its hide.
  EXPECT_EQ(events, (std::vector<std::string>{"showing 001", "hiding 001", "showing 002", "shown 002"}));
  // The one start belongs to 002; a start of 001 would make it two.
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "S.levelStart"), 1);
}

// ---- Holding the switch and pausing ----

TEST_F(LevelCycleTest, MovingMechanismHoldsTheSwitchWithTimeRunningBehindAPause) {
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));
  engine::time::Clock& clock = scene.GetClock();
  const float fixedStep = clock.GetFixedDeltaTime();
  ASSERT_TRUE(Controller().CanAddObjectPreventingUnloadAnimation());
  // Each object added holds back the unloading until it is removed again, so the two calls must be
  // paired.
  Controller().AddObjectPreventingUnloadAnimation();
  Controller().SetPaused(true);
  Controller().FinishLevel(false);
  EXPECT_TRUE(Controller().IsWaitingToUnloadLevel());
  // While the switch waits no further object is accepted, so the wait cannot be prolonged by new
  // ones.
  EXPECT_FALSE(Controller().CanAddObjectPreventingUnloadAnimation());
  // The pause was set before the level was finished, yet time runs: the mechanism needs it to come
  // to its end and release the switch.
  EXPECT_EQ(clock.GetTimeScale(), 1.0f);
  EXPECT_EQ(clock.GetFixedDeltaTime(), fixedStep);

  RunSeconds(1.0f);
  EXPECT_TRUE(Controller().IsWaitingToUnloadLevel());
  EXPECT_FALSE(HasEvent("hiding 001"));
  // A screen pausing again meanwhile does not stop the mechanism.
  Controller().SetPaused(true);
  EXPECT_EQ(clock.GetTimeScale(), 1.0f);

  Controller().RemoveObjectPreventingUnloadAnimation();
  RunFrames(1);
  EXPECT_FALSE(Controller().IsWaitingToUnloadLevel());
  EXPECT_TRUE(HasEvent("hiding 001"));
  // With the hold gone, the pause asked for earlier takes effect, and both the time scale and the
  // fixed step drop to 0.
  EXPECT_EQ(clock.GetTimeScale(), 0.0f);
  EXPECT_EQ(clock.GetFixedDeltaTime(), 0.0f);
  // The hide and the next show run on unscaled time.
  EXPECT_TRUE(RunUntilShown("002"));
}

TEST_F(LevelCycleTest, PausingFreezesTheBoardButNotTheShow) {
  engine::time::Clock& clock = scene.GetClock();
  const float fixedStep = clock.GetFixedDeltaTime();
  Controller().SetPaused(true);
  EXPECT_TRUE(Controller().IsPaused());
  EXPECT_EQ(clock.GetTimeScale(), 0.0f);
  EXPECT_EQ(clock.GetFixedDeltaTime(), 0.0f);
  // Loads fully although time is stopped, since the show runs on unscaled time.
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));

  // Zimbor's roll advances with the fixed steps: it does not get anywhere while paused.
  Move(TileDirection::Right);
  RunSeconds(1.0f);
  EXPECT_EQ(GetZimbor()->GetCurrentTile(), FindTile("S"));
  EXPECT_FALSE(HasEvent("hiding 001"));

  Controller().SetPaused(false);
  EXPECT_EQ(clock.GetTimeScale(), 1.0f);
  // The fixed step has to return to the value it had before the pause, not to some default.
  EXPECT_EQ(clock.GetFixedDeltaTime(), fixedStep);
  ASSERT_TRUE(RunUntil([&] { return HasEvent("hiding 001"); }, 2.0f));
  // The pause came before the level was requested, so its call stands ahead of the load sound.
  EXPECT_EQ(recorder.calls.front(), "paused");
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "unpaused"), 1);
}

// ---- Progress ----

struct BestTimeCase {
  const char* name;
  int recordsBefore;
  // The record of level 2, when there is one.
  float recordedTime;
  bool recordedSkipped;
  float playSeconds;
  float storedTime;
  // Whether finishing the level writes to the storage at all.
  bool saved;
};

void PrintTo(const BestTimeCase& c, std::ostream* out) {
  *out << c.name;
}

class BestTimeTest : public LevelCycleTest, public ::testing::WithParamInterface<BestTimeCase> {};

TEST_P(BestTimeTest, FinishedLevelKeepsTheBestTime) {
  const BestTimeCase& c = GetParam();
  RecordStoryLevels(c.recordsBefore);
  // Level 2 is the second entry, so it can only be prepared when at least two records exist. The
  // case without records leaves its recorded values unused.
  if (c.recordsBefore >= 2) {
    savedGame->levelsData[1].completionTime = c.recordedTime;
    savedGame->levelsData[1].wasSkipped = c.recordedSkipped;
  }
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "002"));
  RunSeconds(c.playSeconds);
  // Taken after loading and playing, so only writes made by FinishLevel itself are counted.
  const int writes = storage.writes;
  Controller().FinishLevel(false);
  ASSERT_GE(savedGame->levelsData.size(), 2u);
  EXPECT_NEAR(savedGame->levelsData[1].completionTime, c.storedTime, 2.0f * FRAME_SECONDS);
  // The skipped mark may remain only where the old time was kept. In the skipped case 20 s
  // replaces infinity, so the mark has to be gone.
  EXPECT_FALSE(savedGame->levelsData[1].wasSkipped && c.storedTime != c.recordedTime);
  EXPECT_EQ(storage.writes > writes, c.saved);
}

// A run of 30 s against a best of 25 s changes nothing and writes nothing; 20 s against 25 s or
// against infinity is stored and saved.
INSTANTIATE_TEST_SUITE_P(
    Times, BestTimeTest,
    ::testing::Values(BestTimeCase{"SlowerKeepsTheBest", 3, 25.0f, false, 30.0f, 25.0f, false},
                      BestTimeCase{"FasterReplacesTheBest", 3, 25.0f, false, 20.0f, 20.0f, true},
                      BestTimeCase{"FinishingASkippedLevelClearsTheMark", 3, INFINITE_TIME, true, 20.0f,
                                   20.0f, true},
                      // Level 1 gets a default record on the way.
                      BestTimeCase{"BeyondTheRecordsAppends", 0, 0.0f, false, 3.0f, 3.0f, true}),
    [](const ::testing::TestParamInfo<BestTimeCase>& info) { return info.param.name; });

TEST_F(LevelCycleTest, TimeBehindAnotherScreenDoesNotCount) {
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));
  RunSeconds(2.0f);
  Controller().OnGameplayInactive();
  RunSeconds(10.0f);
  Controller().OnGameplayActive();
  RunSeconds(3.0f);
  Controller().FinishLevel(false);
  ASSERT_EQ(savedGame->levelsData.size(), 1u);
  // 2 s before and 3 s after the other screen make 5 s. Had the 10 s behind it counted, the record
  // would be 15 s.
  EXPECT_NEAR(savedGame->levelsData[0].completionTime, 5.0f, 2.0f * FRAME_SECONDS);
}

TEST_F(LevelCycleTest, UnlockingTheLastLevelMarksItSkipped) {
  RecordStoryLevels(5);
  const int writes = storage.writes;
  Controller().UnlockLastLevel();
  ASSERT_EQ(savedGame->levelsData.size(), 6u);
  // Five records make level 6 the last unlocked one, and it gets the sixth record. Level 5 was
  // really finished, and level 7 is now open but has no record, so neither counts as skipped.
  EXPECT_TRUE(Controller().WasLevelSkipped(6));
  EXPECT_FALSE(Controller().WasLevelSkipped(5));
  EXPECT_FALSE(Controller().WasLevelSkipped(7));
  EXPECT_EQ(savedGame->levelsData[5].completionTime, INFINITE_TIME);
  EXPECT_EQ(Controller().GetUnlockedLevelsCount(), 7);
  EXPECT_GT(storage.writes, writes);
}

TEST_F(LevelCycleTest, ChosenLevelWrapsIntoTheUnlockedOnes) {
  RecordStoryLevels(3);
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));
  Controller().SetLevelIndex(7);
  // No switch is running, so the index is wrapped at once: 3 records unlock 4 levels, and (7 - 1)
  // % 4 + 1 = 3.
  EXPECT_EQ(Controller().GetCurrentLevelIndex(), 3);
  EXPECT_TRUE(RunUntilShown("003"));
}

TEST_F(LevelCycleTest, StartUpOpensTheFirstUnfinishedLevelOfTheSavedSet) {
  GameController& controller = Controller();
  savedGame->levelsType = LevelsType::Puzzles;
  savedGame->puzzlesLevelsData.resize(1);
  // The set comes first, because the level index is worked out from the records of the set in use.
  controller.SetInitialLevelsType();
  controller.SetInitialLevelIndex();
  EXPECT_EQ(controller.GetLevelsType(), LevelsType::Puzzles);
  EXPECT_EQ(controller.GetCurrentLevelIndex(), 2);
  EXPECT_EQ(controller.GetSceneNameFromLevelIndex(2), "P002");
  EXPECT_EQ(controller.GetHiddenLevelsCount(), 0);

  // With every level recorded, the last one.
  savedGame->puzzlesLevelsData.resize(3);
  controller.SetInitialLevelIndex();
  // Three records in a set of three would unlock a fourth level; the count stops at the size of
  // the set, and so does the index.
  EXPECT_EQ(controller.GetUnlockedLevelsCount(), controller.GetLevelsCount());
  EXPECT_EQ(controller.GetCurrentLevelIndex(), 3);

  // Another set: its own first unfinished level, remembered on the device.
  RecordStoryLevels(4);
  const int writes = storage.writes;
  // Changing the set also picks the level, 4 records giving level 5, and saves the choice without
  // a further call.
  controller.SetLevelsType(LevelsType::Story);
  EXPECT_EQ(controller.GetCurrentLevelIndex(), 5);
  EXPECT_EQ(savedGame->levelsType, LevelsType::Story);
  EXPECT_GT(storage.writes, writes);
}

TEST_F(LevelCycleTest, UnlockingEverythingOpensBothSets) {
  RecordStoryLevels(2);
  Controller().UnlockAllLevels();
  EXPECT_EQ(savedGame->levelsData.size(), 10u);
  // Only missing records are added: a level already finished keeps its 10 s.
  EXPECT_EQ(savedGame->levelsData[1].completionTime, 10.0f);
  EXPECT_EQ(savedGame->puzzlesLevelsData.size(), 3u);
  EXPECT_TRUE(savedGame->arePuzzlesUnlocked);
  EXPECT_TRUE(savedGame->showPuzzlesLevelsPopup);
  EXPECT_TRUE(savedGame->showLevelsButton);
}

TEST_F(LevelCycleTest, ResetGoesBackToTheFirstStoryLevelAtOnce) {
  savedGame->puzzlesLevelsData.resize(2);
  RecordStoryLevels(4);
  // A puzzle level is open while both sets have records, so the reset has to clear both and switch
  // the set as well.
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "P002"));
  Controller().ResetProgress();
  EXPECT_TRUE(savedGame->levelsData.empty());
  EXPECT_TRUE(savedGame->puzzlesLevelsData.empty());
  ASSERT_TRUE(RunUntilShown("001"));
  EXPECT_FALSE(HasEvent("hiding P002"));
  EXPECT_EQ(Controller().GetLevelsType(), LevelsType::Story);
}

// Ended between the unload of one level and the arrival of the next: the arriving one goes unseen.
TEST_F(LevelCycleTest, ResetWhileTheNextLevelLoadsLeavesOneLevel) {
  RecordStoryLevels(3);
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "002"));
  Controller().NextLevel();
  // Waits for the gap in which 002 is already gone and 003 has not yet arrived, the moment at
  // which the reset has to deal with a level still on its way.
  ASSERT_TRUE(RunUntil([&] { return !scene.FindUnit("002") && !scene.FindUnit("003"); }));
  Controller().ResetProgress();
  ASSERT_TRUE(RunUntilShown("001"));
  // Leaves a late 003 time to arrive, in case the reset did not stop it.
  RunSeconds(1.0f);
  const std::vector<engine::scene::Unit*> units = scene.GetLoadedUnits();
  // Counted by name, because units that are not levels, such as the main one, are loaded too.
  const auto levels = std::count_if(units.begin(), units.end(), [](const engine::scene::Unit* unit) {
    return game::flow::IsLevelUnitName(unit->GetName());
  });
  EXPECT_EQ(levels, 1);
  EXPECT_EQ(scene.FindUnit("003"), nullptr);
  EXPECT_FALSE(HasEvent("showing 003"));
  EXPECT_EQ(Unit(), "001");
}

// ---- Special units ----

TEST_F(LevelCycleTest, FinishedEncyclopediaLevelPlaysAgain) {
  // The unit is opened by its name and not through LoadEncyclopediaLevel, so the state is set by
  // hand. It makes the finished level play again instead of leading on to a next one.
  Controller().SetNewLevelsState(LevelsState::EncyclopediaOpened);
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "E002"));
  Move(TileDirection::Right);
  ASSERT_TRUE(RunUntil([&] { return HasEvent("hiding E002"); }));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(events, (std::vector<std::string>{"showing E002", "shown E002", "hiding E002", "showing E002",
                                              "shown E002"}));
  // Finishing an encyclopedia level leaves the story records untouched.
  EXPECT_TRUE(savedGame->levelsData.empty());
}

TEST_F(LevelCycleTest, SpecialUnitsOpenAndCloseThroughTheCycle) {
  RecordStoryLevels(2);
  GameController& controller = Controller();
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "002"));
  // Clears the events at its end, since 002, Locked and 003 are each shown more than once and an
  // old entry would satisfy the next wait.
  const auto step = [&](const char* unit, LevelsState state) {
    EXPECT_TRUE(RunUntilShown(unit)) << unit;
    EXPECT_TRUE(RunUntilSettled()) << unit;
    EXPECT_EQ(Unit(), unit);
    EXPECT_EQ(controller.GetLevelsState(), state) << unit;
    events.clear();
  };

  controller.LoadEncyclopediaLevel(3, true);
  // The state is "opening" from the request on and becomes "opened" once the unit has appeared.
  EXPECT_EQ(controller.GetLevelsState(), LevelsState::EncyclopediaOpening);
  step("E003", LevelsState::EncyclopediaOpened);
  EXPECT_EQ(controller.GetPreviousLevelsState(), LevelsState::EncyclopediaOpening);
  // One entry after another: the encyclopedia stays open and the index is not wrapped.
  controller.LoadEncyclopediaLevel(8, false);
  step("E008", LevelsState::EncyclopediaOpened);
  controller.CloseEncyclopediaLevel();
  step("002", LevelsState::Gameplay);

  controller.LoadLockedLevel();
  EXPECT_TRUE(controller.IsLockedLevelLoaded());
  step("Locked", LevelsState::LockedLevelOpened);
  // -1 names no level, so the cycle goes back to 002, where it was; the 3 passed further down
  // leads to 003 instead.
  controller.CloseLockedLevel(-1);
  step("002", LevelsState::Gameplay);
  controller.LoadLockedLevel();
  step("Locked", LevelsState::LockedLevelOpened);
  controller.UnlockLastLevel();
  controller.CloseLockedLevel(3);
  step("003", LevelsState::Gameplay);

  // At the end of a chapter the level goes at once.
  controller.LoadChaptersLevel(true);
  EXPECT_TRUE(RunUntilShown("Chapters"));
  // Has to be checked before `step`, which clears the events.
  EXPECT_FALSE(HasEvent("hiding 003"));
  step("Chapters", LevelsState::ChaptersOpened);
  controller.CloseChaptersLevel();
  step("003", LevelsState::Gameplay);
}

// ---- A level taken away from outside ----

TEST_F(LevelCycleTest, LevelUnloadedByOthersMidHideStopsTheCycleCleanly) {
  ASSERT_TRUE(LoadLevel(SMALL_LEVEL, "001"));
  Controller().FinishLevel(false);
  ASSERT_TRUE(RunUntil([&] { return Controller().IsHidingLevel(); }));
  // Half a second brings the hide well under way, so the unit disappears while its tiles are being
  // animated.
  RunSeconds(0.5f);
  scene.UnloadUnitAsync("001");
  RunFrames(2);
  EXPECT_FALSE(Controller().IsHidingLevel());
  EXPECT_FALSE(Controller().IsLevelLoadingInProgress());
  // The cycle must also be usable afterwards: a new request goes through as usual.
  Controller().LoadLevel("003");
  EXPECT_TRUE(RunUntilShown("003"));
  // Gives anything left over from the interrupted switch, such as the load of 002, time to replace
  // 003 before the unit is checked.
  RunSeconds(3.0f);
  EXPECT_EQ(Unit(), "003");
  EXPECT_TRUE(Log().Text().empty()) << Log().Text();
}

}  // namespace
