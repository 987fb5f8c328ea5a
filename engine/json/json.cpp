/*
 * Turns JSON text into a value in two passes and writes doubles that JSON has no number for as
 * strings. Parse first runs the text through Checker, which builds nothing and yields the message
 * for the caller, and only text that passes is parsed again into a Json. Failures come back as an
 * empty optional with the error filled in, not as exceptions.
 */
#include "engine/json/json.h"

namespace engine::json {
namespace {

// Walks the text once without building anything, to find the first error and refuse deep nesting
// before the real parse.
class Checker : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& problem) override {
    std::string message = problem.what();
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest names the line and column.
    if (message.starts_with('[')) {
      std::size_t end = message.find("] ");
      if (end != std::string::npos) message.erase(0, end + 2);
    }
    error = message;
    return false;
  }

  std::string error;

 private:
  // Depth counts open objects and arrays together: 128 nested lists pass, the 129th returns false,
  // which stops sax_parse. Leave undoes each step, so siblings do not add up: [[],[]] reaches only
  // 2.
  bool Enter() {
    if (++_depth <= MAX_DEPTH) return true;
    error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
    return false;
  }
  bool Leave() {
    --_depth;
    return true;
  }

  int _depth = 0;
};

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string& error) {
  Checker checker;
  if (!Json::sax_parse(text.begin(), text.end(), &checker)) {
    error = checker.error.empty() ? "not valid JSON" : checker.error;
    return std::nullopt;
  }
  // The last argument turns exceptions off, so a failure shows as a discarded value.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  error.clear();
  return value;
}

// The library would dump NaN or an infinity as null, losing which it was; FloatOf reads these
// strings back.
Json WriteFloat(double value) {
  if (std::isnan(value)) return Json("NaN");
  if (std::isinf(value)) return Json(value > 0 ? "Infinity" : "-Infinity");
  return Json(value);
}

}  // namespace engine::json
