#include "apps/desktop/options.h"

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

}  // namespace

void PrintUsage(std::ostream& out) {
  out << "usage: zimbor [--size WxH] [--screenshot FILE [--frames N]]\n"
         "\n"
         "  --size WxH         window size, or picture size with --screenshot (default 1280x720)\n"
         "  --screenshot FILE  render off screen and write the picture to FILE as PNG, then quit\n"
         "  --frames N         frames to run before the picture (default 30)\n"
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
    const bool takesValue = flag == "--size" || flag == "--screenshot" || flag == "--frames";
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
