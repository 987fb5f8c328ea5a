/*
 * Builds and runs the parts that all dialogs share: the panel, two answers, the close cross, the
 * fades and the colours. BuildPanel fixes the order of construction and calls the derived class at
 * set points for its own content. Clicks go to the virtual answer handlers, so a derived class
 * decides what an answer does and whether it closes. Entering prepares the dialog unseen, and its
 * widgets are enabled only on activation.
 */
#include "game/screens/dialog_state.h"

#include "engine/scene/object.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_group.h"
#include "game/animation/ease.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/menu_widgets.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

void DialogState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  engine::scene::Object& menu = AddRect(canvas, _layout.menuName, {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);
  BuildContent(menu, main);
  const TextButton left = AddTextButton(menu, _layout.leftAnswerName, _layout.answerSize);
  const TextButton right = AddTextButton(menu, _layout.rightAnswerName, _layout.answerSize);
  // These are stored before OnPanelBuilt runs, so a derived class can rely on them there but not
  // in BuildContent.
  _leftAnswer = left.button;
  _rightAnswer = right.button;
  _leftAnswerText = left.text;
  _rightAnswerText = right.text;
  _leftAnswerFrame = left.frame;
  _rightAnswerFrame = right.frame;
  const CloseButton close = AddCloseButton(menu);
  closeButton = close.button;
  _closeButtonImage = close.image;
  _leftAnswer->onClick.Add([this] { OnLeftAnswer(); });
  _rightAnswer->onClick.Add([this] { OnRightAnswer(); });
  // The cross shares the right answer's handler, so dismissing the dialog and choosing that answer
  // cannot drift apart.
  closeButton->onClick.Add([this] { OnRightAnswer(); });
  OnPanelBuilt();
  menu.SetActive(false);
}

void DialogState::LayOut(glm::vec2 canvasSize) {
  (void)canvasSize;
  PlaceAnswerButtons(*_leftAnswer, *_rightAnswer, _layout.answerSize, _layout.answerGap);
}

void DialogState::PlayClick() {
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
}

void DialogState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  if (_closeButtonImage) _closeButtonImage->color = preset.closeButtonColor;
  // The derived class supplies its own widgets and the shared ones are added to that copy; null
  // entries are skipped below.
  std::vector<engine::ui::UiRenderer*> tinted = GetTintedWidgets();
  tinted.push_back(_leftAnswerText);
  tinted.push_back(_rightAnswerText);
  tinted.push_back(_leftAnswerFrame);
  tinted.push_back(_rightAnswerFrame);
  for (engine::ui::UiRenderer* widget : tinted) {
    if (widget) widget->color = preset.textColor;
  }
}

void DialogState::OnStateEntered() {
  EnableMenu();
  // Starts invisible and disabled, so nothing flashes up before the fade.
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  // Colours and texts are fetched at each opening, so changes made while the dialog was closed are
  // picked up.
  if (const presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene()))
    SetWidgetsColors(colors->GetCurrentPreset());
  const texts::LocalizationManager* localization = texts::LocalizationManager::instance(GetScene());
  if (localization && localization->languageData) SetTexts(*localization->languageData);
}

void DialogState::OnStateActivating(float progress) {
  SetWidgetsOpacity(animation::Ease::InOutSine(progress));
}

void DialogState::OnStateActivated() {
  SetWidgetsOpacity(1.0f);
  EnableWidgets();
}

void DialogState::OnStateDeactivated() {
  DisableWidgets();
}

void DialogState::OnStateLeaving(float progress) {
  // Runs the opening curve backwards: progress 0 is fully visible, progress 1 is gone.
  SetWidgetsOpacity(animation::Ease::InOutSine(1.0f - progress));
}

void DialogState::OnStateLeft() {
  DisableMenu();
}

void DialogState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

}  // namespace game::screens
