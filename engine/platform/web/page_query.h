// The page address's query parameters (?level=002&testhook=1), read once the page is running.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform::web {

// The decoded value of the first parameter with that name; an empty string for one without a value
// (?testhook); nothing when it is absent.
std::optional<std::string> GetQueryParameter(std::string_view name);

// The parameter is there and is not "0", "false" or "no".
bool IsQueryFlagSet(std::string_view name);

}  // namespace engine::platform::web
