// The command line of our programs: each flag says what value it takes and where it goes, and one parse
// reads them all, so every tool rejects the same things the same way (an unknown flag, a missing value,
// a number with anything after it) with a message that names the flag and the value.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole numbers and numbers written out in full: no sign for unsigned ones, no spaces, nothing after.
bool ParseWholeNumber(std::string_view text, int& value);
bool ParseWholeNumber(std::string_view text, std::uint64_t& value);
bool ParseNumber(std::string_view text, float& value);

class FlagParser {
 public:
  // Reads the value into its place; false when it is not one the flag takes.
  using ValueReader = std::function<bool(const std::string& value)>;

  // A flag on its own, which sets `on`.
  FlagParser& Switch(std::string name, bool& on);
  // A flag followed by any text that is not empty.
  FlagParser& Text(std::string name, std::string& value);
  // A flag followed by a whole number from `least` to `most`.
  FlagParser& WholeNumber(std::string name, int& value, int least,
                          int most = std::numeric_limits<int>::max());
  FlagParser& WholeNumber(std::string name, std::uint64_t& value);
  // A flag followed by a number above `above` and at most `most`.
  FlagParser& Number(std::string name, float& value, float above, float most);
  // A flag followed by a value of its own kind; `wants` says what it takes, for the error.
  FlagParser& Value(std::string name, std::string wants, ValueReader read);
  // Arguments that are no flags (nothing starting with '-') go here; without it they are errors.
  FlagParser& Positional(std::vector<std::string>& values);

  // Reads every argument; false with the first problem in `error`. A value that starts with "--" is
  // taken for a forgotten value, not for the value itself.
  bool Parse(const std::vector<std::string>& arguments, std::string& error) const;

 private:
  struct Flag {
    std::string name;
    // Empty for a switch.
    std::string wants;
    ValueReader read;
  };
  const Flag* Find(std::string_view name) const;

  std::vector<Flag> _flags;
  std::vector<std::string>* _positional = nullptr;
};

}  // namespace engine
