#include "game/screens/screens_content.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_renderer.h"
#include "game/flow/game_controller.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/languages_menu_state.h"
#include "game/screens/screen_widgets.h"

namespace game::screens {

namespace {

// Over the board and over anything a level draws.
constexpr int SCREENS_SORT_ORDER = 10;

engine::scene::Object& CreateChild(engine::scene::Object& parent, const char* name) {
  engine::scene::Object& object = parent.GetUnit().CreateObject(name);
  object.transform.SetParent(&parent.transform, false);
  return object;
}

}  // namespace

void AddScreens(flow::MainContent& main, engine::scene::Object& managers) {
  engine::scene::Object& canvasObject = CreateChild(managers, "Screens");
  engine::ui::Canvas& canvas = canvasObject.AddBehaviour<engine::ui::Canvas>();
  canvas.sortOrder = SCREENS_SORT_ORDER;
  // Headless, the screen is the one the touches are fed on.
  if (!engine::platform::Application::instance && engine::input::Input::instance) {
    canvas.SetScreenSize(engine::input::Input::instance->GetScreenSize());
  }
  ScreensCanvasFitter& fitter = canvasObject.AddBehaviour<ScreensCanvasFitter>();

  GameStatesManager& states = CreateChild(managers, "GameStatesManager").AddBehaviour<GameStatesManager>();
  GameplayState& gameplay = CreateChild(managers, "GameplayState").AddBehaviour<GameplayState>();
  gameplay.BuildPanel(canvasObject, *main.gameController);
  LanguagesMenuState& languages =
      CreateChild(managers, "LanguagesMenuState").AddBehaviour<LanguagesMenuState>();
  languages.BuildPanel(canvasObject);
  states.gameplayState = &gameplay;
  states.languagesMenuState = &languages;
  states.Connect(main.gameController, main.colors);
  fitter.onCanvasResized = [&gameplay, &languages](glm::vec2 size) {
    gameplay.LayOut(size);
    languages.LayOut(size);
  };
  fitter.Fit();
  main.gameStates = &states;
  // Without start-up the level is played at once, as under the gameplay screen.
  if (!main.gameController->startsGameOnStart) states.StartWithGameplayState();
}

GameStatesManager* FindGameStates(engine::scene::Scene& scene) {
  return scene.FindFirstOfType<GameStatesManager>();
}

std::string GetCurrentScreenName(engine::scene::Scene& scene) {
  const GameStatesManager* states = FindGameStates(scene);
  if (!states) return {};
  for (GameState* screen : {static_cast<GameState*>(states->gameplayState),
                            static_cast<GameState*>(states->languagesMenuState)}) {
    if (states->IsStateActive(screen)) return screen->GetScreenName();
  }
  return {};
}

glm::vec2 GetTapPoint(const engine::ui::Button& button) {
  const engine::scene::Object& object = button.GetObject();
  const engine::ui::Rect drawn = engine::ui::RectTransform::GetDrawnRectOf(object);
  const engine::ui::RectTransform* rect = object.GetBehaviour<engine::ui::RectTransform>();
  const engine::ui::Canvas* canvas =
      rect ? rect->GetCanvas() : object.GetBehaviourInParent<engine::ui::Canvas>();
  const glm::vec2 centre{drawn.x + drawn.width * 0.5f, drawn.y + drawn.height * 0.5f};
  return canvas ? canvas->CanvasToScreen(centre) : centre;
}

std::vector<engine::ui::Button*> FindTappableButtons(engine::scene::Scene& scene) {
  std::vector<engine::ui::Button*> buttons;
  for (engine::ui::Canvas* canvas : engine::ui::Canvas::FindAll(scene)) {
    canvas->ForEachWidget([&](const engine::ui::WidgetVisit& visit) {
      if (!visit.widget->raycastTarget || !visit.interactable || visit.groupAlpha <= 0.0f) return;
      engine::ui::Button* button = visit.widget->GetObject().GetBehaviourInParent<engine::ui::Button>();
      if (!button || !button->IsInteractable()) return;
      if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) return;
      // Only what a finger would reach: nothing else lies over its middle.
      if (engine::ui::Pointer::FindButtonAt(scene, GetTapPoint(*button)) != button) return;
      buttons.push_back(button);
    });
  }
  return buttons;
}

engine::ui::Button* FindTappableButton(engine::scene::Scene& scene, const std::string& name) {
  for (engine::ui::Button* button : FindTappableButtons(scene)) {
    if (button->GetObject().GetName() == name) return button;
  }
  return nullptr;
}

}  // namespace game::screens
