// The subcommands of zimbor-cli. Each takes the arguments after its name and returns the exit code.
#pragma once

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

using Arguments = std::vector<std::string>;

// The longest simulated frame --frame-time takes: longer ones would skip through rolls and falls.
constexpr float MAX_FRAME_SECONDS = 0.1f;

// A command's arguments it cannot take: the problem and the command's usage on standard error, and the
// exit status that says so.
inline int UsageError(std::string_view command, std::string_view problem, std::string_view usage) {
  std::cerr << "zimbor-cli " << command << ": " << problem << "\n" << usage;
  return 2;
}

// Checks every level file under content/levels/ (or the files and folders given): one line per problem,
// "file:line: message", then a summary; non-zero when any level is bad.
int RunCheck(const Arguments& args);
// Prints one line per figure, "name: value unit".
int RunBench(const Arguments& args);
// Plays one level headless with scripted moves and prints the result as JSON.
int RunPlay(const Arguments& args);
// Searches a level's shortest move script; prints it, or exits 1 when none exists within the limits.
int RunSolve(const Arguments& args);
// Searches every state a level can reach and says what it asks of the player, mechanism by mechanism.
int RunAnalyse(const Arguments& args);
// Plays every stored solution under content/levels; non-zero, naming the level, when one fails.
int RunReplay(const Arguments& args);
// Shows, headless, what the game can do so far.
int RunDemo(const Arguments& args);
// The game services of a data folder: sign in (the account stored beside the save), sign out, sync,
// status; prints JSON.
int RunCloud(const Arguments& args);
// Makes every sound and music track, prints their numbers and, with --out DIR, writes them as WAVs.
int RunSounds(const Arguments& args);

}  // namespace cli
