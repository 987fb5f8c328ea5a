/*
 * Turns the command line into an Options value, or into nothing plus a reason. ParseOptions ties
 * each flag to a field of an Options that starts with the defaults of options.h, and ParseSize and
 * ParseLanguage check two of the kinds of value that need more than plain text or a whole number.
 * PrintUsage is written by hand and not derived from the flags, so a new or changed flag has to be
 * edited in both places.
 */
#include "apps/desktop/options.h"

#include <algorithm>
#include <cctype>

#include "engine/core/flag_parser.h"

namespace desktop {

namespace {

// Splits at the first lower-case 'x': "1280x720" gives 1280 and 720, while "1280X720" has no cross
// and is refused. The numbers go into a local first, so `size` keeps its old value whenever the
// text is refused.
bool ParseSize(const std::string& text, glm::ivec2& size) {
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return false;
  glm::ivec2 parsed;
  if (!engine::ParseWholeNumber(text.substr(0, cross), parsed.x) ||
      !engine::ParseWholeNumber(text.substr(cross + 1), parsed.y))
    return false;
  // Both ends are allowed: 1x8192 passes, 0x720 and 8193x720 do not. The size goes on to the
  // window and the render target, which therefore get no empty or negative side from here.
  if (parsed.x < 1 || parsed.y < 1 || parsed.x > 8192 || parsed.y > 8192) return false;
  size = parsed;
  return true;
}

// The match is exact, so "german" is refused. The accepted name is later compared with
// LocalizationManager::GetResourceName in main.cpp, where a name that matches no language changes
// nothing and gives no message; keep the spellings here equal to those.
bool ParseLanguage(const std::string& text, std::string& language) {
  for (const char* name : {"English", "Polish", "Russian", "French", "German"}) {
    if (text == name) {
      language = text;
      return true;
    }
  }
  return false;
}

}  // namespace

// The defaults quoted in the text (1280x720, 30 frames) repeat the initial values in Options and
// must change with them. The stream is the caller's choice: main prints to standard output for
// --help and to standard error after a bad argument.
void PrintUsage(std::ostream& out) {
  out << "usage: zimbor [--data-dir DIR] [--size WxH]\n"
         "       zimbor --level UNIT|FILE [--size WxH]\n"
         "       zimbor --screenshot FILE [--level UNIT|FILE] [--moves SCRIPT] [--size WxH] [--frames N]\n"
         "              [--rotate N] [--preset I] [--language NAME] [--texts off] [--say REMARK]\n"
         "              [--data-dir DIR] [--progress N]\n"
         "       zimbor --run-frames N [--level UNIT|FILE] [--size WxH]\n"
         "\n"
         "  --data-dir DIR     keep the saved game in DIR (default: $XDG_DATA_HOME/zimbor or\n"
         "                     ~/.local/share/zimbor)\n"
         "  --level UNIT|FILE  play a level of content/levels (001, P001, E001, Chapters, Locked) or a\n"
         "                     .level file of its own, with N and P stepping through the others and\n"
         "                     nothing saved (default: the saved game, from its first unfinished level)\n"
         "  --size WxH         window size, or picture size with --screenshot (default 1280x720)\n"
         "  --screenshot FILE  render off screen once the level has appeared, write FILE as PNG, quit\n"
         "  --moves SCRIPT     played before the picture: L left, T top, R right, B bottom swipes (a number\n"
         "                     after one holds it), '.' waits, [name] taps a widget, '<' is the back key\n"
         "  --frames N         frames run before the picture, after the moves (default 30)\n"
         "  --rotate N         quarter turns of the view before the picture (negative: to the right)\n"
         "  --preset I         show colour preset I instead of the level's own\n"
         "  --language NAME    the texts in English, Polish, Russian, French or German (with --level,\n"
         "                     or the saved game's language with --progress)\n"
         "  --progress N       without --level: first write a saved game N story levels in (the puzzles\n"
         "                     open from 11 on) into the data folder, to picture the levels screens\n"
         "  --texts off        with --level: no story dialog and no remarks (the board's own picture)\n"
         "  --say EVENT:N      with --level: Zimbor says remark N of that event's list (repeatedIdle:2)\n"
         "                     last, and the picture shows its bubble\n"
         "  --run-frames N     run N frames of 1/60 s in a hidden window, drawing each, then quit\n"
         "  --help             print this text\n";
}

// A flag that is not given leaves its field at the default, and some defaults lie below the flag's
// own lower limit so that they can mean "not given": --progress starts at 0 while the field starts
// at -1, and --run-frames starts at 1 while the field starts at 0. Flags are not checked against
// each other; main picks the mode from screenshotPath, and RunWindow does not read fields such as
// moves.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  const bool parsed =
      engine::FlagParser()
          .Switch("--help", options.help)
          .Switch("-h", options.help)
          .Value("--size", "WIDTHxHEIGHT, like 1280x720",
                 [&](const std::string& value) { return ParseSize(value, options.size); })
          .Text("--screenshot", options.screenshotPath)
          .WholeNumber("--frames", options.frames, 1)
          .Text("--level", options.level)
          .Value("--language", "English, Polish, Russian, French or German",
                 [&](const std::string& value) { return ParseLanguage(value, options.language); })
          .Text("--moves", options.moves)
          .WholeNumber("--rotate", options.rotate, -64, 64)
          .WholeNumber("--preset", options.preset, 0)
          .WholeNumber("--run-frames", options.runFrames, 1)
          .Text("--data-dir", options.dataDir)
          .Text("--say", options.say)
          .WholeNumber("--progress", options.progress, 0)
          .Value("--texts", "on or off",
                 [&](const std::string& value) {
                   // Only "off" sets the field. Any other word sets it to false, and the next line
                   // then refuses it unless it is "on".
                   options.textsOff = value == "off";
                   return value == "on" || value == "off";
                 })
          .Parse(arguments, error);
  if (!parsed) return std::nullopt;
  return options;
}

}  // namespace desktop
