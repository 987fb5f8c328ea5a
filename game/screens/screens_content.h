// The game's screens as the main content holds them: one canvas over the board that keeps its shorter
// side at 1080 units, the screen machine, and the screens built so far (gameplay, the language
// choice), wired to the level controller, the colour moods and the texts. A run that starts the game
// itself opens them at start-up; a session that loads its own levels is on the gameplay screen at once.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/flow/main_content.h"

namespace engine::scene {
class Object;
class Scene;
}  // namespace engine::scene

namespace engine::ui {
class Button;
}

namespace game::screens {

class GameStatesManager;

// The builder handed to the main content (MainContentOptions::addScreens).
void AddScreens(flow::MainContent& main, engine::scene::Object& managers);

// The screen machine of a scene, or null before the main content.
GameStatesManager* FindGameStates(engine::scene::Scene& scene);
// The current screen's name ("gameplay", "languages"), the one being switched to during a change, or
// empty before the first.
std::string GetCurrentScreenName(engine::scene::Scene& scene);
// The buttons a tap would reach now, on every canvas, by their objects' names, in drawing order.
std::vector<engine::ui::Button*> FindTappableButtons(engine::scene::Scene& scene);
// The tappable button of that name, or null.
engine::ui::Button* FindTappableButton(engine::scene::Scene& scene, const std::string& name);
// Where a tap lands on a button: the middle of its drawn rectangle, in screen pixels.
glm::vec2 GetTapPoint(const engine::ui::Button& button);

}  // namespace game::screens
