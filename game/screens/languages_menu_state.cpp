/*
 * Shows a choice of languages as flags with names beneath, and passes the one picked to the
 * localization manager before asking the states manager to close the menu. The panel is built once
 * and kept inactive. Entering the state turns it on at zero opacity, activation fades it in and
 * then lets the widgets respond, and deactivation blocks them again before the fade out. Opened
 * outside the options menu, it also borrows the options colours, keeping the preset it found on
 * entry and putting it back on deactivation.
 */
#include "game/screens/languages_menu_state.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/widget_group.h"
#include "game/animation/ease.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/screen_pictures.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

namespace {

using Language = persistence::SupportedLanguages;

// One row of the table below. The row's index also picks the entry in _buttons, _flags and
// _languageLabels, so those arrays must hold at least as many elements as the table.
struct LanguageButton {
  Language language;
  const char* name;
  // Each language's name as its speakers write it: the one word every player finds their own by.
  const char* ownName;
};

// In the order the flags stand.
constexpr std::array<LanguageButton, 5> LANGUAGE_BUTTONS{{
    {Language::English, "englishButton", "English"},
    {Language::Polish, "polishButton", "Polski"},
    {Language::Russian, "russianButton", "Русский"},
    {Language::French, "frenchButton", "Français"},
    {Language::German, "germanButton", "Deutsch"},
}};

constexpr float LABEL_FONT_SIZE = 48.0f;
constexpr float LABEL_HEIGHT = 70.0f;
// Width over height: a flag 300 wide is 200 high, which with the label's 70 makes a cell 270 high.
constexpr float FLAG_ASPECT = 1.5f;
constexpr float FLAG_GAP = 48.0f;
constexpr float WIDEST_FLAG = 300.0f;

void PlayClick(const engine::scene::Scene& scene) {
  if (presentation::AudioController* audio = presentation::AudioController::instance(scene))
    audio->PlayClickSfx();
}

}  // namespace

void LanguagesMenuState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  (void)main;
  engine::scene::Object& menu = AddRect(canvas, "languagesMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);
  for (std::size_t i = 0; i < LANGUAGE_BUTTONS.size(); ++i) {
    const LanguageButton& entry = LANGUAGE_BUTTONS[i];
    // Every cell starts at the centre in its widest size; LayOut gives it its real place and
    // width.
    engine::scene::Object& object = AddPinned(menu, entry.name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                              {WIDEST_FLAG, WIDEST_FLAG / FLAG_ASPECT + LABEL_HEIGHT});
    object.AddBehaviour<engine::ui::UiRenderer>().color = glm::vec4(0.0f);
    // The flag is painted when the screen first opens (OnStateEntered): most starts never show it.
    engine::ui::Image& flag = AddPicture(object, std::string(entry.name) + "Flag", nullptr);
    _flags[i] = &flag;
    auto* flagRect = flag.GetObject().GetBehaviour<engine::ui::RectTransform>();
    // The flag's lower edge is raised by the label's height, so the flag follows the cell's size
    // while the label keeps a fixed band at the bottom.
    flagRect->anchorMin = {0.0f, 0.0f};
    flagRect->offsetMin = {0.0f, LABEL_HEIGHT};
    engine::ui::Text& label = AddLabel(object, std::string(entry.name) + "Label", LABEL_FONT_SIZE);
    auto* labelRect = label.GetObject().GetBehaviour<engine::ui::RectTransform>();
    labelRect->anchorMax = {1.0f, 0.0f};
    labelRect->offsetMax = {0.0f, LABEL_HEIGHT};
    label.text = entry.ownName;
    label.wordWrap = false;
    _languageLabels[i] = &label;
    engine::ui::Button& button = object.AddBehaviour<engine::ui::Button>();
    _buttons[i] = &button;
    const Language language = entry.language;
    button.onClick.Add([this, language] { OnLanguageButton(language); });
    // Each button is also kept under its own named pointer. A new language needs a case here as
    // well as a row in the table.
    switch (language) {
      case Language::English:
        englishButton = &button;
        break;
      case Language::Polish:
        polishButton = &button;
        break;
      case Language::Russian:
        russianButton = &button;
        break;
      case Language::French:
        frenchButton = &button;
        break;
      case Language::German:
        germanButton = &button;
        break;
    }
  }
  const engine::ui::IconButton close = engine::ui::CreateIconButton(
      menu, "closeButton", engine::ui::GetIcon(engine::ui::Icon::Close), {1.0f, 1.0f},
      glm::vec2(-EDGE_MARGIN - BUTTON_SIZE * 0.5f), glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN);
  closeButton = close.button;
  closeButton->onClick.Add([this] { OnCloseButton(); });
  _closeButtonImage = close.image;
  menu.SetActive(false);
}

// Sizes and centres the cells for the canvas. The 4, 5 and 3 below are tied to a table of five
// languages and must change with it.
void LanguagesMenuState::LayOut(glm::vec2 canvasSize) {
  // One row when five flags fit across, else rows of three and two.
  const float usable = canvasSize.x - 2.0f * EDGE_MARGIN;
  const float inRow = (usable - 4.0f * FLAG_GAP) / 5.0f;
  // A single row is used while each flag can keep at least 225 units, that is from a usable width
  // of 5 * 225 + 4 * 48 = 1317. Below that the cells go in two columns over three rows.
  const bool oneRow = inRow >= WIDEST_FLAG * 0.75f;
  const int columns = oneRow ? 5 : 2;
  const float width = std::min(WIDEST_FLAG, (usable - (columns - 1) * FLAG_GAP) / columns);
  const glm::vec2 cell{width, width / FLAG_ASPECT + LABEL_HEIGHT};
  const int rows = oneRow ? 1 : 3;
  for (std::size_t i = 0; i < LANGUAGE_BUTTONS.size(); ++i) {
    const int row = static_cast<int>(i) / columns;
    // The last row may be short, and is centred by its own count: in two columns the fifth flag
    // has row 2, one cell in its row and so x = 0.
    const int inThisRow = std::min(columns, static_cast<int>(LANGUAGE_BUTTONS.size()) - row * columns);
    const int column = static_cast<int>(i) % columns;
    const float x = (column - (inThisRow - 1) * 0.5f) * (cell.x + FLAG_GAP);
    // Rows are spread evenly about the centre: with three rows of cells 270 high, y is 318, 0 and
    // -318.
    const float y = ((rows - 1) * 0.5f - row) * (cell.y + FLAG_GAP);
    engine::ui::Button* button = _buttons[i];
    if (!button) continue;
    auto* rect = button->GetObject().GetBehaviour<engine::ui::RectTransform>();
    rect->SetAnchoredRect({0.5f, 0.5f}, {x, y}, cell);
  }
}

// The menu closes even when there is no localization manager to take the choice.
void LanguagesMenuState::OnLanguageButton(SupportedLanguages language) {
  PlayClick(GetScene());
  if (texts::LocalizationManager* texts = texts::LocalizationManager::instance(GetScene()))
    texts->ChangeLanguage(language, true);
  OnCloseButton();
}

void LanguagesMenuState::OnCloseButton() {
  if (GameStatesManager* states = GameStatesManager::instance(GetScene()))
    states->CloseLanguagesMenu(_inOptionsMenu);
}

void LanguagesMenuState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  if (_closeButtonImage) _closeButtonImage->color = preset.closeButtonColor;
  for (engine::ui::Text* label : _languageLabels) {
    if (label) label->color = preset.textColor;
  }
}

void LanguagesMenuState::OnStateEntered() {
  for (std::size_t i = 0; i < LANGUAGE_BUTTONS.size(); ++i) {
    // A flag already painted is kept, so opening the menu again paints only those still without a
    // texture.
    if (_flags[i] && !_flags[i]->texture) _flags[i]->texture = GetFlagTexture(LANGUAGE_BUTTONS[i].language);
  }
  EnableMenu();
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene());
  if (colors) SetWidgetsColors(colors->GetCurrentPreset());
  if (!_inOptionsMenu && colors) {
    // The preset has to be read before SetOptionsPreset replaces it, since OnStateDeactivated
    // restores from this copy.
    _originalColorsPreset = colors->GetDestinationPreset();
    colors->SetOptionsPreset();
  }
  // Outside the options menu the close button is hidden, leaving the flags as the buttons to
  // press.
  if (closeButton) closeButton->GetObject().SetActive(_inOptionsMenu);
}

void LanguagesMenuState::OnStateActivating(float progress) {
  SetWidgetsOpacity(animation::Ease::InOutSine(progress));
}

void LanguagesMenuState::OnStateActivated() {
  SetWidgetsOpacity(1.0f);
  EnableWidgets();
}

void LanguagesMenuState::OnStateDeactivated() {
  // The same condition as on entry: within the options menu no preset was stored, so none is
  // restored.
  if (!_inOptionsMenu) {
    if (presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene())) {
      colors->SetPreset(_originalColorsPreset);
    }
  }
  DisableWidgets();
}

void LanguagesMenuState::OnStateLeaving(float progress) {
  // Progress is turned round, so the fade out retraces the fade in: a progress of 0.25 here gives
  // the opacity that 0.75 gave on activation.
  SetWidgetsOpacity(animation::Ease::InOutSine(1.0f - progress));
}

void LanguagesMenuState::OnStateLeft() {
  DisableMenu();
}

void LanguagesMenuState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

}  // namespace game::screens
