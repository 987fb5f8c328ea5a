#include "game/screens/reset_progress_menu_state.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_group.h"
#include "game/animation/ease.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/menu_widgets.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

namespace {

constexpr glm::vec2 WARNING_SIZE{900.0f, 330.0f};
constexpr glm::vec2 ANSWER_SIZE{380.0f, BUTTON_SIZE};
constexpr float ANSWER_GAP = 60.0f;
constexpr float WARNING_FONT_SIZE = 56.0f;

}  // namespace

void ResetProgressMenuState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  (void)main;
  engine::scene::Object& menu = AddRect(canvas, "resetProgressMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);
  engine::scene::Object& warning =
      AddPinned(menu, "resetProgressWarning", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}, WARNING_SIZE);
  resetProgressLabel = &AddLabel(warning, "resetProgressLabel", WARNING_FONT_SIZE);
  const TextButton yes = AddTextButton(menu, "yesButton", ANSWER_SIZE);
  const TextButton no = AddTextButton(menu, "noButton", ANSWER_SIZE);
  yesButton = yes.button;
  noButton = no.button;
  _yesText = yes.text;
  _noText = no.text;
  _yesFrame = yes.frame;
  _noFrame = no.frame;
  const CloseButton close = AddCloseButton(menu);
  closeButton = close.button;
  _closeButtonImage = close.image;
  yesButton->onClick.Add([this] { OnYesButton(); });
  noButton->onClick.Add([this] { OnNoButton(); });
  closeButton->onClick.Add([this] { OnNoButton(); });
  menu.SetActive(false);
}

void ResetProgressMenuState::LayOut(glm::vec2 canvasSize) {
  (void)canvasSize;
  // The answers under the warning, the safe one on the right where a thumb rests.
  PlaceAnswerButtons(*yesButton, *noButton, ANSWER_SIZE, ANSWER_GAP);
}

std::vector<GameState::TextWidget> ResetProgressMenuState::GetTextWidgets() const {
  return {{"options.resetProgressWarning", resetProgressLabel},
          {"options.yes", _yesText},
          {"options.no", _noText}};
}

void ResetProgressMenuState::Close(bool resetProgress) {
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
  // Only from the shown dialog: a tap during its hand-over neither arms nor drops a reset.
  if (GetCurrentState() != State::Active) return;
  if (GameStatesManager* states = GameStatesManager::instance(GetScene()))
    states->CloseResetProgressMenu(resetProgress);
}

void ResetProgressMenuState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  if (_closeButtonImage) _closeButtonImage->color = preset.closeButtonColor;
  for (engine::ui::UiRenderer* widget :
       {static_cast<engine::ui::UiRenderer*>(resetProgressLabel),
        static_cast<engine::ui::UiRenderer*>(_yesText), static_cast<engine::ui::UiRenderer*>(_noText),
        _yesFrame, _noFrame}) {
    if (widget) widget->color = preset.textColor;
  }
}

void ResetProgressMenuState::OnStateEntered() {
  EnableMenu();
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  if (const presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene()))
    SetWidgetsColors(colors->GetCurrentPreset());
  const texts::LocalizationManager* localization = texts::LocalizationManager::instance(GetScene());
  if (localization && localization->languageData) {
    resetProgressLabel->text = localization->languageData->options.resetProgressWarning;
    _yesText->text = localization->languageData->options.yes;
    _noText->text = localization->languageData->options.no;
  }
}

void ResetProgressMenuState::OnStateActivating(float progress) {
  SetWidgetsOpacity(animation::Ease::InOutSine(progress));
}

void ResetProgressMenuState::OnStateActivated() {
  SetWidgetsOpacity(1.0f);
  EnableWidgets();
}

void ResetProgressMenuState::OnStateDeactivated() {
  DisableWidgets();
}

void ResetProgressMenuState::OnStateLeaving(float progress) {
  SetWidgetsOpacity(animation::Ease::InOutSine(1.0f - progress));
}

void ResetProgressMenuState::OnStateLeft() {
  DisableMenu();
}

void ResetProgressMenuState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

}  // namespace game::screens
