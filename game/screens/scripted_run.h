// A loaded level played from a move script to its end, the one way `zimbor-cli play --level`, the web
// page's scripted run (?script=) and the determinism test all play it, so the builds can be held to
// the same final board.
#pragma once

#include <string>
#include <string_view>

namespace game::flow {
class LevelSession;
}

namespace game::screens {

// Plays the script through the screens as a player's fingers would (swipes, taps, the back key), or
// with `atRest` as the solver plays its moves (each once the board is at rest), then lets the last
// move play out: an end tile finishes the level as the roll ends. False with the reason for a bad
// letter or a move that never ends; `played` counts the steps played. The session is built with the
// screens (AddScreens).
bool PlayScriptToEnd(flow::LevelSession& session, std::string_view moves, bool atRest, std::string& error,
                     int& played);

}  // namespace game::screens
