/*
 * Shows every achievement as a row with a picture, a title and a description, and fades the list
 * in and out over the level or the options screen. BuildPanel creates the widgets once, hidden;
 * LayOut places the rows for the canvas; each entry reads the saved flags and texts afresh before
 * colouring them. The state hooks then drive opacity and camera height together from one eased
 * progress value. Whether the screen was opened from the options decides if it changes the sky and
 * the camera at all, so the return state has to stay set until leaving is over.
 */
#include "game/screens/achievements_menu_state.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/widget_group.h"
#include "game/animation/ease.h"
#include "game/persistence/saved_game.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/achievement_icons.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/options_menu_state.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

namespace {

constexpr float HEADER_FONT_SIZE = 60.0f;
constexpr float HEADER_HEIGHT = BUTTON_SIZE;
constexpr float TITLE_FONT_SIZE = 42.0f;
constexpr float DESCRIPTION_FONT_SIZE = 34.0f;
constexpr float ICON_SIZE = 96.0f;
constexpr float ICON_GAP = 24.0f;
constexpr float TITLE_HEIGHT = 52.0f;
constexpr float COLUMN_GAP = 60.0f;
// No row taller than this, however much room there is: the list reads as one block.
constexpr float TALLEST_ROW = 150.0f;
constexpr float WIDEST_COLUMN = 1000.0f;
// How far the camera rises while the screen shows, so the level leaves the list to the sky; an upright
// phone sees farther up and down.
constexpr float MENU_CAMERA_OFFSET = 20.0f;
constexpr float UPRIGHT_MENU_CAMERA_OFFSET = 45.0f;

}  // namespace

// Has to run before the other methods that touch the rows: LayOut, ShowFlagsAndTexts and
// SetWidgetsColors use the row pointers without checking them.
void AchievementsMenuState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  (void)main;
  engine::scene::Object& menu = AddRect(canvas, "achievementsMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.GetBehaviour<engine::ui::RectTransform>()->insideSafeArea = true;
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);
  headerLabel = &AddLabel(menu, "headerLabel", HEADER_FONT_SIZE);
  auto* headerRect = headerLabel->GetObject().GetBehaviour<engine::ui::RectTransform>();
  headerRect->anchorMin = {0.0f, 1.0f};
  // The close button covers the strip from EDGE_MARGIN to EDGE_MARGIN + BUTTON_SIZE at the right.
  // The header stops where it begins and leaves the same room at the left, so its text stays
  // centred.
  headerRect->offsetMin = {EDGE_MARGIN + BUTTON_SIZE, -EDGE_MARGIN - HEADER_HEIGHT};
  headerRect->offsetMax = {-EDGE_MARGIN - BUTTON_SIZE, -EDGE_MARGIN};
  headerLabel->wordWrap = false;

  for (std::size_t i = 0; i < _rows.size(); ++i) {
    Row& row = _rows[i];
    const std::string name = "achievement" + std::to_string(i);
    // Size and place are only a start; LayOut sets both once the canvas size is known.
    row.object =
        &AddPinned(menu, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {WIDEST_COLUMN, TALLEST_ROW});
    // Anchored to the middle of the row's left edge, so the picture stays centred when LayOut
    // makes the row lower.
    engine::scene::Object& iconObject = AddRect(*row.object, name + "Icon", {0.0f, 0.5f}, {0.0f, 0.5f},
                                                {0.0f, -ICON_SIZE * 0.5f}, {ICON_SIZE, ICON_SIZE * 0.5f});
    row.icon = &iconObject.AddBehaviour<engine::ui::VectorImage>();
    row.title = &AddLabel(*row.object, name + "Title", TITLE_FONT_SIZE);
    auto* titleRect = row.title->GetObject().GetBehaviour<engine::ui::RectTransform>();
    titleRect->anchorMin = {0.0f, 1.0f};
    titleRect->offsetMin = {ICON_SIZE + ICON_GAP, -TITLE_HEIGHT};
    titleRect->offsetMax = {0.0f, 0.0f};
    row.title->horizontalAlignment = engine::ui::HorizontalAlignment::Left;
    row.title->verticalAlignment = engine::ui::VerticalAlignment::Bottom;
    row.title->wordWrap = false;
    row.description = &AddLabel(*row.object, name + "Description", DESCRIPTION_FONT_SIZE);
    auto* descriptionRect = row.description->GetObject().GetBehaviour<engine::ui::RectTransform>();
    // The description takes what the title leaves: in a row 150 high, 150 - 52 = 98. A lower row
    // shortens the description and not the title.
    descriptionRect->offsetMin = {ICON_SIZE + ICON_GAP, 0.0f};
    descriptionRect->offsetMax = {0.0f, -TITLE_HEIGHT};
    row.description->horizontalAlignment = engine::ui::HorizontalAlignment::Left;
    row.description->verticalAlignment = engine::ui::VerticalAlignment::Top;
  }

  const engine::ui::IconButton close = engine::ui::CreateIconButton(
      menu, "closeButton", engine::ui::GetIcon(engine::ui::Icon::Close), {1.0f, 1.0f},
      glm::vec2(-EDGE_MARGIN - BUTTON_SIZE * 0.5f), glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN);
  closeButton = close.button;
  // The handler keeps a pointer to this state, which therefore has to outlive the button's clicks.
  closeButton->onClick.Add([this] { OnCloseButton(); });
  _closeButtonImage = close.image;
  menu.SetActive(false);
}

void AchievementsMenuState::LayOut(glm::vec2 canvasSize) {
  const int count = static_cast<int>(_rows.size());
  // A square canvas counts as upright and gets one column.
  const bool sideways = canvasSize.x > canvasSize.y;
  _isUpright = !sideways;
  const int columns = sideways ? 2 : 1;
  // Rounds up, so an odd count puts the extra row in the first column. Fourteen rows give (14 + 1)
  // / 2 = 7 sideways and 14 upright.
  const int rowsPerColumn = (count + columns - 1) / columns;
  const float usableWidth = canvasSize.x - 2.0f * EDGE_MARGIN - (columns - 1) * COLUMN_GAP;
  const float columnWidth = std::min(WIDEST_COLUMN, usableWidth / static_cast<float>(columns));
  const float top = EDGE_MARGIN + HEADER_HEIGHT + EDGE_MARGIN;
  // Rows shrink together when the canvas is low, so that the last one still ends at least
  // EDGE_MARGIN above the bottom.
  const float rowHeight =
      std::min(TALLEST_ROW, (canvasSize.y - top - EDGE_MARGIN) / static_cast<float>(rowsPerColumn));
  for (int i = 0; i < count; ++i) {
    const int column = i / rowsPerColumn;
    const int line = i % rowsPerColumn;
    // Spreads the columns evenly about the canvas's middle. Two columns 1000 wide have their
    // centres at -530 and 530, a single one at 0.
    const float x = (static_cast<float>(column) - (columns - 1) * 0.5f) * (columnWidth + COLUMN_GAP);
    auto* rect = _rows[static_cast<std::size_t>(i)].object->GetBehaviour<engine::ui::RectTransform>();
    rect->pivot = {0.5f, 1.0f};
    rect->SetAnchoredRect({0.5f, 1.0f}, {x, -top - static_cast<float>(line) * rowHeight},
                          {columnWidth, rowHeight});
  }
}

// Row i stands for achievement i in the saved flags, the texts and the icons alike. Without
// language data the texts stay as they were.
void AchievementsMenuState::ShowFlagsAndTexts() {
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  const texts::LocalizationManager* localization = texts::LocalizationManager::instance(GetScene());
  const texts::LanguageData* data =
      localization && localization->languageData ? &*localization->languageData : nullptr;
  if (headerLabel && data) headerLabel->text = data->options.achievements;
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    Row& row = _rows[i];
    // With no saved game, or one that holds fewer achievements than there are rows, the row counts
    // as locked.
    row.unlocked = saved && i < saved->achievementsData.size() && saved->achievementsData[i].isUnlocked;
    row.icon->shape = row.unlocked ? GetAchievementIcon(static_cast<persistence::Achievement>(i))
                                   : GetLockedAchievementIcon();
    if (data) {
      row.title->text = data->achievements[i].title;
      row.description->text = data->achievements[i].description;
    }
  }
}

bool AchievementsMenuState::IsOverOptions() const {
  const GameStatesManager* states = GameStatesManager::instance(GetScene());
  // The test for a null return state matters: without it, a missing options state and a missing
  // return state would compare equal.
  return states && _returnState && _returnState == states->optionsMenuState;
}

// Answers from the flags as last shown by ShowFlagsAndTexts, not from the saved game itself. An
// index out of range gives false.
bool AchievementsMenuState::IsShownUnlocked(int index) const {
  return index >= 0 && index < static_cast<int>(_rows.size()) &&
         _rows[static_cast<std::size_t>(index)].unlocked;
}

void AchievementsMenuState::OnCloseButton() {
  GameStatesManager* states = GameStatesManager::instance(GetScene());
  // A second tap during the change to another screen is dropped, before the click sound.
  if (!states || states->IsStateChanging()) return;
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
  GameState* back = _returnState;
  if (!back) back = states->gameplayState;
  states->ChangeState(back, states->optionsMenuHideDuration);
}

// Icon colours depend on each row's unlocked flag, so ShowFlagsAndTexts has to run first, as it
// does in OnStateEntered.
void AchievementsMenuState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  if (_closeButtonImage) _closeButtonImage->color = preset.closeButtonColor;
  if (headerLabel) headerLabel->color = preset.textColor;
  for (Row& row : _rows) {
    // The earned pictures in the buttons' colour, the padlocks in the texts' (both readable on the sky).
    row.icon->color = row.unlocked ? preset.buttonColor : preset.textColor;
    row.title->color = preset.textColor;
    row.description->color = preset.textColor;
  }
}

void AchievementsMenuState::OnStateEntered() {
  EnableMenu();
  // The menu becomes active fully transparent and takes no input; OnStateActivating brings it up
  // and OnStateActivated lets the widgets respond.
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  ShowFlagsAndTexts();
  presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene());
  if (colors) {
    // Opened over a level, the screen brings the options' calm sky; over the options it keeps it.
    _originalColorsPreset = colors->GetDestinationPreset();
    // Has to follow the saving of the original preset; the other way round, OnStateDeactivated
    // would restore the options' colours over the level.
    if (!IsOverOptions()) colors->SetOptionsPreset();
    SetWidgetsColors(colors->GetCurrentPreset());
  }
}

void AchievementsMenuState::RaiseCamera(float share) {
  // Over the options screen the camera has risen already.
  if (IsOverOptions()) return;
  if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene()))
    camera->SetY(camera->GetInitialY() +
                 (_isUpright ? UPRIGHT_MENU_CAMERA_OFFSET : MENU_CAMERA_OFFSET) * share);
}

void AchievementsMenuState::OnStateActivating(float progress) {
  SetWidgetsOpacity(animation::Ease::InOutSine(progress));
  RaiseCamera(animation::Ease::InOutSine(progress));
}

void AchievementsMenuState::OnStateActivated() {
  // Sets the end values outright, so the result doesn't depend on the last progress step having
  // reached 1.
  SetWidgetsOpacity(1.0f);
  RaiseCamera(1.0f);
  EnableWidgets();
}

void AchievementsMenuState::OnStateDeactivated() {
  // The saved preset goes back only where OnStateEntered replaced the colours; over the options
  // there is nothing to undo.
  if (!IsOverOptions()) {
    if (presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene()))
      colors->SetPreset(_originalColorsPreset);
  }
  DisableWidgets();
}

void AchievementsMenuState::OnStateLeaving(float progress) {
  // Runs the entry curve backwards: at progress 0.25 the opacity is InOutSine(0.75), about 0.85.
  SetWidgetsOpacity(animation::Ease::InOutSine(1.0f - progress));
  RaiseCamera(animation::Ease::InOutSine(1.0f - progress));
}

void AchievementsMenuState::OnStateLeft() {
  // Puts the camera exactly at its initial height, whatever the last leaving step was.
  RaiseCamera(0.0f);
  DisableMenu();
}

void AchievementsMenuState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

}  // namespace game::screens
