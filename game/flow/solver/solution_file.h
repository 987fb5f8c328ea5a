// A level's stored solution: the text of a `.solution` file beside the level file. It holds the move
// script (letters L, T, R, B, spread over any lines, spaces ignored) and comment lines starting with
// '#'; the comment `# optimal N` records the length of the shortest solution the solver found.
#pragma once

#include <string>
#include <string_view>

namespace game::flow::solver {

inline constexpr std::string_view SOLUTION_FILE_EXTENSION = ".solution";

struct SolutionFile {
  std::string moves;
  // From `# optimal N`; -1 when the file does not say.
  int optimalLength = -1;
  // A `# longer: why` line says why the stored moves are longer than the shortest ones on purpose.
  bool isLongerOnPurpose = false;
};

// A stored solution may be longer than the shortest by up to half of it without saying why.
bool IsLengthAcceptable(const SolutionFile& solution);

// Reads a solution file's text; false with "line N: message" for a bad letter or a malformed
// `# optimal` line.
bool ParseSolutionText(std::string_view text, SolutionFile& solution, std::string& error);

}  // namespace game::flow::solver
