#include "engine/platform/web/page_query.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace engine::platform::web {

namespace {

// A copy the caller frees, or null when the parameter is absent.
// clang-format off
EM_JS(char*, ReadQueryParameter, (const char* name, int length), {
  var key = UTF8ToString(name, length);
  var value = new URLSearchParams(location.search).get(key);
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var copy = _malloc(size);
  stringToUTF8(value, copy, size);
  return copy;
});
// clang-format on

}  // namespace

std::optional<std::string> GetQueryParameter(std::string_view name) {
  char* value = ReadQueryParameter(name.data(), static_cast<int>(name.size()));
  if (!value) return std::nullopt;
  std::string copy(value);
  std::free(value);
  return copy;
}

bool IsQueryFlagSet(std::string_view name) {
  const std::optional<std::string> value = GetQueryParameter(name);
  return value && *value != "0" && *value != "false" && *value != "no";
}

}  // namespace engine::platform::web
