/*
 * Fills the shared dialog with a text entry and acts on the code typed into it. The base class
 * builds the panel, calling BuildContent before the answers exist and OnPanelBuilt once they do.
 * OK passes the typed text through ApplyCode, whose result tells the states manager whether to
 * return to the options. The wardrobe code also raises _leavingAnimationSpeed, which
 * OnStateLeaving reads and OnStateLeft puts back.
 */
#include "game/screens/cheats_menu_state.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vector_image.h"
#include "game/animation/ease.h"
#include "game/flow/game_controller.h"
#include "game/flow/main_content.h"
#include "game/screens/cheat_codes.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/menu_widgets.h"
#include "game/screens/option_icons.h"
#include "game/screens/options_menu_state.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/language_data.h"

namespace game::screens {

namespace {

constexpr glm::vec2 ENTRY_SIZE{760.0f, 170.0f};
constexpr float ENTRY_INSET = 36.0f;
constexpr float ENTRY_FONT_SIZE = 64.0f;
constexpr glm::vec2 ANSWER_SIZE{340.0f, BUTTON_SIZE};
constexpr float ANSWER_GAP = 80.0f;
// After the wardrobe code the dialog is gone within a fifth of the hand-over.
constexpr float WARDROBE_LEAVING_SPEED = 5.0f;

}  // namespace

CheatsMenuState::CheatsMenuState()
    : DialogState({"cheatsMenu", "okButton", "cancelButton", ANSWER_SIZE, ANSWER_GAP}) {}

void CheatsMenuState::BuildContent(engine::scene::Object& menu, flow::MainContent& main) {
  _controller = main.gameController;
  // The entry is a button too: a tap on it brings a phone's keyboard back.
  engine::scene::Object& entry =
      AddPinned(menu, "cheatText", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 20.0f}, ENTRY_SIZE);
  const TextEntryField field = AddTextEntryField(entry, "cheat", ENTRY_FONT_SIZE, ENTRY_INSET);
  field.frame->shape = MakeButtonFrame(ENTRY_SIZE, MENU_FRAME_STROKE);
  _entryButton = field.button;
  cheatFrame = field.frame;
  _caret = field.caret;
  cheatText = field.entry;
  cheatText->maxLength = MAX_CODE_LENGTH;

  // Taps during the fades are ignored, so the entry takes focus only while the dialog is fully
  // open.
  _entryButton->onClick.Add([this] {
    if (GetCurrentState() == State::Active) cheatText->Focus();
  });
}

// The answers are made after BuildContent has run, so the public pointers can only be filled here.
void CheatsMenuState::OnPanelBuilt() {
  okButton = _leftAnswer;
  cancelButton = _rightAnswer;
}

std::vector<GameState::TextWidget> CheatsMenuState::GetTextWidgets() const {
  return {{"options.ok", _leftAnswerText}, {"options.cancel", _rightAnswerText}};
}

void CheatsMenuState::SetTexts(const texts::LanguageData& language) {
  _leftAnswerText->text = language.options.ok;
  _rightAnswerText->text = language.options.cancel;
}

std::vector<engine::ui::UiRenderer*> CheatsMenuState::GetTintedWidgets() const {
  return {cheatText->text, cheatFrame, _caret};
}

// Refuses while any screen change is running, so a second tap on an answer cannot start another
// close.
bool CheatsMenuState::CanClose() const {
  const GameStatesManager* states = GameStatesManager::instance(GetScene());
  return states && !states->IsStateChanging() && GetCurrentState() == State::Active;
}

bool CheatsMenuState::ApplyCode(const std::string& typed) {
  switch (FindCheatCode(typed)) {
    case CheatCode::FreeRoute:
      if (_controller) _controller->UnlockAllLevels();
      return true;
    case CheatCode::Dressbox: {
      GameStatesManager* states = GameStatesManager::instance(GetScene());
      // Until the wardrobe is there the code only closes the dialog.
      if (!states || !states->wardrobeMenuState) return true;
      // Set before the hand-over begins, so the fade is fast from its first step.
      _leavingAnimationSpeed = WARDROBE_LEAVING_SPEED;
      // In cheat mode: the camera does not rise as it does for a wardrobe tile.
      states->OpenWardrobeMenu(true);
      // False keeps OnOkButton from asking for the options screen, since the wardrobe is opening
      // instead.
      return false;
    }
    case CheatCode::None:
      break;
  }
  // An unknown code comes here and closes the dialog just as a cancel would.
  return true;
}

void CheatsMenuState::OnOkButton() {
  PlayClick();
  if (!CanClose()) return;
  // The code is applied before the close, because its result decides where the close leads.
  const bool returnToOptions = ApplyCode(cheatText->GetText());
  if (GameStatesManager* states = GameStatesManager::instance(GetScene()))
    states->CloseCheatsMenu(returnToOptions);
}

void CheatsMenuState::OnCancelButton() {
  PlayClick();
  if (!CanClose()) return;
  if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->CloseCheatsMenu(true);
}

// Each opening starts with an empty entry, whatever was typed last time.
void CheatsMenuState::OnStateEntered() {
  DialogState::OnStateEntered();
  cheatText->SetText("");
}

void CheatsMenuState::OnStateActivated() {
  DialogState::OnStateActivated();
  cheatText->Focus();
}

void CheatsMenuState::OnStateDeactivated() {
  DialogState::OnStateDeactivated();
  cheatText->Blur();
}

void CheatsMenuState::OnStateLeaving(float progress) {
  // At speed 5, progress 0.1 gives 0.5 and progress 0.2 gives 1; the clamp then holds the opacity
  // at nothing for the rest of the hand-over.
  SetWidgetsOpacity(
      animation::Ease::InOutSine(1.0f - std::clamp(_leavingAnimationSpeed * progress, 0.0f, 1.0f)));
}

void CheatsMenuState::OnStateLeft() {
  // Without this reset, the next ordinary close would fade at the wardrobe's speed.
  _leavingAnimationSpeed = 1.0f;
  DialogState::OnStateLeft();
}

}  // namespace game::screens
