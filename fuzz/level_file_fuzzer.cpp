// Level files from any bytes, the way the game and `zimbor-cli check` meet them: parsed, checked,
// and, when the parser takes them, loaded into a headless game (the level session: the main content,
// the level controller's set-up, the appearing animation) and played for a few moves. What must hold:
// nothing crashes; every problem is reported as "file:line: message" with a line of the file; a level
// the parser takes is never refused by the builder, and it loads in the game.
//
// The moves come from a comment in the level itself, "# moves: LTRB", so the fuzzer can change them
// along with the board; the seeds carry each level's stored solution there.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/flow/level_checks.h"
#include "game/flow/level_parser.h"
#include "game/flow/level_session.h"
#include "game/flow/solver/search_session.h"
#include "text_file_checks.h"

namespace {

using game::flow::LevelError;

constexpr const char* FILE_NAME = "fuzz.level";
constexpr std::string_view MOVES_COMMENT = "# moves:";
// Enough to roll onto most of what a small board holds; more only makes each run slower.
constexpr std::size_t MAX_MOVES = 12;
// Coarser than the game's frames, to keep each run short; the fixed steps stay the game's own.
constexpr float FRAME_SECONDS = 1.0f / 20.0f;

[[noreturn]] void Fail(const std::string& problem) {
  fuzz::Fail("level file", problem);
}

void CheckErrors(const std::vector<LevelError>& errors, int lines, const char* stage) {
  // A file without lines still has its first, where a missing 'level' line is reported.
  fuzz::CheckErrors("level file", errors, FILE_NAME, 1, std::max(lines, 1), stage);
}

// The letters after "# moves:" on the first such line, at most MAX_MOVES of them.
std::string MovesIn(std::string_view text) {
  const std::size_t at = text.find(MOVES_COMMENT);
  if (at == std::string_view::npos) return "";
  std::string moves;
  for (std::size_t i = at + MOVES_COMMENT.size(); i < text.size() && text[i] != '\n'; ++i) {
    const char c = text[i];
    if (c != 'L' && c != 'T' && c != 'R' && c != 'B') continue;
    moves += c;
    if (moves.size() == MAX_MOVES) break;
  }
  return moves;
}

void PlayInTheGame(const std::string& text) {
  game::flow::LevelSession session(engine::resources::Resources(), FRAME_SECONDS);
  game::flow::solver::SilenceMusic(session);
  session.AddLevelText("001", text, FILE_NAME);
  std::string error;
  if (!session.Load("001", error))
    Fail("the game did not load a level the parser and builder took: " + error);
  if (!session.GetZimbor()) return;
  // A move that never comes to rest (a board that keeps moving) ends the play, not the run.
  game::flow::solver::PlayMovesAtRest(session, MovesIn(text), error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Broken levels are the normal case here; their messages would only slow the run down.
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int lines = fuzz::CountLines(text);

  game::flow::ParsedLevel parsed = game::flow::ParseLevel(text, FILE_NAME);
  CheckErrors(parsed.errors, lines, "parse");
  // What `check` says: the parse, then the content checks and a build into a scratch scene.
  const std::vector<LevelError> checked = game::flow::CheckLevelText(text, FILE_NAME);
  CheckErrors(checked, lines, "check");
  if (!parsed.IsValid()) {
    if (checked.empty()) Fail("check passed a level the parser refused");
    return 0;
  }
  const std::vector<LevelError> content = game::flow::CheckLevelContent(parsed.level);
  if (checked.size() != content.size()) {
    Fail("the builder refused a level the parser took: " +
         (checked.empty() ? std::string() : checked.back().ToString()));
  }
  // The game plays on past what only `check` reports (a tool in the air, a second start tile).
  PlayInTheGame(text);
  return 0;
}
