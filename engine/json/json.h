// The game's records as JSON, read in the "over an existing object" style: a key that is present
// and of a fitting type replaces the field, an absent key leaves the field as it is, and a key of
// the wrong type leaves it too and is reported. Floats keep infinity and NaN, which JSON lacks, as
// the strings "Infinity", "-Infinity" and "NaN". Nothing here throws.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

// The game's JSON value. Keys keep the order they were written in, so a saved record lists its
// fields in declaration order.
using Json = nlohmann::ordered_json;

// Problems met while reading, one line each: "levelsData[2].completionTime: expected a number, found
// true". The caller adds the file name.
using Errors = std::vector<std::string>;

// nlohmann::json and Json alike.
template <typename J>
concept JsonValue = requires(const J& value) {
  { value.is_object() } -> std::same_as<bool>;
  { value.is_number_integer() } -> std::same_as<bool>;
  value.template get<double>();
};

// A record read over itself: `void ReadJson(const Json& object, Errors* errors)`, calling ReadField
// for each of its fields.
template <typename T, typename J>
concept ReadableRecord = requires(T& record, const J& object, Errors* errors) {
  record.ReadJson(object, errors);
};

// A record written as an object: `Json ToJson() const`, calling WriteField for each field in order.
template <typename T>
concept WritableRecord = requires(const T& record) {
  { record.ToJson() } -> std::convertible_to<Json>;
};

// Parses a whole text; on failure gives nothing and an error with the line and column, such as
// "parse error at line 1, column 9: syntax error while parsing value - invalid literal; last read: 'tru}'".
std::optional<Json> Parse(std::string_view text, std::string& error);

// Texts nested deeper than this are refused rather than risking the stack.
inline constexpr int MAX_DEPTH = 128;

// Compact text, no indentation. Strings that are not valid UTF-8 are repaired with U+FFFD instead of
// failing.
template <JsonValue J>
std::string Dump(const J& value) {
  return value.dump(-1, ' ', false, J::error_handler_t::replace);
}

// A float as JSON: a number when finite, otherwise "Infinity", "-Infinity" or "NaN".
Json WriteFloat(double value);

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename>
inline constexpr bool ALWAYS_FALSE = false;

// The found value as shown in an error: its JSON text, cut short when long.
template <JsonValue J>
std::string Describe(const J& value) {
  std::string text = Dump(value);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

template <JsonValue J>
void Report(Errors* errors, std::string_view path, std::string_view expected, const J& found) {
  if (errors == nullptr) return;
  std::string line(path.empty() ? std::string_view("value") : path);
  errors->push_back(line + ": expected " + std::string(expected) + ", found " + Describe(found));
}

// A number or one of the strings WriteFloat uses for values JSON has no number for.
template <JsonValue J>
std::optional<double> FloatOf(const J& value) {
  if (value.is_number()) return value.template get<double>();
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.template get_ref<const typename J::string_t&>();
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  return std::nullopt;
}

// An integer, also from a float with no fraction (2.0) as hand-edited files may hold.
template <std::integral T, JsonValue J>
std::optional<T> IntegerOf(const J& value) {
  if (value.is_number_unsigned()) {
    auto raw = value.template get<std::uint64_t>();
    if (std::in_range<T>(raw)) return static_cast<T>(raw);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    auto raw = value.template get<std::int64_t>();
    if (std::in_range<T>(raw)) return static_cast<T>(raw);
    return std::nullopt;
  }
  if (value.is_number_float()) {
    double raw = value.template get<double>();
    if (!(std::fabs(raw) <= 9007199254740992.0) || std::trunc(raw) != raw) return std::nullopt;
    auto whole = static_cast<std::int64_t>(raw);
    if (std::in_range<T>(whole)) return static_cast<T>(whole);
  }
  return std::nullopt;
}

}  // namespace detail

// Reads one value into `out` when it has a fitting type and returns true; otherwise leaves `out`,
// adds an error naming `path` and returns false. Lists are replaced as a whole: each element starts
// from its default and a bad element keeps that default, so positions stay as stored. Records are
// read over their current values.
template <typename T, JsonValue J>
bool ReadValue(const J& value, T& out, std::string_view path = {}, Errors* errors = nullptr) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) {
      detail::Report(errors, path, "true or false", value);
      return false;
    }
    out = value.template get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadValue(value, raw, path, errors)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    std::optional<T> number = detail::IntegerOf<T>(value);
    if (!number) {
      detail::Report(errors, path, value.is_number() ? "a whole number in range" : "a whole number", value);
      return false;
    }
    out = *number;
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    std::optional<double> number = detail::FloatOf(value);
    if (!number) {
      detail::Report(errors, path, "a number", value);
      return false;
    }
    if (std::isfinite(*number) && std::fabs(*number) > static_cast<double>(std::numeric_limits<T>::max())) {
      detail::Report(errors, path, "a number in range", value);
      return false;
    }
    out = static_cast<T>(*number);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) {
      detail::Report(errors, path, "a string", value);
      return false;
    }
    out = value.template get<std::string>();
    return true;
  } else if constexpr (detail::IsVector<T>::value) {
    if (!value.is_array()) {
      detail::Report(errors, path, "a list", value);
      return false;
    }
    T list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      typename T::value_type element{};
      ReadValue(value[i], element, std::string(path) + "[" + std::to_string(i) + "]", errors);
      list.push_back(std::move(element));
    }
    out = std::move(list);
    return true;
  } else if constexpr (ReadableRecord<T, J>) {
    if (!value.is_object()) {
      detail::Report(errors, path, "an object", value);
      return false;
    }
    if (errors == nullptr) {
      out.ReadJson(value, nullptr);
      return true;
    }
    Errors inner;
    out.ReadJson(value, &inner);
    for (std::string& line : inner) {
      errors->push_back(path.empty() ? std::move(line) : std::string(path) + "." + line);
    }
    return true;
  } else {
    static_assert(detail::ALWAYS_FALSE<T>, "ReadValue: no JSON reading for this type");
  }
}

// Reads object[key] into `field` when the key is present and fits (see ReadValue); an absent key,
// or an `object` that is no object at all, leaves the field and is not an error.
template <typename T, JsonValue J>
bool ReadField(const J& object, const char* key, T& field, Errors* errors = nullptr) {
  if (!object.is_object()) return false;
  auto found = object.find(key);
  if (found == object.end()) return false;
  return ReadValue(*found, field, key, errors);
}

// Reads a float that WriteFloat wrote (a number, "Infinity", "-Infinity" or "NaN").
template <std::floating_point T, JsonValue J>
bool ReadFloat(const J& value, T& out, std::string_view path = {}, Errors* errors = nullptr) {
  return ReadValue(value, out, path, errors);
}

// A value as JSON: booleans, whole numbers and enumerations (their numeric value) as numbers,
// floats through WriteFloat, strings, lists as arrays and records through their ToJson.
template <typename T>
Json WriteValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return WriteFloat(static_cast<double>(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Json(std::string(std::string_view(value)));
  } else if constexpr (detail::IsVector<T>::value) {
    Json list = Json::array();
    for (const auto& element : value) list.push_back(WriteValue(element));
    return list;
  } else if constexpr (WritableRecord<T>) {
    return Json(value.ToJson());
  } else {
    static_assert(detail::ALWAYS_FALSE<T>, "WriteValue: no JSON writing for this type");
  }
}

// Adds or replaces object[key]; a new key goes after the ones already written.
template <typename T>
void WriteField(Json& object, const char* key, const T& value) {
  object[key] = WriteValue(value);
}

}  // namespace engine::json
