// Records read over their defaults, wrong types kept out, floats that keep infinity, and parse
// errors that say where the text went wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/json/json.h"

namespace engine::json {
namespace {

// Small records with known defaults are read from JSON text, and the tests compare the fields, the
// collected errors and the text written back. Parse turns text into a value or one message with a
// place; ReadJson then copies fields out of that value, and Dump(ToJson()) goes the other way. The
// two kinds of failure stay apart: bad text yields no value at all, while a bad field costs just
// that field and adds a line to Errors. Records nest, so error paths grow from the outer field
// inwards.
constexpr float INF = std::numeric_limits<float>::infinity();

// Stored as its number, so 2 in the text is Never, and true is refused like any other value that
// is not a whole number.
enum class Speed { Often = 0, Rarely = 1, Never = 2 };

struct Entry {
  // An absent or unreadable time stays infinite, which is also the time a skipped level stores.
  float time = INF;
  bool skipped = false;

  // Each field is read independently: a bad time is reported and left alone, and skipped is still
  // read after it.
  void ReadJson(const Json& object, Errors* errors) {
    ReadField(object, "time", time, errors);
    ReadField(object, "skipped", skipped, errors);
  }
  Json ToJson() const {
    Json object = Json::object();
    WriteField(object, "time", time);
    WriteField(object, "skipped", skipped);
    return object;
  }
};

// Neither default is zero, so a partly filled object shows whether the missing half was kept:
// {"hair":4} must leave skin at 1.
struct Counts {
  int skin = 1;
  int hair = 1;

  void ReadJson(const Json& object, Errors* errors) {
    ReadField(object, "skin", skin, errors);
    ReadField(object, "hair", hair, errors);
  }
  Json ToJson() const {
    Json object = Json::object();
    WriteField(object, "skin", skin);
    WriteField(object, "hair", hair);
    return object;
  }
};

// Field order on purpose not alphabetical: the file keeps declaration order.
struct Record {
  bool flag = true;
  int count = 2;
  Speed speed = Speed::Often;
  float ratio = 0.5f;
  double precise = 0.25;
  std::string name = "zimbor";
  std::vector<int> numbers;
  Counts counts;
  std::vector<Entry> entries;

  // Reads over whatever the record holds now, so the caller decides the defaults. The order here
  // sets the order of the errors, not which keys are accepted.
  void ReadJson(const Json& object, Errors* errors) {
    ReadField(object, "flag", flag, errors);
    ReadField(object, "count", count, errors);
    ReadField(object, "speed", speed, errors);
    ReadField(object, "ratio", ratio, errors);
    ReadField(object, "precise", precise, errors);
    ReadField(object, "name", name, errors);
    ReadField(object, "numbers", numbers, errors);
    ReadField(object, "counts", counts, errors);
    ReadField(object, "entries", entries, errors);
  }
  // The order of these calls is the order of the keys in the file; moving one changes the text
  // that is written.
  Json ToJson() const {
    Json object = Json::object();
    WriteField(object, "flag", flag);
    WriteField(object, "count", count);
    WriteField(object, "speed", speed);
    WriteField(object, "ratio", ratio);
    WriteField(object, "precise", precise);
    WriteField(object, "name", name);
    WriteField(object, "numbers", numbers);
    WriteField(object, "counts", counts);
    WriteField(object, "entries", entries);
    return object;
  }
};

// Text that does not parse fails the test here and gives back an untouched record. Errors may be
// null: bad fields then keep their defaults without a report.
Record ReadRecord(std::string_view text, Errors* errors = nullptr) {
  std::string error;
  std::optional<Json> json = Parse(text, error);
  EXPECT_TRUE(json.has_value()) << error;
  Record record;
  if (json) record.ReadJson(*json, errors);
  return record;
}

TEST(JsonTest, PresentKeysReplaceAbsentKeysKeepUnknownKeysAreIgnored) {
  Errors errors;
  Record record = ReadRecord(
      R"({"count":7,"speed":2,"name":"Zbyszek","counts":{"hair":4},"unknown":[1,2],"numbers":[3,1]})",
      &errors);
  // The unknown key leaves no error behind, so a file with extra keys can still be read.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(record.count, 7);
  EXPECT_EQ(record.speed, Speed::Never);
  EXPECT_EQ(record.name, "Zbyszek");
  EXPECT_EQ(record.numbers, (std::vector<int>{3, 1}));
  EXPECT_EQ(record.counts.hair, 4);
  EXPECT_EQ(record.counts.skin, 1) << "a nested record is read over its current values";
  EXPECT_TRUE(record.flag);
  EXPECT_EQ(record.ratio, 0.5f);
  EXPECT_EQ(record.precise, 0.25);
  EXPECT_TRUE(record.entries.empty());
}

// Each wrong value leaves its field at the default and is reported with its path and the value.
TEST(JsonTest, WrongTypesKeepTheFieldAndAreReported) {
  // An empty error marks text that must be accepted.
  struct Case {
    const char* text;
    const char* error;
  };
  // Messages quote the value found, cut when long: the last case keeps 37 characters and adds
  // three dots, 40 in all. A nested field is named by its path, as in counts.skin.
  const Case cases[] = {
      {R"({"flag":1})", "flag: expected true or false, found 1"},
      {R"({"flag":"true"})", "flag: expected true or false, found \"true\""},
      {R"({"count":"3"})", "count: expected a whole number, found \"3\""},
      {R"({"count":3.5})", "count: expected a whole number in range, found 3.5"},
      {R"({"count":4294967296})", "count: expected a whole number in range, found 4294967296"},
      {R"({"count":null})", "count: expected a whole number, found null"},
      {R"({"speed":true})", "speed: expected a whole number, found true"},
      {R"({"ratio":"fast"})", "ratio: expected a number, found \"fast\""},
      {R"({"ratio":1e300})", "ratio: expected a number in range, found 1e+300"},
      {R"({"name":5})", "name: expected a string, found 5"},
      {R"({"numbers":{"a":1}})", "numbers: expected a list, found {\"a\":1}"},
      {R"({"counts":[1,2]})", "counts: expected an object, found [1,2]"},
      {R"({"counts":{"skin":"x"}})", "counts.skin: expected a whole number, found \"x\""},
      {R"({"name":"a very long name that goes on and on and on"})", ""},  // fits: no error
      {R"({"flag":"a very long string value that is cut short in the error"})",
       "flag: expected true or false, found \"a very long string value that is cut..."},
  };
  const Record defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Errors errors;
    Record record = ReadRecord(c.text, &errors);
    // Skips the comparison with the defaults below, since an accepted value does change the
    // record.
    if (*c.error == '\0') {
      EXPECT_TRUE(errors.empty());
      continue;
    }
    // Stops this test on a wrong count, as errors[0] would not exist if nothing had been reported.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.error);
    // Comparing the whole text shows that the bad field kept its default and that no other field
    // was touched.
    EXPECT_EQ(Dump(record.ToJson()), Dump(defaults.ToJson()));
  }
}

TEST(JsonTest, WholeNumbersFromFloatsAndLimits) {
  EXPECT_EQ(ReadRecord(R"({"count":2.0})").count, 2);
  EXPECT_EQ(ReadRecord(R"({"count":-2147483648})").count, -2147483648);
  EXPECT_EQ(ReadRecord(R"({"count":2147483648})").count, 2);
  EXPECT_EQ(ReadRecord(R"({"ratio":3})").ratio, 3.0f) << "an integer is a fine float";
}

// A bad element keeps its default, so the entries after it stay at their positions (for the
// saved game, position k is level k+1).
TEST(JsonTest, ABadListElementKeepsItsPlace) {
  Errors errors;
  Record record = ReadRecord(
      R"({"numbers":[1,"two",3],"entries":[{"time":4.5},7,{"skipped":true,"time":"x"}]})", &errors);
  // "two" becomes 0, the value of a fresh int, and 3 keeps index 2. Dropping the bad element would
  // move 3 to index 1.
  EXPECT_EQ(record.numbers, (std::vector<int>{1, 0, 3}));
  ASSERT_EQ(record.entries.size(), 3u);
  EXPECT_EQ(record.entries[0].time, 4.5f);
  EXPECT_FALSE(record.entries[0].skipped);
  EXPECT_EQ(record.entries[1].time, INF);
  // The third entry is read in part: skipped arrives although its time was refused.
  EXPECT_TRUE(record.entries[2].skipped);
  EXPECT_EQ(record.entries[2].time, INF);
  // Indices count from 0 and join the path, so an error inside a list element names list, position
  // and field.
  EXPECT_EQ(errors, (Errors{"numbers[1]: expected a whole number, found \"two\"",
                            "entries[1]: expected an object, found 7",
                            "entries[2].time: expected a number, found \"x\""}));
}

TEST(JsonTest, WritesCompactlyInDeclarationOrder) {
  Record record;
  record.entries = {Entry{42.5f, false}, Entry{}};
  record.numbers = {1};
  // JSON has no literal for infinity, so the default entry's time is written as the string
  // "Infinity", while 42.5 stays a plain number.
  EXPECT_EQ(Dump(record.ToJson()),
            R"({"flag":true,"count":2,"speed":0,"ratio":0.5,"precise":0.25,"name":"zimbor","numbers":[1],)"
            R"("counts":{"skin":1,"hair":1},"entries":[{"time":42.5,"skipped":false},)"
            R"({"time":"Infinity","skipped":false}]})");
}

// A skipped level stores an infinite time; it and every other float must come back unchanged.
TEST(JsonTest, FloatsRoundTripIncludingInfinity) {
  std::string error;
  // Hard cases for a decimal text: 0.1 and 1/3 have no exact binary form, 1e-40 is below the
  // smallest normal float, and the largest float must not overflow on the way back.
  const float values[] = {INF,  -INF, 0.1f, 1.0f / 3.0f, -0.0f, 1e-40f, std::numeric_limits<float>::max(),
                          42.5f};
  Record record;
  for (float value : values) record.entries.push_back(Entry{value, true});
  Record back = ReadRecord(Dump(record.ToJson()));
  // Ends the test if entries were lost, since the loop indexes both lists by the same i.
  ASSERT_EQ(back.entries.size(), std::size(values));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(back.entries[i].time, values[i]) << i;
    // Minus zero compares equal to zero, so only the sign bit shows whether its sign survived.
    EXPECT_EQ(std::signbit(back.entries[i].time), std::signbit(values[i])) << i;
  }

  // Read over a finite value, so a lost infinity cannot hide behind a default.
  float target = 1.0f;
  EXPECT_TRUE(ReadFloat(*Parse(Dump(WriteValue(INF)), error), target)) << error;
  EXPECT_EQ(target, INF);

  EXPECT_EQ(Dump(WriteFloat(std::nan(""))), "\"NaN\"");
  double nan = 0;
  EXPECT_TRUE(ReadFloat(Json("NaN"), nan));
  // NaN is unequal to itself, so a comparison with EXPECT_EQ would fail even on a correct result.
  EXPECT_TRUE(std::isnan(nan));
  double kept = 1.5;
  EXPECT_FALSE(ReadFloat(Json("infinity"), kept)) << "only the exact spellings WriteFloat uses";
  EXPECT_FALSE(ReadFloat(Json(nullptr), kept));
  // Both refused reads, the misspelt word and the null, must leave the target as it was.
  EXPECT_EQ(kept, 1.5);
}

TEST(JsonTest, ReadFieldOnSomethingThatIsNoObject) {
  int field = 3;
  Errors errors;
  // A list and a bare number have no fields, so the key counts as absent: the call returns false
  // and reports nothing, as the empty error list at the end confirms.
  EXPECT_FALSE(ReadField(Json::array({1, 2}), "field", field, &errors));
  EXPECT_FALSE(ReadField(nlohmann::json(5), "field", field, &errors)) << "plain nlohmann::json works too";
  EXPECT_TRUE(ReadField(nlohmann::json::parse(R"({"field":9})"), "field", field, &errors));
  EXPECT_EQ(field, 9);
  EXPECT_TRUE(errors.empty());
}

TEST(JsonTest, ParseErrorsSayWhere) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Columns count from 1 and point at the character that broke the text, or one past the end. In "
  // \"a\": tru }" the word ends in column 10, so the space in column 11 is reported; "[1, 2" has
  // five characters and fails at column 6.
  const Case cases[] = {
      {"", "line 1, column 1"},
      {"{", "line 1, column 2"},
      {"{\n  \"a\": tru }", "line 2, column 11"},
      {"[1, 2", "line 1, column 6"},
      {"{} extra", "line 1, column 4"},
      {"[1e999]", "number overflow"},
      {"\"\xFF\"", "invalid string"},
      {std::string(MAX_DEPTH + 1, '[') + std::string(MAX_DEPTH + 1, ']'), "nested deeper than 128 levels"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Parse(c.text, error), std::nullopt) << c.text;
    // A fragment is enough, so the rest of the message may vary. The next check keeps the JSON
    // library's own prefix out of it.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  }

  // Starts with old text to show that a successful parse clears it.
  std::string error = "stale";
  // Exactly MAX_DEPTH levels are accepted, and the case above with one more is refused, which
  // fixes the limit on both sides.
  std::optional<Json> deepest = Parse(std::string(MAX_DEPTH, '[') + std::string(MAX_DEPTH, ']'), error);
  EXPECT_TRUE(deepest.has_value());
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(Parse("\xEF\xBB\xBF{\"a\":1}", error).has_value()) << "a byte-order mark is allowed";
}

TEST(JsonTest, DumpNeverFailsOnBadText) {
  Json value = Json::object();
  // The byte 0xFF can never occur in valid UTF-8. It is written as the three bytes of the
  // replacement character U+FFFD, where the library's default is to throw, so one bad name cannot
  // stop a whole record from being written.
  WriteField(value, "name", std::string("bad \xFF byte"));
  EXPECT_EQ(Dump(value), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
}  // namespace engine::json
