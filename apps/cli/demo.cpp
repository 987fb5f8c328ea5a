// zimbor-cli demo: a short headless tour of the game as far as it is built.
#include <iostream>
#include <string>

#include "apps/cli/commands.h"
#include "engine/core/flag_parser.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/animation/ease.h"
#include "game/board/tile_direction.h"
#include "game/board/tool_direction.h"
#include "game/game_version.h"

namespace cli {
namespace {

using game::board::TileDirection;
using game::board::ToolDirection;
using game::board::ToolDirectionMethods;

engine::time::Routine RollDemo(std::ostream& out) {
  // A tool on Zimbor's top face travels round the cube as Zimbor rolls right four times.
  ToolDirection tool = ToolDirection::Above;
  for (int roll = 1; roll <= 4; ++roll) {
    co_await engine::time::WaitSeconds{0.25f};
    tool = ToolDirectionMethods::GetAfterMove(tool, TileDirection::Right);
    out << "  roll " << roll << " to the right: the tool is now " << tool << '\n';
  }
}

}  // namespace

int RunDemo(const Arguments& args) {
  std::string flagError;
  if (!engine::FlagParser().Parse(args, flagError)) {
    return UsageError("demo", flagError, "usage: zimbor-cli demo\n");
  }
  std::cout << "Zimbor " << game::GameVersion() << " (headless)\n\n";
  engine::scene::Scene scene;
  engine::time::FrameLoop loop(scene);
  engine::scene::Object& zimbor = scene.CreateUnit("Demo").CreateObject("Zimbor");
  std::cout << "Zimbor carries a tool on its top face and rolls:\n";
  zimbor.StartRoutine(RollDemo(std::cout));
  loop.RunSeconds(1.1f);
  std::cout << "\nA roll eases in: progress 0.25 -> " << game::animation::Ease::InSlightPow(0.25f)
            << ", 0.5 -> " << game::animation::Ease::InSlightPow(0.5f) << "\n";
  return 0;
}

}  // namespace cli
