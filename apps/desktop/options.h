// The desktop app's command line: a window by default, or one picture rendered off screen and saved
// as PNG (--screenshot FILE [--size WxH] [--frames N]), either on the first level or on a chosen one
// (--level UNIT|FILE), after scripted moves, quarter turns of the view and a colour preset; or a fixed
// number of frames in a hidden window (--run-frames N).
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
  // Frames run (at 60 per second of game time) before the picture is taken, once the level is in.
  int frames = 30;
  // A level unit (001, P001, ...) or a .level file to play without saving; empty for the saved game
  // (in the window) or the first level (pictures).
  std::string level;
  // Where the saved game is kept; empty for the player's data folder.
  std::string dataDir;
  // At 0 or more, with a picture of the player's game: a saved game this many story levels in is written
  // into the data folder first (in --language when given).
  int progress = -1;
  // The script played before the picture: swipes, waits, taps on named widgets, the back key.
  std::string moves;
  // With a level: the language its texts are shown in; empty for English.
  std::string language;
  // With a level: neither the story dialog nor Zimbor's remarks show.
  bool textsOff = false;
  // With a level: the remark Zimbor says last before the picture ("repeatedIdle:2").
  std::string say;
  // Quarter turns of the view before the picture: left for positive, right for negative.
  int rotate = 0;
  // A colour preset shown instead of the level's own; below 0 keeps the level's.
  int preset = -1;
  // Above 0: the game runs this many frames (1/60 s each) in a hidden window, drawing each one as the
  // window does, then quits (measurements).
  int runFrames = 0;
  bool help = false;
};

// Nothing (with the reason in `error`) for an unknown flag or a bad value.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);
void PrintUsage(std::ostream& out);

}  // namespace desktop
