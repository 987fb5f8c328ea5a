// The one command-line parser of the tools: values with anything after them, missing values, unknown
// flags and stray arguments are errors that name the flag and the value; good values land in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/flag_parser.h"

namespace engine {
namespace {

// Command-line words are parsed into the fields of a plain struct, and each test checks either the
// values that arrive or the exact error text. One helper binds the flags to the fields, then Parse
// reads a list of words and writes through those bindings. The defaults are mostly not zero, so a
// field that was wrongly reset shows up.
struct Command {
  std::string level;
  float frameSeconds = 0.5f;
  int depth = 7;
  std::uint64_t seed = 1;
  bool quick = false;
};

// The parser writes into command's fields, so command must outlive it, even though the parser
// itself is returned by value. The lower bound of --frame-time is excluded and its upper one
// included; --depth accepts both 1 and 40.
FlagParser ParserFor(Command& command) {
  FlagParser parser;
  parser.Text("--level", command.level)
      .Number("--frame-time", command.frameSeconds, 0.0f, 0.1f)
      .WholeNumber("--depth", command.depth, 1, 40)
      .WholeNumber("--seed", command.seed)
      .Switch("--quick", command.quick);
  return parser;
}

TEST(FlagParserTest, ReadsEveryKindOfFlagInAnyOrder) {
  Command command;
  std::string error;
  // The seed is 2^64 - 1, which a signed 64-bit integer cannot hold. The depth sits on its upper
  // bound, and the frame time uses an exponent.
  ASSERT_TRUE(ParserFor(command).Parse({"--quick", "--seed", "18446744073709551615", "--frame-time", "1e-2",
                                        "--level", "P001", "--depth", "40"},
                                       error))
      << error;
  EXPECT_EQ(command.level, "P001");
  EXPECT_FLOAT_EQ(command.frameSeconds, 0.01f);
  EXPECT_EQ(command.depth, 40);
  EXPECT_EQ(command.seed, UINT64_MAX);
  EXPECT_TRUE(command.quick);
}

TEST(FlagParserTest, FlagsNotGivenKeepTheirDefaults) {
  Command command;
  std::string error;
  ASSERT_TRUE(ParserFor(command).Parse({}, error));
  EXPECT_EQ(command.level, "");
  // Bounds apply to given values, not to defaults: 0.5 lies above the limit of 0.1 and still
  // passes.
  EXPECT_FLOAT_EQ(command.frameSeconds, 0.5f);
  EXPECT_EQ(command.depth, 7);
  EXPECT_FALSE(command.quick);
}

TEST(FlagParserTest, RejectsWhatItCannotTakeNamingFlagAndValue) {
  // The whole message is compared, so wording and bounds are part of the contract. A number too
  // large for an int gets the same range message as 41, and "nan" is refused although it parses as
  // a float in many readers.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--frame-time", "0.02x"}, "--frame-time wants a number above 0 and at most 0.1, not '0.02x'"},
      {{"--frame-time", " 0.02"}, "--frame-time wants a number above 0 and at most 0.1, not ' 0.02'"},
      {{"--frame-time", "0"}, "--frame-time wants a number above 0 and at most 0.1, not '0'"},
      {{"--frame-time", "0.2"}, "--frame-time wants a number above 0 and at most 0.1, not '0.2'"},
      {{"--frame-time", "nan"}, "--frame-time wants a number above 0 and at most 0.1, not 'nan'"},
      {{"--depth", "5.0"}, "--depth wants a whole number from 1 to 40, not '5.0'"},
      {{"--depth", "41"}, "--depth wants a whole number from 1 to 40, not '41'"},
      {{"--depth", "99999999999"}, "--depth wants a whole number from 1 to 40, not '99999999999'"},
      {{"--seed", "-1"}, "--seed wants a whole number of 0 or more, not '-1'"},
      {{"--seed", "+3"}, "--seed wants a whole number of 0 or more, not '+3'"},
      {{"--level", ""}, "--level wants a value that is not empty, not ''"},
      {{"--level"}, "--level needs a value"},
      // A forgotten value is not taken from the next flag.
      {{"--level", "--quick"}, "--level needs a value"},
      {{"--levle", "001"}, "unknown flag '--levle'"},
      {{"-q"}, "unknown flag '-q'"},
      {{"001"}, "unexpected argument '001'"},
  };
  for (const auto& test : cases) {
    // A fresh command for each case, so no value carries over from the one before.
    Command command;
    std::string error;
    EXPECT_FALSE(ParserFor(command).Parse(test.arguments, error)) << test.arguments.front();
    EXPECT_EQ(error, test.error);
  }
}

TEST(FlagParserTest, PositionalArgumentsGatherBetweenFlagsButFlagsStayFlags) {
  Command command;
  std::vector<std::string> files;
  FlagParser parser = ParserFor(command);
  // Without this call a bare word is an error. With it, words that no flag claims are gathered in
  // order: "3" goes to --depth and not to the files.
  parser.Positional(files);
  std::string error;
  ASSERT_TRUE(parser.Parse({"a.level", "--quick", "b", "--depth", "3", "c"}, error)) << error;
  EXPECT_EQ(files, (std::vector<std::string>{"a.level", "b", "c"}));
  EXPECT_EQ(command.depth, 3);
  // Gathering does not soften the check for flags: a word with dashes that matches none is still
  // refused.
  EXPECT_FALSE(parser.Parse({"a.level", "--verbose"}, error));
  EXPECT_EQ(error, "unknown flag '--verbose'");
}

TEST(FlagParserTest, ANegativeNumberIsAValueNotAFlag) {
  int turns = 0;
  std::string error;
  // A leading dash alone does not make a word a flag: "-3" is taken as the value here, whereas
  // "--quick" after --level counts as a missing value.
  ASSERT_TRUE(FlagParser().WholeNumber("--rotate", turns, -64, 64).Parse({"--rotate", "-3"}, error)) << error;
  EXPECT_EQ(turns, -3);
}

}  // namespace
}  // namespace engine
