// The page's read-only window for the browser test, there only when the address asks for it
// (?testhook=1). The app says what it shows (the player's game or a level named in the address, whether
// the game's loader is still up, the level and unit on screen, Zimbor's cell and whether he would take a
// move, whether a level switch is running, the saved game's level records and files, the back presses,
// the data folder's write-backs, the sound, the renderer and its image effect); the page's script
// reads it as JSON through zimbor_test_state().
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace web {

// Switches the hook on for this page.
void EnableTestHook();
bool IsTestHookEnabled();
// Fills in the state each time the page's script asks for it.
void SetTestHookSource(std::function<void(nlohmann::json& state)> describe);

}  // namespace web
