// The content checks of `zimbor-cli check` that loading alone does not make.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/level_checks.h"
#include "game/flow/level_parser.h"

namespace {

std::vector<std::string> Check(const std::string& text) {
  const game::flow::ParsedLevel parsed = game::flow::ParseLevel(text, "c.level");
  // EXPECT and not ASSERT, because ASSERT returns without a value and compiles only in void
  // functions.
  EXPECT_TRUE(parsed.IsValid());
  std::vector<std::string> messages;
  for (const auto& error : game::flow::CheckLevelContent(parsed.level)) messages.push_back(error.ToString());
  return messages;
}

// A tile's top is its y plus its tileHeight: the StartTile carries the red stack at y 3 and 4, and
// the blue tool rests on that at 5. The floating stack of three gives one message, not three.
TEST(LevelChecksTest, ToolsRestOnATileTopOrOnToolsThatDo) {
  EXPECT_TRUE(Check(R"(level colorsPreset=0
tile StartTile at 0 0 0 tileHeight=3
tool Red at 0 3 0 stack=2
tool Blue at 0 5 0
tile Tile at 2 4 0
tool Red at 2 5 0
)")
                  .empty());
  // Resting beside a tile's top, inside the air under a bridge, or on a stack that floats.
  EXPECT_EQ(Check(R"(level colorsPreset=0
tile Tile at 0 0 0
tool Red at 1 1 0
tile Tile at 3 2 0
tool Red at 3 1 0
tool Blue at 5 2 0 stack=3
tile StartTile at 9 0 9
)"),
            (std::vector<std::string>{
                "c.level:3: the tool at 1 1 0 has no tile below it: a tool rests on the top of a tile or on "
                "another "
                "tool",
                "c.level:5: the tool at 3 1 0 has no tile below it: a tool rests on the top of a tile or on "
                "another "
                "tool",
                "c.level:6: the tool at 5 2 0 has no tile below it: a tool rests on the top of a tile or on "
                "another "
                "tool",
            }));
}

TEST(LevelChecksTest, OverlapsASecondStartTileAndAMissingLevelLine) {
  EXPECT_EQ(
      Check(R"(tile StartTile at 0 0 0 tileHeight=2
tile Tile at 0 1 0
tile StartTile at 4 0 0
tool Red at 4 0 0
)"),
      (std::vector<std::string>{
          "c.level:1: the level has no 'level' line: every level needs one for its LevelInfo (even a bare "
          "'level colorsPreset=0')",
          "c.level:2: Tile overlaps the StartTile of line 1 at 0 1 0",
          "c.level:3: a second StartTile (the first is on line 1): Zimbor starts on one tile",
          "c.level:4: tool overlaps the StartTile of line 3 at 4 0 0",
      }));
}

// With maxElevation=2 the tile at y 2 is in the way and the one at y 3 is not. The tool at y 1
// rides on the elevator and is not reported.
TEST(LevelChecksTest, NoStartTileAndTilesInAnElevatorsTravel) {
  EXPECT_EQ(Check(R"(level colorsPreset=0
tile ElevatorTile at 0 0 0 minElevation=0 maxElevation=2
tool Red at 0 1 0
tile Tile at 0 2 0
tile Tile at 0 3 0
)"),
            (std::vector<std::string>{
                "c.level:1: the level has no StartTile: Zimbor has nowhere to start",
                "c.level:4: the Tile at 0 2 0 lies in the travel of the ElevatorTile of line 2",
            }));
}

}  // namespace
