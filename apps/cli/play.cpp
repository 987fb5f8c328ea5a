// zimbor-cli play: runs one level headless with scripted swipes and prints what came of it as JSON.
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "apps/cli/commands.h"
#include "engine/core/flag_parser.h"
#include "engine/resources/resources.h"
#include "game/animation/grid_rounding.h"
#include "game/animation/utils.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/flow/level_content.h"
#include "game/flow/level_session.h"
#include "game/flow/solver/search_session.h"
#include "game/flow/solver/solution_file.h"
#include "game/player/zimbor.h"
#include "game/texts/commentary_sink.h"

namespace cli {
namespace {

constexpr const char* USAGE =
    "usage: zimbor-cli play --level UNIT|FILE (--moves SCRIPT | --solution FILE) [--frame-time SECONDS]\n"
    "                       [--seed N] [--expect-complete]\n"
    "  UNIT is a level of content/levels (001, P001, E001, Chapters, Locked); FILE a .level file.\n"
    "  SCRIPT: L left, T top, R right, B bottom, one swipe each; a number after a letter holds that\n"
    "  swipe for as many rolls (R3); '.' waits half a second. A --solution FILE holds L, T, R, B letters\n"
    "  and '#' comment lines, and is played as the solver plays: each move once the board is at rest.\n"
    "  With --expect-complete the exit status is 1 when the moves do not reach the end tile.\n";

struct PlayOptions {
  std::string level;
  std::string moves;
  std::string solutionFile;
  float frameSeconds = game::flow::LevelSession::DEFAULT_FRAME_SECONDS;
  std::uint64_t seed = 1;
  bool expectComplete = false;
};

int Usage(std::string_view problem) {
  return UsageError("play", problem, USAGE);
}

template <class T>
std::string ToText(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

nlohmann::ordered_json Cell(const glm::vec3& position) {
  return {static_cast<int>(game::animation::RoundHalfToEven(position.x)),
          static_cast<int>(game::animation::RoundHalfToEven(position.y)),
          static_cast<int>(game::animation::RoundHalfToEven(position.z))};
}

nlohmann::ordered_json DescribeZimbor(const game::player::Zimbor& zimbor) {
  const engine::scene::Transform& transform = zimbor.GetTransform();
  nlohmann::ordered_json described;
  described["cell"] = Cell(transform.GetPosition());
  const glm::vec3 euler = transform.GetEulerAngles();
  described["rotation"] = {game::animation::Utils::SnapAngle(euler.x),
                           game::animation::Utils::SnapAngle(euler.y),
                           game::animation::Utils::SnapAngle(euler.z)};
  if (const game::board::Tile* tile = zimbor.GetCurrentTile()) {
    nlohmann::ordered_json described_tile;
    described_tile["cell"] = Cell(tile->GetTransform().GetPosition());
    described_tile["name"] = tile->GetObject().GetName();
    described["tile"] = described_tile;
  } else {
    described["tile"] = nullptr;
  }
  if (const game::board::Tool* tool = zimbor.GetTool()) {
    nlohmann::ordered_json carried;
    carried["color"] = tool->toolColor == game::board::ToolColor::Red    ? "Red"
                       : tool->toolColor == game::board::ToolColor::Blue ? "Blue"
                                                                         : "Any";
    carried["direction"] = ToText(zimbor.GetToolDirection());
    described["tool"] = carried;
  } else {
    described["tool"] = nullptr;
  }
  return described;
}

}  // namespace

int RunPlay(const Arguments& args) {
  PlayOptions options;
  std::string flagError;
  const bool parsed = engine::FlagParser()
                          .Text("--level", options.level)
                          .Value("--moves", "a move script",
                                 [&](const std::string& value) {
                                   options.moves = value;
                                   return true;
                                 })
                          .Text("--solution", options.solutionFile)
                          .Number("--frame-time", options.frameSeconds, 0.0f, MAX_FRAME_SECONDS)
                          .WholeNumber("--seed", options.seed)
                          .Switch("--expect-complete", options.expectComplete)
                          .Parse(args, flagError);
  if (!parsed) return Usage(flagError);
  if (options.level.empty()) return Usage("no level given");
  if (!options.solutionFile.empty()) {
    if (!options.moves.empty()) return Usage("give --moves or --solution, not both");
    std::string text;
    if (!engine::resources::ReadTextFile(options.solutionFile, text)) {
      std::cerr << "zimbor-cli play: cannot read " << options.solutionFile << "\n";
      return 1;
    }
    // Comment lines ("# optimal 8") are not moves.
    game::flow::solver::SolutionFile solution;
    std::string problem;
    if (!game::flow::solver::ParseSolutionText(text, solution, problem)) {
      std::cerr << "zimbor-cli play: " << options.solutionFile << ": " << problem << "\n";
      return 1;
    }
    options.moves = solution.moves;
  }

  game::flow::LevelSession session(engine::resources::Resources(), options.frameSeconds);
  session.GetScene().GetRandom().Seed(options.seed);
  game::texts::CommentarySink::Get().Clear();
  std::string unit = options.level;
  if (!game::flow::IsLevelUnitName(options.level)) {
    // A level file of its own (a sample or a draft): played as the first story level.
    std::string text;
    if (!engine::resources::ReadTextFile(options.level, text)) {
      std::cerr << "zimbor-cli play: '" << options.level << "' is neither a level unit nor a readable file\n";
      return 1;
    }
    unit = "001";
    session.AddLevelText(unit, std::move(text), options.level);
  }
  std::string error;
  if (!session.Load(unit, error)) {
    std::cerr << "zimbor-cli play: " << options.level << ": " << error << "\n";
    return 1;
  }
  int played = 0;
  // A stored solution is played as the solver played it, each move once the board is at rest.
  const bool ran = options.solutionFile.empty()
                       ? session.PlayScript(options.moves, error, &played)
                       : game::flow::solver::PlayMovesAtRest(session, options.moves, error, &played);
  // Let the end of the last move play out (the end tile finishes the level as the roll ends).
  session.RunUntil([&] { return session.IsLevelFinished(); }, 1.0f);

  nlohmann::ordered_json result;
  result["level"] = options.level;
  result["moves"] = played;
  result["completed"] = session.IsLevelFinished();
  if (const game::player::Zimbor* zimbor = session.GetZimbor()) {
    result["zimbor"] = DescribeZimbor(*zimbor);
  } else {
    result["zimbor"] = nullptr;
  }
  nlohmann::ordered_json commentary = nlohmann::ordered_json::array();
  for (const game::texts::ZimborTextEvent textEvent : game::texts::CommentarySink::Get().GetReported()) {
    commentary.push_back(ToText(textEvent));
  }
  result["commentary"] = commentary;
  result["seconds"] = session.GetSimulatedSeconds();
  result["frames"] = session.GetFrameCount();
  if (!ran) result["error"] = error;
  std::cout << result.dump() << "\n";
  if (!ran) return 1;
  return options.expectComplete && !session.IsLevelFinished() ? 1 : 0;
}

}  // namespace cli
