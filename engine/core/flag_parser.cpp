/*
 * Turns command-line arguments into values written straight to the caller's variables. Each
 * registration stores a name, a description of the accepted value and a reader that holds a
 * reference to its target, so the targets must still exist when Parse runs. Parse walks the
 * arguments once, finds each flag by its exact name and runs its reader. It stops at the first
 * problem, and values read before that stay written.
 */
#include "engine/core/flag_parser.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <utility>

namespace engine {

namespace {

// from_chars takes no leading spaces or '+', and stops at the first character that is not part of the
// number: the whole text must be used.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  // With "12px" the scan stops at 'p', so rest differs from end and value keeps what it had. A
  // number too large for T fails through the error code.
  const char* end = text.data() + text.size();
  T parsed{};
  const auto [rest, code] = std::from_chars(text.data(), end, parsed);
  if (code != std::errc() || rest != end || text.empty()) return false;
  value = parsed;
  return true;
}

std::string WantsWholeNumber(int least, int most) {
  // The largest int counts as no upper bound, so the message leaves it out.
  if (most == std::numeric_limits<int>::max()) return "a whole number of at least " + std::to_string(least);
  return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

std::string WantsNumber(float above, float most) {
  // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
  std::ostringstream text;
  text << "a number above " << above << " and at most " << most;
  return text.str();
}

}  // namespace

bool ParseWholeNumber(std::string_view text, int& value) {
  return ParseWhole(text, value);
}

bool ParseWholeNumber(std::string_view text, std::uint64_t& value) {
  return ParseWhole(text, value);
}

bool ParseNumber(std::string_view text, float& value) {
  const char* end = text.data() + text.size();
  float parsed = 0.0f;
  const auto [rest, code] = std::from_chars(text.data(), end, parsed);
  if (code != std::errc() || rest != end || text.empty()) return false;
  value = parsed;
  return true;
}

FlagParser& FlagParser::Switch(std::string name, bool& on) {
  // The empty description marks a switch: Parse takes no value after it and ignores the reader's
  // result.
  _flags.push_back({std::move(name), "", [&on](const std::string&) { return on = true; }});
  return *this;
}

FlagParser& FlagParser::Text(std::string name, std::string& value) {
  return Value(std::move(name), "a value that is not empty", [&value](const std::string& text) {
    if (text.empty()) return false;
    value = text;
    return true;
  });
}

FlagParser& FlagParser::WholeNumber(std::string name, int& value, int least, int most) {
  return Value(std::move(name), WantsWholeNumber(least, most),
               [&value, least, most](const std::string& text) {
                 int parsed = 0;
                 // The number is parsed into a local first, so one out of range leaves the target
                 // as it was.
                 if (!ParseWholeNumber(text, parsed) || parsed < least || parsed > most) return false;
                 value = parsed;
                 return true;
               });
}

FlagParser& FlagParser::WholeNumber(std::string name, std::uint64_t& value) {
  return Value(std::move(name), "a whole number of 0 or more",
               [&value](const std::string& text) { return ParseWholeNumber(text, value); });
}

FlagParser& FlagParser::Number(std::string name, float& value, float above, float most) {
  return Value(std::move(name), WantsNumber(above, most), [&value, above, most](const std::string& text) {
    float parsed = 0.0f;
    // Written so that NaN fails too.
    if (!ParseNumber(text, parsed) || !(parsed > above && parsed <= most)) return false;
    value = parsed;
    return true;
  });
}

// The flags that take a value all register through here. An empty wants would make Parse treat the
// flag as a switch and pass read the flag's own name.
FlagParser& FlagParser::Value(std::string name, std::string wants, ValueReader read) {
  _flags.push_back({std::move(name), std::move(wants), std::move(read)});
  return *this;
}

FlagParser& FlagParser::Positional(std::vector<std::string>& values) {
  _positional = &values;
  return *this;
}

const FlagParser::Flag* FlagParser::Find(std::string_view name) const {
  for (const Flag& flag : _flags) {
    // When two flags share a name, the one registered first wins.
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

bool FlagParser::Parse(const std::vector<std::string>& arguments, std::string& error) const {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const Flag* flag = Find(argument);
    if (!flag) {
      const bool looksLikeFlag = !argument.empty() && argument.front() == '-';
      if (_positional && !looksLikeFlag) {
        _positional->push_back(argument);
        continue;
      }
      error = looksLikeFlag ? "unknown flag '" + argument + "'" : "unexpected argument '" + argument + "'";
      return false;
    }
    if (flag->wants.empty()) {
      flag->read(argument);
      continue;
    }
    // A single dash is let through, so "-5" reaches the reader as a value, while "--fast" in its
    // place reports a missing one.
    if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) {
      error = flag->name + " needs a value";
      return false;
    }
    const std::string& value = arguments[++i];
    if (!flag->read(value)) {
      error = flag->name + " wants " + flag->wants + ", not '" + value + "'";
      return false;
    }
  }
  return true;
}

}  // namespace engine
