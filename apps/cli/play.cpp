// zimbor-cli play: runs one level headless with scripted swipes and prints what came of it as JSON.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/cli/commands.h"
#include "game/board/tile.h"
#include "game/flow/level_content.h"
#include "game/flow/level_session.h"
#include "game/player/zimbor.h"

namespace cli {
namespace {

constexpr const char* USAGE =
    "usage: zimbor-cli play --level UNIT|FILE (--moves LTRB... | --solution FILE) [--frame-time SECONDS]\n"
    "                       [--expect-complete]\n"
    "  UNIT is a level of content/levels (001, P001, E001, Chapters, Locked); FILE a .level file.\n"
    "  Moves are letters: L left, T top, R right, B bottom. With --expect-complete the exit status is 1\n"
    "  when the moves do not reach the end tile.\n";

struct PlayOptions {
  std::string level;
  std::string moves;
  std::string solutionFile;
  float frameSeconds = game::flow::LevelSession::DEFAULT_FRAME_SECONDS;
  bool expectComplete = false;
};

int Usage(const std::string& problem) {
  std::cerr << "zimbor-cli play: " << problem << "\n" << USAGE;
  return 2;
}

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

int RunPlay(const Arguments& args) {
  PlayOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    const bool hasValue = i + 1 < args.size();
    if (flag == "--expect-complete") {
      options.expectComplete = true;
    } else if ((flag == "--level" || flag == "--moves" || flag == "--solution" || flag == "--frame-time") &&
               !hasValue) {
      return Usage("missing value after " + flag);
    } else if (flag == "--level") {
      options.level = args[++i];
    } else if (flag == "--moves") {
      options.moves = args[++i];
    } else if (flag == "--solution") {
      options.solutionFile = args[++i];
    } else if (flag == "--frame-time") {
      const std::string& value = args[++i];
      try {
        options.frameSeconds = std::stof(value);
      } catch (...) {
        return Usage("bad frame time '" + value + "'");
      }
      if (!(options.frameSeconds > 0.0f && options.frameSeconds <= 0.1f)) {
        return Usage("frame time must be above 0 and at most 0.1 s, not '" + value + "'");
      }
    } else {
      return Usage("unknown flag '" + flag + "'");
    }
  }
  if (options.level.empty()) return Usage("no level given");
  if (!options.solutionFile.empty()) {
    if (!options.moves.empty()) return Usage("give --moves or --solution, not both");
    if (!ReadFile(options.solutionFile, options.moves)) {
      std::cerr << "zimbor-cli play: cannot read " << options.solutionFile << "\n";
      return 1;
    }
  }

  game::flow::LevelSession session(engine::resources::Resources(), options.frameSeconds);
  std::string unit = options.level;
  if (!game::flow::IsLevelUnitName(options.level)) {
    // A level file of its own (a sample or a draft): played as the first story level.
    std::string text;
    if (!ReadFile(options.level, text)) {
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
  const bool ran = session.PlayScript(options.moves, error, &played);
  // Let the end of the last move play out (the end tile finishes the level as the roll ends).
  session.RunUntil([&] { return session.IsLevelFinished(); }, 1.0f);

  nlohmann::ordered_json result;
  result["level"] = options.level;
  result["moves"] = played;
  result["completed"] = session.IsLevelFinished();
  if (const game::player::Zimbor* zimbor = session.GetZimbor()) {
    const glm::vec3 position = zimbor->GetTransform().GetPosition();
    result["zimbor"] = {position.x, position.y, position.z};
  }
  result["frames"] = session.GetFrameCount();
  if (!ran) result["error"] = error;
  std::cout << result.dump() << "\n";
  if (!ran) return 1;
  return options.expectComplete && !session.IsLevelFinished() ? 1 : 0;
}

}  // namespace cli
