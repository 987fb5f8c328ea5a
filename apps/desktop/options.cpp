#include "apps/desktop/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace desktop {

namespace {

bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [rest, code] = std::from_chars(text.data(), end, value);
  return code == std::errc() && rest == end;
}

bool ParseSize(const std::string& text, glm::ivec2& size) {
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return false;
  glm::ivec2 parsed;
  if (!ParseInt(text.substr(0, cross), parsed.x) || !ParseInt(text.substr(cross + 1), parsed.y)) return false;
  if (parsed.x < 1 || parsed.y < 1 || parsed.x > 8192 || parsed.y > 8192) return false;
  size = parsed;
  return true;
}

bool IsMoveScript(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == 'L' || upper == 'T' || upper == 'R' || upper == 'B' ||
           std::isspace(static_cast<unsigned char>(c));
  });
}

}  // namespace

void PrintUsage(std::ostream& out) {
  out << "usage: zimbor [--data-dir DIR] [--size WxH]\n"
         "       zimbor --level UNIT|FILE [--size WxH]\n"
         "       zimbor --screenshot FILE [--level UNIT|FILE] [--moves LTRB...] [--size WxH] [--frames N]\n"
         "              [--rotate N] [--preset I]\n"
         "       zimbor --run-frames N [--level UNIT|FILE] [--size WxH]\n"
         "\n"
         "  --data-dir DIR     keep the saved game in DIR (default: $XDG_DATA_HOME/zimbor or\n"
         "                     ~/.local/share/zimbor)\n"
         "  --level UNIT|FILE  play a level of content/levels (001, P001, E001, Chapters, Locked) or a\n"
         "                     .level file of its own, with N and P stepping through the others and\n"
         "                     nothing saved (default: the saved game, from its first unfinished level)\n"
         "  --size WxH         window size, or picture size with --screenshot (default 1280x720)\n"
         "  --screenshot FILE  render off screen once the level has appeared, write FILE as PNG, quit\n"
         "  --moves LTRB...    swipes played before the picture: L left, T top, R right, B bottom\n"
         "  --frames N         frames run before the picture, after the moves (default 30)\n"
         "  --rotate N         quarter turns of the view before the picture (negative: to the right)\n"
         "  --preset I         show colour preset I instead of the level's own\n"
         "  --run-frames N     run N frames of 1/60 s in a hidden window, drawing each, then quit\n"
         "  --help             print this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    if (flag == "--help" || flag == "-h") {
      options.help = true;
      continue;
    }
    const bool takesValue = flag == "--size" || flag == "--screenshot" || flag == "--frames" ||
                            flag == "--level" || flag == "--moves" || flag == "--rotate" ||
                            flag == "--preset" || flag == "--run-frames" || flag == "--data-dir";
    if (!takesValue) {
      error = "unknown flag '" + flag + "'";
      return std::nullopt;
    }
    if (i + 1 >= arguments.size()) {
      error = flag + " needs a value";
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (flag == "--size" && !ParseSize(value, options.size)) {
      error = "--size wants WIDTHxHEIGHT, like 1280x720, not '" + value + "'";
      return std::nullopt;
    }
    if (flag == "--frames" && (!ParseInt(value, options.frames) || options.frames < 1)) {
      error = "--frames wants a whole number of at least 1, not '" + value + "'";
      return std::nullopt;
    }
    if (flag == "--rotate" &&
        (!ParseInt(value, options.rotate) || options.rotate < -64 || options.rotate > 64)) {
      error = "--rotate wants a whole number of quarter turns, not '" + value + "'";
      return std::nullopt;
    }
    if (flag == "--run-frames" && (!ParseInt(value, options.runFrames) || options.runFrames < 1)) {
      error = "--run-frames wants a whole number of at least 1, not '" + value + "'";
      return std::nullopt;
    }
    if (flag == "--preset" && (!ParseInt(value, options.preset) || options.preset < 0)) {
      error = "--preset wants a preset number of 0 or more, not '" + value + "'";
      return std::nullopt;
    }
    if (flag == "--moves") {
      if (!IsMoveScript(value)) {
        error = "--moves wants the letters L, T, R and B, not '" + value + "'";
        return std::nullopt;
      }
      options.moves = value;
    }
    if (flag == "--level") {
      if (value.empty()) {
        error = "--level needs a level unit or a file";
        return std::nullopt;
      }
      options.level = value;
    }
    if (flag == "--data-dir") {
      if (value.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      options.dataDir = value;
    }
    if (flag == "--screenshot") {
      if (value.empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      options.screenshotPath = value;
    }
  }
  return options;
}

}  // namespace desktop
