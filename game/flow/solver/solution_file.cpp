/*
 * Reads a stored solution line by line into a move script and two facts taken from its comment
 * lines, the optimal length and whether a longer script is intended. The length check then works
 * from these three values alone and does not play the moves.
 */
#include "game/flow/solver/solution_file.h"

#include <cctype>
#include <charconv>

namespace game::flow::solver {
namespace {

constexpr std::string_view OPTIMAL_KEYWORD = "optimal";
constexpr std::string_view LONGER_KEYWORD = "longer:";

// The result is a view into the caller's characters. A carriage return counts as space, so files
// with Windows line ends parse alike.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool IsMoveLetter(char letter) {
  return letter == 'L' || letter == 'T' || letter == 'R' || letter == 'B';
}

}  // namespace

bool ParseSolutionText(std::string_view text, SolutionFile& solution, std::string& error) {
  // Starts from a fresh value because moves are appended below; after a failure it keeps what was
  // read before the bad line.
  solution = {};
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    if (line.empty()) continue;
    if (line.front() == '#') {
      const std::string_view comment = Trim(line.substr(1));
      // No continue is needed here: such a comment fails the next test, which skips it.
      if (comment.substr(0, LONGER_KEYWORD.size()) == LONGER_KEYWORD) solution.isLongerOnPurpose = true;
      if (comment.substr(0, OPTIMAL_KEYWORD.size()) != OPTIMAL_KEYWORD) continue;
      // Only "optimal" as a word of its own: "optimally ..." is prose.
      const std::string_view rest = comment.substr(OPTIMAL_KEYWORD.size());
      if (!rest.empty() && !std::isspace(static_cast<unsigned char>(rest.front()))) continue;
      const std::string_view number = Trim(rest);
      int value = -1;
      const auto [next, problem] = std::from_chars(number.data(), number.data() + number.size(), value);
      // The number must fill the rest of the line: "12 moves" stops at the space and is refused,
      // as are an empty count and "-3".
      if (problem != std::errc() || next != number.data() + number.size() || value < 0) {
        error = prefix + "'# optimal' wants a move count, not '" + std::string(number) + "'";
        return false;
      }
      if (solution.optimalLength >= 0) {
        error = prefix + "a second '# optimal' line";
        return false;
      }
      solution.optimalLength = value;
      continue;
    }
    // A '#' counts only at the start of a line, so "LT # x" fails at the '#'.
    for (const char letter : line) {
      if (std::isspace(static_cast<unsigned char>(letter))) continue;
      if (!IsMoveLetter(letter)) {
        error = prefix + "bad move letter '" + std::string(1, letter) + "' (use L, T, R, B)";
        return false;
      }
      solution.moves += letter;
    }
  }
  return true;
}

// Without a recorded optimum there is nothing to compare, so the length passes. For an optimum of
// 7, 10 moves pass (20 <= 21) and 11 do not (22 > 21).
bool IsLengthAcceptable(const SolutionFile& solution) {
  if (solution.optimalLength < 0 || solution.isLongerOnPurpose) return true;
  // Integer form of moves <= 1.5 x optimal.
  return 2 * static_cast<long long>(solution.moves.size()) <= 3LL * solution.optimalLength;
}

}  // namespace game::flow::solver
