// Checks the web build's std::from_chars for floats (cmake/emscripten/include/charconv) against the
// standard's rules, run under Node.js by scripts/test-web; the level files' numbers are read with it.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct Case {
  const char* text;
  std::errc error;
  double value;
  // Characters read (for an error: where the result points).
  int used;
};

constexpr Case CASES[] = {
    {"1.5", std::errc(), 1.5, 3},
    {"-0.25e1x", std::errc(), -2.5, 7},  // stops at the first character that is not part of the number
    {"12", std::errc(), 12.0, 2},
    {"3.", std::errc(), 3.0, 2},
    {".5", std::errc(), 0.5, 2},
    {"1e", std::errc(), 1.0, 1},    // an exponent without digits is not read
    {"0x10", std::errc(), 0.0, 1},  // no hexadecimal prefix in the general format
    {"inf", std::errc(), INFINITY, 3},
    {"-nan", std::errc(), NAN, 4},
    {"+1", std::errc::invalid_argument, 0.0, 0},  // no leading plus
    {" 1", std::errc::invalid_argument, 0.0, 0},  // no leading space
    {"", std::errc::invalid_argument, 0.0, 0},
    {"-", std::errc::invalid_argument, 0.0, 0},
    {"abc", std::errc::invalid_argument, 0.0, 0},
    {"1e999", std::errc::result_out_of_range, 0.0, 5},
};

bool Matches(float value, double expected) {
  if (std::isnan(expected)) return std::isnan(value);
  return value == static_cast<float>(expected);
}

}  // namespace

int main() {
  int passed = 0;
  int failed = 0;
  for (const Case& check : CASES) {
    float value = -7.0f;
    const char* end = check.text + std::strlen(check.text);
    const auto [stop, error] = std::from_chars(check.text, end, value);
    const int used = static_cast<int>(stop - check.text);
    // A failed read leaves the value alone.
    const bool good = error == check.error && used == check.used &&
                      (error == std::errc() ? Matches(value, check.value) : value == -7.0f);
    if (good) {
      ++passed;
    } else {
      ++failed;
      std::printf("from_chars(\"%s\"): error %d, read %d, value %g\n", check.text, static_cast<int>(error),
                  used, static_cast<double>(value));
    }
  }
  std::printf("from_chars: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
