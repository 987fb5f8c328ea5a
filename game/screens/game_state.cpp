/*
 * Turns the screen machine's calls into a phase and a hook, and gives derived screens helpers for
 * their panel. The phase changes before the hook runs, so a hook that reads GetCurrentState sees
 * the new one. Panel and widget group are held weakly, so the helpers go quiet once either is
 * destroyed.
 */
#include "game/screens/game_state.h"

namespace game::screens {

void GameState::SetMenu(engine::scene::Object* menu) {
  _menu = menu;
  // Looked up only here: a group added to the panel later is not found until SetMenu is called
  // again.
  _canvasGroup = menu ? menu->GetBehaviour<engine::ui::WidgetGroup>() : nullptr;
}

void GameState::StateEntered() {
  _state = State::Entered;
  OnStateEntered();
}

void GameState::StateActivating(float progress) {
  _state = State::Activating;
  OnStateActivating(progress);
}

void GameState::StateActivated() {
  _state = State::Active;
  OnStateActivated();
}

void GameState::StateDeactivated() {
  _state = State::Deactivated;
  OnStateDeactivated();
}

void GameState::StateLeaving(float progress) {
  _state = State::Leaving;
  OnStateLeaving(progress);
}

void GameState::StateLeft() {
  _state = State::Left;
  OnStateLeft();
}

void GameState::EnableMenu() {
  if (engine::scene::Object* menu = _menu.Get()) menu->SetActive(true);
}

void GameState::DisableMenu() {
  if (engine::scene::Object* menu = _menu.Get()) menu->SetActive(false);
}

void GameState::EnableWidgets() {
  if (engine::ui::WidgetGroup* group = _canvasGroup.Get()) group->interactable = true;
}

void GameState::DisableWidgets() {
  if (engine::ui::WidgetGroup* group = _canvasGroup.Get()) group->interactable = false;
}

void GameState::SetWidgetsOpacity(float opacity) {
  if (engine::ui::WidgetGroup* group = _canvasGroup.Get()) group->alpha = opacity;
}

}  // namespace game::screens
