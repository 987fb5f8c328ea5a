/*
 * Puts together the screens' canvas, the manager of the game's states and one behaviour per
 * screen, then connects them to the rest of the main content. AddScreens does this in a fixed
 * order: the canvas and managers first, then the screens with their panels, then the links between
 * them, and last the first layout and, where no start-up is wanted, the gameplay screen. The two
 * lookups at the end work from a scene alone, for callers that do not hold the main content.
 */
#include "game/screens/screens_content.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/customisation/zimbor_customizations_manager.h"
#include "game/flow/game_controller.h"
#include "game/persistence/social_manager.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/achievements_menu_state.h"
#include "game/screens/chapters_menu_state.h"
#include "game/screens/cheats_menu_state.h"
#include "game/screens/credits_menu_state.h"
#include "game/screens/encyclopedia_state.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/languages_menu_state.h"
#include "game/screens/levels_menu_state.h"
#include "game/screens/options_menu_state.h"
#include "game/screens/reset_progress_menu_state.h"
#include "game/screens/screen_widgets.h"
#include "game/screens/sign_in_menu_state.h"
#include "game/screens/wardrobe_menu_state.h"
#include "game/texts/zimbor_text_controller.h"

namespace game::screens {

namespace {

// Over the board and over anything a level draws.
constexpr int SCREENS_SORT_ORDER = 10;

// Makes a plain object without a rectangle, in the same unit as its parent.
engine::scene::Object& CreateChild(engine::scene::Object& parent, const char* name) {
  engine::scene::Object& object = parent.GetUnit().CreateObject(name);
  object.transform.SetParent(&parent.transform, false);
  return object;
}

// A screen is one behaviour on its own object under the managers, with its panel on the canvas.
template <typename Screen>
Screen& AddScreen(GameStatesManager& states, engine::scene::Object& managers, engine::scene::Object& canvas,
                  flow::MainContent& main, const char* objectName) {
  // The behaviour sits under the managers while its panel goes on the canvas, so the screen's own
  // object is separate from what it shows.
  Screen& screen = CreateChild(managers, objectName).AddBehaviour<Screen>();
  screen.BuildPanel(canvas, main);
  // The list keeps plain pointers in the order of creation. Layout on a resize and the search for
  // the current screen both walk it, so a screen left out of it would get neither.
  states.screens.push_back(&screen);
  return screen;
}

}  // namespace

// Needs main.gameController to be set, since it is read without a check; the colours, Zimbor's
// texts and the social manager may be null. The objects made here go under `managers`.
void AddScreens(flow::MainContent& main, engine::scene::Object& managers) {
  engine::scene::Object& canvasObject = CreateChild(managers, "Screens");
  engine::ui::Canvas& canvas = canvasObject.AddBehaviour<engine::ui::Canvas>();
  canvas.sortOrder = SCREENS_SORT_ORDER;
  // Headless, the screen is the one the touches are fed on.
  if (!engine::platform::Application::instance && engine::input::Input::instance) {
    // Has to come before the Fit call further down, which works out the canvas's scaling from this
    // size.
    canvas.SetScreenSize(engine::input::Input::instance->GetScreenSize());
  }
  // Its callback stays empty until the screens exist, as there is nothing to lay out before that.
  ScreensCanvasFitter& fitter = canvasObject.AddBehaviour<ScreensCanvasFitter>();

  // Zimbor's face choices, before any level brings Zimbor.
  auto& customizations = CreateChild(managers, "ZimborCustomizationsManager")
                             .AddBehaviour<customisation::ZimborCustomizationsManager>();
  // Made before any screen, because AddScreen enters each one in this manager's list.
  GameStatesManager& states = CreateChild(managers, "GameStatesManager").AddBehaviour<GameStatesManager>();
  // One line per screen.
  states.gameplayState = &AddScreen<GameplayState>(states, managers, canvasObject, main, "GameplayState");
  states.languagesMenuState =
      &AddScreen<LanguagesMenuState>(states, managers, canvasObject, main, "LanguagesMenuState");
  states.levelsMenuState =
      &AddScreen<LevelsMenuState>(states, managers, canvasObject, main, "LevelsMenuState");
  states.chaptersMenuState =
      &AddScreen<ChaptersMenuState>(states, managers, canvasObject, main, "ChaptersMenuState");
  states.encyclopediaState =
      &AddScreen<EncyclopediaState>(states, managers, canvasObject, main, "EncyclopediaState");
  states.creditsMenuState =
      &AddScreen<CreditsMenuState>(states, managers, canvasObject, main, "CreditsMenuState");
  states.achievementsMenuState =
      &AddScreen<AchievementsMenuState>(states, managers, canvasObject, main, "AchievementsMenuState");
  // Zimbor's speech bubble, over the board and the gameplay screen's buttons.
  if (main.zimborTexts)
    main.zimborTexts->AttachBubble(texts::ZimborTextBubble::Build(canvasObject), main.camera);
  // This panel and those after it join the canvas later than the speech bubble, so moving a screen
  // across that point changes whether it is built before or after the bubble.
  states.optionsMenuState =
      &AddScreen<OptionsMenuState>(states, managers, canvasObject, main, "OptionsMenuState");
  states.resetProgressMenuState =
      &AddScreen<ResetProgressMenuState>(states, managers, canvasObject, main, "ResetProgressMenuState");
  states.cheatMenuState =
      &AddScreen<CheatsMenuState>(states, managers, canvasObject, main, "CheatsMenuState");
  states.signInMenuState =
      &AddScreen<SignInMenuState>(states, managers, canvasObject, main, "SignInMenuState");
  states.wardrobeMenuState =
      &AddScreen<WardrobeMenuState>(states, managers, canvasObject, main, "WardrobeMenuState");
  // Holds the manager by reference, so this callback must not be called once the manager is gone.
  // The same goes for the resize callback below.
  customizations.openWardrobeMenu = [&states](bool cheatMode) { states.OpenWardrobeMenu(cheatMode); };
  // Comes after the last screen has been added, so that all the screen pointers are set by the
  // time the manager is connected.
  states.Connect(main.gameController, main.colors);
  fitter.onCanvasResized = [&states](glm::vec2 size) {
    for (GameState* screen : states.screens) screen->LayOut(size);
  };
  // The callback must be in place by now: Fit remembers the size it has seen and reports only
  // changes, so an earlier call would leave the screens without a layout until the canvas next
  // changed size.
  fitter.Fit();
  // Handed out only now, when the screens are built, connected and laid out.
  main.gameStates = &states;
  if (main.socialManager) main.socialManager->SetScreens(&states);
  // Without start-up the level is played at once, as under the gameplay screen, in the mood's colours.
  if (!main.gameController->startsGameOnStart) {
    // The colours start notifying before the gameplay screen is started, not after it.
    if (main.colors) main.colors->StartNotifyingGameStates();
    states.StartWithGameplayState();
  }
}

// Gives null when the scene holds no such manager, which callers have to check, as
// GetCurrentScreenName does.
GameStatesManager* FindGameStates(engine::scene::Scene& scene) {
  return scene.FindFirstOfType<GameStatesManager>();
}

// An empty name can mean two things: the scene has no screens at all, or none of them is active.
std::string GetCurrentScreenName(engine::scene::Scene& scene) {
  const GameStatesManager* states = FindGameStates(scene);
  if (!states) return {};
  for (GameState* screen : states->screens) {
    // If more than one screen is active, the one created first gives the name.
    if (states->IsStateActive(screen)) return screen->GetScreenName();
  }
  return {};
}

}  // namespace game::screens
