/*
 * Fills the two-answer dialog of DialogState with a warning, then passes the player's choice to
 * the states manager. The left answer means yes and the right one no, and both end in Close, which
 * differs only by its flag.
 */
#include "game/screens/reset_progress_menu_state.h"

#include "engine/scene/object.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/menu_widgets.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/language_data.h"

namespace game::screens {

namespace {

constexpr glm::vec2 WARNING_SIZE{900.0f, 330.0f};
constexpr glm::vec2 ANSWER_SIZE{380.0f, BUTTON_SIZE};
constexpr float ANSWER_GAP = 60.0f;
constexpr float WARNING_FONT_SIZE = 56.0f;

}  // namespace

// The answers under the warning, the safe one on the right where a thumb rests.
ResetProgressMenuState::ResetProgressMenuState()
    : DialogState({"resetProgressMenu", "yesButton", "noButton", ANSWER_SIZE, ANSWER_GAP}) {}

void ResetProgressMenuState::BuildContent(engine::scene::Object& menu, flow::MainContent& main) {
  (void)main;
  engine::scene::Object& warning =
      AddPinned(menu, "resetProgressWarning", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}, WARNING_SIZE);
  resetProgressLabel = &AddLabel(warning, "resetProgressLabel", WARNING_FONT_SIZE);
}

// The public fields are second names for the base dialog's own answer buttons, so no extra buttons
// are made here.
void ResetProgressMenuState::OnPanelBuilt() {
  yesButton = _leftAnswer;
  noButton = _rightAnswer;
}

std::vector<GameState::TextWidget> ResetProgressMenuState::GetTextWidgets() const {
  return {{"options.resetProgressWarning", resetProgressLabel},
          {"options.yes", _leftAnswerText},
          {"options.no", _rightAnswerText}};
}

// The label is used without a null check, so BuildContent must have run first. The keys in
// GetTextWidgets name these same three texts, so change both together.
void ResetProgressMenuState::SetTexts(const texts::LanguageData& language) {
  resetProgressLabel->text = language.options.resetProgressWarning;
  _leftAnswerText->text = language.options.yes;
  _rightAnswerText->text = language.options.no;
}

// The click sounds even when the tap is then ignored.
void ResetProgressMenuState::Close(bool resetProgress) {
  PlayClick();
  // Only from the shown dialog: a tap during its hand-over neither arms nor drops a reset.
  if (GetCurrentState() != State::Active) return;
  // Nothing is reset here: the flag is only handed on, and without a manager in the scene the
  // choice has no effect.
  if (GameStatesManager* states = GameStatesManager::instance(GetScene()))
    states->CloseResetProgressMenu(resetProgress);
}

}  // namespace game::screens
