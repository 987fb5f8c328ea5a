// The page as a headless run, for the browser test to hold the web build to the native one:
// ?script=MOVES&level=UNIT (or ?level=samples/NAME). Nothing is drawn and nothing saved: the level is
// played from the script to its end exactly as `zimbor-cli play --moves` plays it, and the test hook
// then says {"scripted": {"level", "moves", "completed", "hash", "board"}} (or {"scripted": {"error"}}).
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace web {

// The outcome of the run the address asks for, or nothing when it asks for none.
std::optional<nlohmann::json> RunScriptedPlayIfAsked();

}  // namespace web
