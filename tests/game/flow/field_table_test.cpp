// Values as level files write them, read for each field type: what is accepted, what it becomes, and
// the message for what is not.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/field_table.h"

namespace {

using game::flow::FieldSpec;
using game::flow::FieldTable;
using game::flow::FieldType;
using game::flow::FieldValue;

// Feeds single values through ParseFieldValue in two ways. The parameterised cases check whether a
// text is accepted and, if not, the exact message; the plain test below them checks what an
// accepted text is stored as. Both get their FieldSpec from MakeSpec, which gives each one the
// name "field" and the words Off and On of "Mode", and these are the names the expected messages
// quote.
struct ValueCase {
  FieldType type;
  const char* text;
  bool accepted;
  const char* error;  // checked when not accepted
};

// Keeps the test names short and readable: "Int:+12".
void PrintTo(const ValueCase& c, std::ostream* out) {
  // Indexed by the enumerator's number, so the names must stand in the order of FieldType; a new
  // enumerator needs its name at the same place.
  static const char* const TYPES[] = {"Int",        "Float",  "Bool",    "Enum",        "EnumList", "Color",
                                      "Directions", "String", "TileRef", "TileRefList", "ToolRef"};
  *out << TYPES[static_cast<int>(c.type)] << ":" << c.text;
}

// Every type goes through DeclareEnum, even those without words, so one helper serves all cases.
// For String this is what limits the value to Off and On.
FieldSpec MakeSpec(FieldType type) {
  FieldTable table;
  // Held by value, since the table that made the spec ends with this function.
  FieldSpec spec = table.DeclareEnum("field", type, "Mode", {"Off", "On"});
  // The limit is inclusive: -5 passes and -6 is refused.
  if (type == FieldType::Int) spec.minimum = -5;
  return spec;
}

class FieldValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FieldValueTest, AcceptsOnlyWellFormedValues) {
  const ValueCase& c = GetParam();
  FieldValue value;
  std::string error;
  // For an accepted text just the result is checked here, not the stored value.
  EXPECT_EQ(game::flow::ParseFieldValue(MakeSpec(c.type), c.text, value, error), c.accepted) << c.text;
  if (!c.accepted) {
    EXPECT_EQ(error, c.error);
  }
}

// Many cases sit just past a limit. 2147483648 is one more than a 32-bit int holds and is refused
// rather than wrapped. One sign is allowed, two are not. Words and side letters are
// case-sensitive, so True, on and lt fail. An empty item between commas is an error, not skipped.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldValueTest,
    ::testing::Values(
        ValueCase{FieldType::Int, "+12", true, ""}, ValueCase{FieldType::Int, "-5", true, ""},
        ValueCase{FieldType::Int, "-6", false, "field must be at least -5, not -6"},
        ValueCase{FieldType::Int, "2147483648", false, "bad whole number '2147483648' for field"},
        ValueCase{FieldType::Int, "1.0", false, "bad whole number '1.0' for field"},
        ValueCase{FieldType::Int, "+-1", false, "bad whole number '+-1' for field"},
        ValueCase{FieldType::Float, "1e-3", true, ""}, ValueCase{FieldType::Float, ".5", true, ""},
        ValueCase{FieldType::Float, "nan", false, "bad number 'nan' for field"},
        ValueCase{FieldType::Float, "inf", false, "bad number 'inf' for field"},
        ValueCase{FieldType::Float, "0.5s", false, "bad number '0.5s' for field"},
        ValueCase{FieldType::Bool, "True", false, "field must be true or false, not 'True'"},
        ValueCase{FieldType::Enum, "on", false, "unknown Mode 'on' for field (expected Off or On)"},
        ValueCase{FieldType::EnumList, "On,,Off", false, "unknown Mode '' for field (expected Off or On)"},
        ValueCase{FieldType::Color, "#12345", false,
                  "bad colour '#12345' for field (expected #rrggbb or #rrggbbaa)"},
        ValueCase{FieldType::Color, "#12345g", false,
                  "bad colour '#12345g' for field (expected #rrggbb or #rrggbbaa)"},
        ValueCase{FieldType::Directions, "LTRB", true, ""},
        ValueCase{FieldType::Directions, "none", true, ""},
        ValueCase{FieldType::Directions, "LL", false,
                  "bad sides 'LL' for field (expected letters from L T R B, each at most once, or none)"},
        ValueCase{FieldType::Directions, "lt", false,
                  "bad sides 'lt' for field (expected letters from L T R B, each at most once, or none)"},
        ValueCase{FieldType::TileRefList, "A,B-2,c_3", true, ""},
        ValueCase{FieldType::TileRefList, "A,,B", false,
                  "bad label '' for field (labels are letters, digits, '_' and '-'; lists are separated by "
                  "commas)"},
        ValueCase{FieldType::ToolRef, "", false, "field has no value"},
        // A word field that names its words (a constructor's tool template) takes no other.
        ValueCase{FieldType::String, "On", true, ""},
        ValueCase{FieldType::String, "Green", false, "unknown Mode 'Green' for field (expected Off or On)"}));

TEST(FieldValueReadTest, ValuesBecomeWhatTheFileSays) {
  FieldValue value;
  std::string error;
  // One value serves all four calls, and each check reads the member that the type just parsed
  // fills.
  ASSERT_TRUE(game::flow::ParseFieldValue(MakeSpec(FieldType::Color), "#ff0080", value, error));
  // Each pair of hex digits is divided by 255: ff gives 1, 00 gives 0 and 80 gives 128/255.
  // Without a fourth pair alpha is 1.
  EXPECT_EQ(value.color, glm::vec4(1.0f, 0.0f, 128.0f / 255.0f, 1.0f));
  ASSERT_TRUE(game::flow::ParseFieldValue(MakeSpec(FieldType::EnumList), "On,Off,On", value, error));
  // Off is 0 and On is 1, their places in MakeSpec's list. Order and repeats are kept.
  EXPECT_EQ(value.integers, (std::vector<int32_t>{1, 0, 1}));
  ASSERT_TRUE(game::flow::ParseFieldValue(MakeSpec(FieldType::Directions), "BT", value, error));
  // The letters may come in any order: BT sets top and bottom, the second and fourth members.
  EXPECT_EQ(value.directions, (game::flow::DirectionSet{false, true, false, true}));
  ASSERT_TRUE(game::flow::ParseFieldValue(MakeSpec(FieldType::TileRefList), "A,B", value, error));
  EXPECT_EQ(value.words, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
