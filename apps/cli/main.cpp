// zimbor-cli: the game without a window. Subcommands check content, play scripted levels and benchmark.
#include <iostream>
#include <string>
#include <vector>

#include "apps/cli/commands.h"

namespace {

// The stream is the caller's choice: standard output when help was asked for, standard error when
// the command line was wrong. The command names here are plain text, so a new subcommand needs a
// line here as well as a branch in main.
void PrintUsage(std::ostream& out) {
  out << "usage: zimbor-cli <command> [options]\n"
         "\n"
         "commands:\n"
         "  check   check level and language files: check [file or folder...]\n"
         "          (default: content/levels/ and content/languages/)\n"
         "  demo    show what the game can do so far\n"
         "  play    play a level with scripted moves: play --level UNIT|FILE --moves LTRB...\n"
         "  solve   search a level's shortest solution: solve --level UNIT|FILE [--max-depth N]\n"
         "  analyse what a level asks of the player: analyse --level UNIT|FILE\n"
         "  replay  play every stored solution under content/levels\n"
         "  bench   print timings, one line per figure: name: value unit\n"
         "  cloud   the game services: cloud sign-in|sign-out|sync|status [--data-dir DIR]\n"
         "  sounds  make every sound and music track and print their numbers: sounds [--out DIR]\n"
         "  help    print this text\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv + 1, argv + argc);
  if (all.empty()) {
    PrintUsage(std::cerr);
    return 2;
  }
  const std::string& command = all.front();
  // The command's own name is left out, so each subcommand parses only what follows it.
  const cli::Arguments args(all.begin() + 1, all.end());
  if (command == "help" || command == "--help" || command == "-h") {
    PrintUsage(std::cout);
    return 0;
  }
  // Names match exactly, and the subcommand's return value becomes the process's exit status.
  if (command == "check") return cli::RunCheck(args);
  if (command == "bench") return cli::RunBench(args);
  if (command == "play") return cli::RunPlay(args);
  if (command == "cloud") return cli::RunCloud(args);
  if (command == "solve") return cli::RunSolve(args);
  if (command == "replay") return cli::RunReplay(args);
  if (command == "analyse") return cli::RunAnalyse(args);
  if (command == "demo") return cli::RunDemo(args);
  if (command == "sounds") return cli::RunSounds(args);
  // Reached only when no name matched. Status 2 is the one UsageError gives too, so scripts can
  // tell a wrong command line from a command that failed with 1.
  std::cerr << "zimbor-cli: unknown command or flag '" << command << "'\n\n";
  PrintUsage(std::cerr);
  return 2;
}
