// Levels as content units: unit names, a level loaded by name through the scene on a later frame, a
// broken level leaving no unit, and the shipped documentation's example being a good level.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/board/tile.h"
#include "game/flow/level_checks.h"
#include "game/flow/level_content.h"
#include "game/flow/level_info.h"

namespace {

namespace fs = std::filesystem;
using engine::scene::Scene;
using engine::time::FrameLoop;

// Checks which names count as level units, then loads levels by name through a real Scene. The
// fixture uses a temporary directory as the resource root: a test writes its files there, asks the
// scene for a unit and ticks the frame loop. The load happens in the tick, so results are read
// after it, from the operation, the scene and the captured log. The documentation test works
// without the fixture and reads the shipped README.md.
TEST(LevelUnitNameTest, StoryPuzzleEncyclopediaAndTheTwoSpecialUnits) {
  for (const char* name : {"001", "012", "1234", "P001", "E012", "Chapters", "Locked"}) {
    EXPECT_TRUE(game::flow::IsLevelUnitName(name)) << name;
  }
  // Near misses: fewer than three digits, a lower case or unknown prefix, a letter among the
  // digits, a prefix alone, and a special name in the wrong case.
  for (const char* name : {"01", "P01", "p001", "X001", "Main", "Loader", "0a1", "E", "", "chapters"}) {
    EXPECT_FALSE(game::flow::IsLevelUnitName(name)) << name;
  }
}

class LevelContentTest : public ::testing::Test {
 protected:
  LevelContentTest() {
    // The running test's name is part of the path, so tests run at the same time in separate
    // processes do not delete each other's files.
    root = fs::temp_directory_path() /
           ("zimbor-level-content-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(root / "levels");
    game::flow::InstallLevelContent(scene, engine::resources::Resources(root));
  }
  ~LevelContentTest() override { fs::remove_all(root); }

  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load is asked for.
    std::ofstream(root / "levels" / name, std::ios::binary) << text;
  }

  fs::path root;
  Scene scene;
  // Built from scene, so it must be declared after it.
  FrameLoop loop{scene};
};

TEST_F(LevelContentTest, LoadsALevelUnitByNameOnALaterFrame) {
  Write("001.level", "level colorsPreset=4\ntile StartTile at 0 0 0\ntile Tile at 1 0 0\n");
  auto operation = scene.LoadUnitAsync("001");
  // The request alone creates nothing; the unit appears with the tick.
  EXPECT_EQ(scene.FindUnit("001"), nullptr);
  loop.Tick(0.016f);
  ASSERT_TRUE(operation->succeeded) << operation->error;
  // The StartTile is found as a Tile too, hence two.
  EXPECT_EQ(scene.FindAllOfType<game::board::Tile>().size(), 2u);
  const auto* info = scene.FindFirstOfType<game::flow::LevelInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->colorsPreset, 4);
}

TEST_F(LevelContentTest, BrokenOrMissingLevelLeavesNoUnitAndLogsWhy) {
  // The first line is good on purpose: its tile must not stay behind when the second line fails.
  Write("P001.level", "tile Tile at 0 0 0\ntile Tlie at 1 0 0\n");
  // Has to exist before the tick, which is when the messages are logged.
  engine::LogCapture capture;
  auto broken = scene.LoadUnitAsync("P001");
  auto missing = scene.LoadUnitAsync("E007");
  auto main = scene.LoadUnitAsync("Main");
  loop.Tick(0.016f);
  // A failed load still counts as done, so code waiting for it does not wait forever.
  EXPECT_TRUE(broken->isDone);
  EXPECT_FALSE(broken->succeeded);
  EXPECT_EQ(scene.FindUnit("P001"), nullptr);
  EXPECT_TRUE(capture.Contains("levels/P001.level:2: unknown tile kind 'Tlie' (did you mean Tile?)"))
      << capture.Text();
  EXPECT_FALSE(missing->succeeded);
  EXPECT_TRUE(capture.Contains("no level file levels/E007.level")) << capture.Text();
  // Not a level name and no other builder given: no such unit.
  EXPECT_FALSE(main->succeeded);
  EXPECT_TRUE(scene.FindAllOfType<game::board::Tile>().empty());
}

TEST_F(LevelContentTest, OtherUnitsGoToTheMainContentsBuilder) {
  // Installs over the constructor's call, which gave no builder for other units; with that one
  // alone Main fails, as the test above shows.
  game::flow::InstallLevelContent(scene, engine::resources::Resources(root),
                                  [](engine::scene::Unit& unit, std::string&) {
                                    unit.CreateObject("manager");
                                    return true;
                                  });
  auto main = scene.LoadUnitAsync("Main");
  loop.Tick(0.016f);
  EXPECT_TRUE(main->succeeded);
  ASSERT_NE(scene.FindUnit("Main"), nullptr);
  EXPECT_NE(scene.FindUnit("Main")->FindObject("manager"), nullptr);
}

// The complete example of the format's documentation is a level that passes every check.
TEST(LevelDocumentationTest, CompleteExampleIsAGoodLevel) {
  // Default Resources, not the fixture's directory: this is the real content root.
  const fs::path readme = engine::resources::Resources().Root() / "levels" / "README.md";
  std::ifstream stream(readme);
  ASSERT_TRUE(stream) << readme;
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  const std::size_t section = text.find("## A complete example");
  ASSERT_NE(section, std::string::npos);
  // Looks for three backticks directly followed by a newline, so the example's opening fence must
  // carry no language tag. Those four characters are skipped by open + 4 and taken off the length.
  const std::size_t open = text.find("```\n", section);
  const std::size_t close = text.find("```", open + 4);
  ASSERT_NE(close, std::string::npos);
  const std::string example = text.substr(open + 4, close - open - 4);

  std::string messages;
  for (const auto& error : game::flow::CheckLevelText(example, "README example"))
    messages += error.ToString() + "\n";
  EXPECT_TRUE(messages.empty()) << messages;
  // Makes sure that the block cut out is the example with the wiring and not some other snippet.
  EXPECT_NE(example.find("wire Press -> Lift"), std::string::npos);
}

}  // namespace
