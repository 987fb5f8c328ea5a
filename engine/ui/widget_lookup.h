// Finding interface widgets by name, as a script or a test does: each widget's object carries the name
// of the field it stands for (`restartLevelButton`). FindWidget returns the object of that name a tap
// would reach, ListInputWidgets the widgets that are on screen, visible and would take a tap at their
// tap point now, and GetTapPoint where a finger should go down to press one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::scene {
class Object;
class Scene;
}  // namespace engine::scene

namespace engine::ui {

class Button;
class ScrollView;

struct InputWidget {
  std::string name;
  scene::Object* object = nullptr;
  // What takes the input: one of the two.
  Button* button = nullptr;
  ScrollView* scrollView = nullptr;
  // In screen pixels.
  glm::vec2 tapPoint{0.0f};
};

// The object named `name` under an enabled canvas of the scene: the one a tap would reach when several
// share the name, else the first in drawing order (highest canvas first); nullptr when there is none.
scene::Object* FindWidget(scene::Scene& scene, std::string_view name);

// The screen pixel at the centre of the widget's drawn rectangle (kept inside the screen), if the
// object lies under a canvas.
std::optional<glm::vec2> GetTapPoint(const scene::Object& widget);

// Buttons and scroll views that are visible (not faded out), on screen and would take a tap at their tap
// point now, in drawing order, topmost canvas first.
std::vector<InputWidget> ListInputWidgets(scene::Scene& scene);

}  // namespace engine::ui
