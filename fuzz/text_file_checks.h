// What every fuzzer of a text file holds its loader's errors to: each names the fuzzed file, one of its
// lines and a message. A broken promise aborts, so libFuzzer keeps the input as a reproducer.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, const std::string& problem) {
  std::fprintf(stderr, "%s check failed: %s\n", what, problem.c_str());
  std::abort();
}

// Lines as the parsers count them: a last line without a newline counts, an empty end does not.
inline int CountLines(std::string_view text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}

// Every error names `file` and a line from `firstLine` to `lastLine`, with a message.
template <class Error>
void CheckErrors(const char* what, const std::vector<Error>& errors, const std::string& file, int firstLine,
                 int lastLine, const char* stage) {
  for (const Error& error : errors) {
    const std::string shown = error.ToString();
    if (error.file != file) Fail(what, std::string(stage) + ": an error names another file: " + shown);
    if (error.line < firstLine || error.line > lastLine)
      Fail(what, std::string(stage) + ": an error names no line of the " + std::to_string(lastLine) +
                     "-line file: " + shown);
    if (error.message.empty()) Fail(what, std::string(stage) + ": an error without a message: " + shown);
  }
}

}  // namespace fuzz
