// The subcommands of zimbor-cli. Each takes the arguments after its name and returns the exit code.
#pragma once

#include <string>
#include <vector>

namespace cli {

using Arguments = std::vector<std::string>;

// Prints one line per figure, "name: value unit".
int RunBench(const Arguments& args);
// Shows, headless, what the game can do so far.
int RunDemo(const Arguments& args);

}  // namespace cli
