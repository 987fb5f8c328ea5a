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
  entry.AddBehaviour<engine::ui::UiRenderer>().color = glm::vec4(0.0f);
  _entryButton = &entry.AddBehaviour<engine::ui::Button>();
  _entryButton->pressedScale = 1.0f;
  engine::scene::Object& frame = AddRect(entry, "cheatFrame", {0.0f, 0.0f}, {1.0f, 1.0f});
  auto& frameImage = frame.AddBehaviour<engine::ui::VectorImage>();
  frameImage.shape = MakeButtonFrame(ENTRY_SIZE, MENU_FRAME_STROKE);
  frameImage.raycastTarget = false;
  cheatFrame = &frameImage;
  engine::ui::Text& typed = AddLabel(entry, "cheatTextLabel", ENTRY_FONT_SIZE);
  typed.horizontalAlignment = engine::ui::HorizontalAlignment::Left;
  typed.wordWrap = false;
  auto* typedRect = typed.GetObject().GetBehaviour<engine::ui::RectTransform>();
  typedRect->offsetMin = {ENTRY_INSET, 0.0f};
  typedRect->offsetMax = {-ENTRY_INSET, 0.0f};
  engine::ui::Image& caret =
      AddRect(typed.GetObject(), "cheatCaret", {0.0f, 0.5f}, {0.0f, 0.5f}).AddBehaviour<engine::ui::Image>();
  caret.raycastTarget = false;
  _caret = &caret;
  cheatText = &entry.AddBehaviour<engine::ui::TextEntry>();
  cheatText->text = &typed;
  cheatText->caret = &caret;
  cheatText->maxLength = MAX_CODE_LENGTH;

  _entryButton->onClick.Add([this] {
    if (GetCurrentState() == State::Active) cheatText->Focus();
  });
}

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
      _leavingAnimationSpeed = WARDROBE_LEAVING_SPEED;
      // In cheat mode: the camera does not rise as it does for a wardrobe tile.
      states->OpenWardrobeMenu(true);
      return false;
    }
    case CheatCode::None:
      break;
  }
  return true;
}

void CheatsMenuState::OnOkButton() {
  PlayClick();
  if (!CanClose()) return;
  const bool returnToOptions = ApplyCode(cheatText->GetText());
  if (GameStatesManager* states = GameStatesManager::instance(GetScene()))
    states->CloseCheatsMenu(returnToOptions);
}

void CheatsMenuState::OnCancelButton() {
  PlayClick();
  if (!CanClose()) return;
  if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->CloseCheatsMenu(true);
}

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
  SetWidgetsOpacity(
      animation::Ease::InOutSine(1.0f - std::clamp(_leavingAnimationSpeed * progress, 0.0f, 1.0f)));
}

void CheatsMenuState::OnStateLeft() {
  _leavingAnimationSpeed = 1.0f;
  DialogState::OnStateLeft();
}

}  // namespace game::screens
