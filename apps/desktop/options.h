// The desktop app's command line: a window by default, or one picture rendered off screen and saved
// as PNG (--screenshot FILE [--size WxH] [--frames N]).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace desktop {

struct Options {
  glm::ivec2 size{1280, 720};
  // Empty: run in a window.
  std::string screenshotPath;
  // Frames run (at 60 per second of game time) before the picture is taken.
  int frames = 30;
  bool help = false;
};

// Nothing (with the reason in `error`) for an unknown flag or a bad value.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);
void PrintUsage(std::ostream& out);

}  // namespace desktop
