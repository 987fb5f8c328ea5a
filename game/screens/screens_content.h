// The game's screens as the main content holds them: one canvas over the board that keeps its shorter
// side at 1080 units, the screen machine, and the screens built so far (gameplay, the language
// choice), wired to the level controller, the colour moods and the texts. A run that starts the game
// itself opens them at start-up; a session that loads its own levels is on the gameplay screen at once.
#pragma once

#include <string>

#include "game/flow/main_content.h"

namespace engine::scene {
class Object;
class Scene;
}  // namespace engine::scene

namespace game::screens {

class GameStatesManager;

// The builder handed to the main content (MainContentOptions::addScreens).
void AddScreens(flow::MainContent& main, engine::scene::Object& managers);

// The screen machine of a scene, or null before the main content.
GameStatesManager* FindGameStates(engine::scene::Scene& scene);
// The widgets a tap would reach are engine::ui::ListInputWidgets'; the current screen's name ("gameplay",
// "languages"), the one being switched to during a change, or empty before the first.
std::string GetCurrentScreenName(engine::scene::Scene& scene);
}  // namespace game::screens
