// The broken level fixtures: each gives exactly the messages `zimbor-cli check` prints for it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/level_checks.h"

namespace {

// Runs each broken fixture through CheckLevelText and compares the complete list of messages, in
// order, with the expected one. A BrokenLevel pairs a file name under levels/broken with its
// messages; the parameterised test reads that file and hands the checker the bare file name, so
// the expected texts do not depend on where the data directory lies. An extra, missing or
// reordered message fails just as a changed word does.
struct BrokenLevel {
  const char* file;
  std::vector<std::string> messages;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenLevel. It makes a failing case show its file name.
void PrintTo(const BrokenLevel& fixture, std::ostream* out) {
  *out << fixture.file;
}

class BrokenLevelsTest : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BrokenLevelsTest, ReportsFileLineAndWhatIsWrong) {
  const BrokenLevel& fixture = GetParam();
  const std::filesystem::path path =
      std::filesystem::path(ZIMBOR_TEST_DATA_DIR) / "levels/broken" / fixture.file;
  // Binary mode hands the checker the bytes as they are on disk, without line ending translation.
  std::ifstream stream(path, std::ios::binary);
  ASSERT_TRUE(stream) << path;
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());

  std::vector<std::string> messages;
  for (const auto& error : game::flow::CheckLevelText(text, fixture.file))
    messages.push_back(error.ToString());
  EXPECT_EQ(messages, fixture.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenLevelsTest,
    ::testing::Values(
        BrokenLevel{"truncated.level",
                    {"truncated.level:6: the layer is never closed: the file ends on line 8 without 'end'"}},
        BrokenLevel{"unknown_kind.level",
                    {"unknown_kind.level:3: unknown tile kind 'ButonTile' (did you mean ButtonTile?)"}},
        BrokenLevel{
            "unknown_field.level",
            {"unknown_field.level:3: unknown field 'tileHieght' for Tile (did you mean tileHeight?)"}},
        BrokenLevel{"bad_number.level",
                    {"bad_number.level:3: bad whole number 'zero' for y",
                     "bad_number.level:4: bad number 'fast' for activationDuration"}},
        BrokenLevel{"bad_rotation.level",
                    {"bad_rotation.level:2: rot must be 0, 1, 2 or 3 (quarter turns clockwise), not '4'"}},
        BrokenLevel{
            "unknown_enum.level",
            {"unknown_enum.level:1: unknown LevelSpecificUI 'SwipeToJump' for levelSpecificUI (expected "
             "None, SwipeToMove, LevelRestart, LevelsMenu, Encyclopedia, ToBeContinued, ThankYou or "
             "CameraRotation)"}},
        BrokenLevel{"dangling_label.level", {"dangling_label.level:4: wire: label 'Door' is not defined"}},
        BrokenLevel{
            "tool_without_tile.level",
            {"tool_without_tile.level:5: the tool at 3 1 0 has no tile below it: a tool rests on the top "
             "of a tile or on another tool"}},
        // A constructor builds only tools the game can make, and never without a limit.
        BrokenLevel{"bad_constructor.level",
                    {"bad_constructor.level:2: unknown tool template 'GreenTool' for toolTemplate (expected "
                     "RedTool, BlueTool or AnyTool)",
                     "bad_constructor.level:3: maxActiveTools must be at least 0, not -1"}}),
    [](const ::testing::TestParamInfo<BrokenLevel>& info) {
      // GoogleTest wants plain alphanumeric names, unique in the suite: "bad_number.level" becomes
      // "badnumber". Two fixtures that differ just in underscores or extension would clash.
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      std::erase(name, '_');
      return name;
    });

}  // namespace
