/*
 * Turns the text of a level's fields into typed values and keeps the table of fields a kind
 * accepts. Declare and DeclareEnum fill the table, Find looks a field up by name, and
 * ParseFieldValue reads text according to the FieldSpec found. The small parsers only answer yes
 * or no; ParseFieldValue and the helpers that know the spec word the error, naming the field and
 * mostly the offending text.
 */
#include "game/flow/field_table.h"

#include <charconv>
#include <cmath>

namespace game::flow {
namespace {

// Empty pieces are kept, so "a,,b" gives three parts and "a," gives two; the callers then reject
// the empty one as an unknown member or a bad label. The parts are views into `text` and must not
// outlive it.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return parts;
    text = text.substr(comma + 1);
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(std::string_view text, glm::vec4& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text.front() != '#') return false;
  glm::vec4 color{1.0f};
  // Seven characters give channels 0 to 2 and leave alpha at 1; nine also fill channel 3.
  // "#ff8000" becomes (1, 128/255, 0, 1), about 0.502 for green.
  for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
    const int high = HexDigit(text[1 + channel * 2]);
    const int low = HexDigit(text[2 + channel * 2]);
    if (high < 0 || low < 0) return false;
    color[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = color;
  return true;
}

// Letters may come in any order but only in upper case. "none" is tested first because its letters
// would fail the switch. `out` is written only on success.
bool ParseDirections(std::string_view text, DirectionSet& out) {
  DirectionSet sides;
  if (text == "none") {
    out = sides;
    return true;
  }
  for (char letter : text) {
    bool* side = nullptr;
    switch (letter) {
      case 'L':
        side = &sides.left;
        break;
      case 'T':
        side = &sides.top;
        break;
      case 'R':
        side = &sides.right;
        break;
      case 'B':
        side = &sides.bottom;
        break;
      default:
        return false;
    }
    if (*side) return false;  // a side written twice is a typo
    *side = true;
  }
  out = sides;
  return true;
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// std::to_string writes six decimals, and the trailing zeros go: 2.5 turns from "2.500000" into
// "2.5". For 10 the trimming stops at the point, leaving "10.", so the zero of the whole part
// survives and only the point is removed.
std::string FormatNumber(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Both limits are inclusive, and a limit that is not set is not checked.
bool CheckRange(const FieldSpec& spec, double number, std::string& error) {
  if (spec.minimum && number < *spec.minimum) {
    error = spec.name + " must be at least " + FormatNumber(*spec.minimum) + ", not " + FormatNumber(number);
    return false;
  }
  if (spec.maximum && number > *spec.maximum) {
    error = spec.name + " must be at most " + FormatNumber(*spec.maximum) + ", not " + FormatNumber(number);
    return false;
  }
  return true;
}

// Names must match exactly, including case. On failure `value` is left alone and the error lists
// the accepted names.
bool FindEnumMember(const FieldSpec& spec, std::string_view name, int32_t& value, std::string& error) {
  for (const auto& [memberName, member] : spec.enumMembers) {
    if (memberName == name) {
      value = member;
      return true;
    }
  }
  error = "unknown " + spec.enumTypeName + " " + Quoted(name) + " for " + spec.name + " (expected " +
          DescribeEnumMembers(spec) + ")";
  return false;
}

// "+3" is 3; "+-3", "++3" and "+" are no numbers.
bool StripPlus(std::string_view& text) {
  if (text.empty()) return false;
  if (text.front() != '+') return true;
  // std::from_chars accepts a leading minus but no plus, so the plus is taken off here. Without
  // the check on the next character "+-3" would then be read as -3.
  text.remove_prefix(1);
  return !text.empty() && text.front() != '+' && text.front() != '-';
}

}  // namespace

bool ParseInt32(std::string_view text, int32_t& out) {
  if (!StripPlus(text)) return false;
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  // Stopping before the end refuses trailing text such as "12abc" or "3.5"; the error code catches
  // a number too large for 32 bits, such as 2147483648.
  if (failure != std::errc() || stop != end) return false;
  out = value;
  return true;
}

bool ParseFloat32(std::string_view text, float& out) {
  if (!StripPlus(text)) return false;
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars also understands "inf" and "nan", which must not get into a level, hence the finite
  // check. Exponents are fine: "1e3" is 1000.
  if (failure != std::errc() || stop != end || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool IsValidLabel(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string DescribeEnumMembers(const FieldSpec& spec) {
  std::string text;
  for (std::size_t i = 0; i < spec.enumMembers.size(); ++i) {
    // The last name is joined by "or" and the others by commas: "A, B or C", or "A or B" for two.
    if (i > 0) text += (i + 1 == spec.enumMembers.size()) ? " or " : ", ";
    text += spec.enumMembers[i].first;
  }
  return text;
}

// Clears `value` first, so nothing from an earlier field remains. When false is returned `error`
// is set, and `value` may hold the items of a list read before the bad one, so it should not be
// used.
bool ParseFieldValue(const FieldSpec& spec, std::string_view text, FieldValue& value, std::string& error) {
  value = FieldValue{};
  value.type = spec.type;
  if (text.empty()) {
    error = spec.name + " has no value";
    return false;
  }
  switch (spec.type) {
    case FieldType::Int:
      if (!ParseInt32(text, value.integer)) {
        error = "bad whole number " + Quoted(text) + " for " + spec.name;
        return false;
      }
      return CheckRange(spec, value.integer, error);
    case FieldType::Float:
      if (!ParseFloat32(text, value.real)) {
        error = "bad number " + Quoted(text) + " for " + spec.name;
        return false;
      }
      return CheckRange(spec, value.real, error);
    case FieldType::Bool:
      if (text != "true" && text != "false") {
        error = spec.name + " must be true or false, not " + Quoted(text);
        return false;
      }
      // A flag shares the `integer` member with whole numbers and enum members.
      value.integer = text == "true" ? 1 : 0;
      return true;
    case FieldType::Enum:
      return FindEnumMember(spec, text, value.integer, error);
    case FieldType::EnumList:
      for (std::string_view item : SplitCommas(text)) {
        int32_t member = 0;
        if (!FindEnumMember(spec, item, member, error)) return false;
        value.integers.push_back(member);
      }
      return true;
    case FieldType::Color:
      if (!ParseColor(text, value.color)) {
        error = "bad colour " + Quoted(text) + " for " + spec.name + " (expected #rrggbb or #rrggbbaa)";
        return false;
      }
      return true;
    case FieldType::Directions:
      if (!ParseDirections(text, value.directions)) {
        error = "bad sides " + Quoted(text) + " for " + spec.name +
                " (expected letters from L T R B, each at most once, or none)";
        return false;
      }
      return true;
    case FieldType::String: {
      // A word field that lists its words (a tool template's name) takes no other.
      int32_t unused = 0;
      // The list serves only as a check here: the member's number is dropped and the word itself
      // is stored.
      if (!spec.enumMembers.empty() && !FindEnumMember(spec, text, unused, error)) return false;
      value.words.emplace_back(text);
      return true;
    }
    case FieldType::TileRef:
    case FieldType::ToolRef:
    case FieldType::TileRefList: {
      // Only a list is split. A single reference written "a,b" stays whole and fails as a label
      // because of its comma.
      const std::vector<std::string_view> labels =
          spec.type == FieldType::TileRefList ? SplitCommas(text) : std::vector<std::string_view>{text};
      for (std::string_view label : labels) {
        if (!IsValidLabel(label)) {
          error = "bad label " + Quoted(label) + " for " + spec.name +
                  " (labels are letters, digits, '_' and '-'; lists are separated by commas)";
          return false;
        }
        value.words.emplace_back(label);
      }
      return true;
    }
  }
  // The switch has no default, so a type without a case of its own ends up here as an error.
  error = "field " + spec.name + " has a type this game does not know";
  return false;
}

const FieldSpec* FieldTable::Find(std::string_view name) const {
  for (const FieldSpec& spec : _fields) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

FieldSpec& FieldTable::Declare(std::string name, FieldType type) {
  for (FieldSpec& spec : _fields) {
    if (spec.name == name) {
      // Registering a field again replaces it, so a kind can take over a declared field.
      spec = FieldSpec{};
      // The spec was reset just before, so old limits and enum members are gone while the field
      // keeps its place in the table. DeclareEnum relies on this, as it appends its members to the
      // list.
      spec.name = std::move(name);
      spec.type = type;
      return spec;
    }
  }
  FieldSpec& spec = _fields.emplace_back();
  spec.name = std::move(name);
  spec.type = type;
  return spec;
}

FieldSpec& FieldTable::DeclareEnum(std::string name, FieldType type, std::string typeName,
                                   std::vector<std::string> members) {
  FieldSpec& spec = Declare(std::move(name), type);
  spec.enumTypeName = std::move(typeName);
  for (std::size_t i = 0; i < members.size(); ++i) {
    // A member's number is its place in the list, so {"Red", "Blue"} gives 0 and 1. Reordering the
    // names changes what parsing yields.
    spec.enumMembers.emplace_back(std::move(members[i]), static_cast<int32_t>(i));
  }
  return spec;
}

}  // namespace game::flow
