/*
 * Fills the interface panel of a screen that shows one small level at a time with its title and
 * description, and remembers how far the player has read. Entering works out the entry to open and
 * asks the level controller for it. The controller's showing and hiding notifications, forwarded
 * by the screen machine, then fade the labels and move the saved reading mark. The arrows only
 * change the requested entry and ask for another level, so the texts follow the level and not the
 * tap. BuildPanel has to run first, since it stores the controller, the widgets and the fades that
 * the hooks use.
 */
#include "game/screens/encyclopedia_state.h"

#include <algorithm>
#include <memory>

#include "engine/scene/object.h"
#include "engine/ui/icons.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/widget_group.h"
#include "game/animation/ease.h"
#include "game/flow/game_controller.h"
#include "game/flow/main_content.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

namespace {

using animation::Ease;

constexpr float TITLE_FONT_SIZE = 76.0f;
constexpr float DESCRIPTION_FONT_SIZE = 48.0f;
constexpr float DESCRIPTION_HEIGHT = 330.0f;
constexpr float MARKER_SIZE = 42.0f;

engine::ui::Button& AddIconButton(engine::scene::Object& parent, const char* name, engine::ui::Icon icon,
                                  glm::vec2 anchor, glm::vec2 centre) {
  return *engine::ui::CreateIconButton(parent, name, engine::ui::GetIcon(icon), anchor, centre,
                                       glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN)
              .button;
}

engine::ui::UiRenderer* FindButtonImage(engine::ui::Button* button) {
  return button ? button->GetObject().GetBehaviourInChildren<engine::ui::VectorImage>() : nullptr;
}

std::shared_ptr<const engine::ui::VectorShape> MakeMarkerShape() {
  auto shape = std::make_shared<engine::ui::VectorShape>();
  shape->Circle({12.0f, 12.0f}, 10.0f);
  return shape;
}

// A missing label is skipped, so laying out before BuildPanel does nothing. The pivot is given
// apart from the anchor: both at {0.5, 1} hang the text from the top centre, both at {0.5, 0}
// stand it on the bottom centre.
void Place(engine::ui::Text* text, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  if (!text) return;
  auto* rect = text->GetObject().GetBehaviour<engine::ui::RectTransform>();
  rect->pivot = pivot;
  rect->SetAnchoredRect(anchor, position, size);
  rect->insideSafeArea = true;
}

}  // namespace

void EncyclopediaState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  _controller = main.gameController;
  engine::scene::Object& menu = AddRect(canvas, "encyclopediaMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  // The group must be added before SetMenu, which looks it up once; without it the panel's opacity
  // and input calls would do nothing.
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);
  // Buttons are placed by their centre, so half a button is added to the margin to leave
  // EDGE_MARGIN between the canvas side and the button's edge. The signs point inward from each
  // corner: the bottom right anchor {1, 0} takes {-M, M}.
  constexpr float M = EDGE_MARGIN + BUTTON_SIZE * 0.5f;
  restartLevelButton =
      &AddIconButton(menu, "restartLevelButton", engine::ui::Icon::Restart, {0.0f, 1.0f}, {M, -M});
  closeButton = &AddIconButton(menu, "closeButton", engine::ui::Icon::Close, {1.0f, 1.0f}, {-M, -M});
  previousLevelButton =
      &AddIconButton(menu, "previousLevelButton", engine::ui::Icon::Previous, {0.0f, 0.0f}, {M, M});
  nextLevelButton = &AddIconButton(menu, "nextLevelButton", engine::ui::Icon::Next, {1.0f, 0.0f}, {-M, M});

  engine::scene::Object& marker =
      AddPinned(nextLevelButton->GetObject(), "encyclopediaEntryImage", {1.0f, 1.0f}, {0.5f, 0.5f},
                {-12.0f, -12.0f}, glm::vec2(MARKER_SIZE));
  auto& markerImage = marker.AddBehaviour<engine::ui::VectorImage>();
  markerImage.shape = MakeMarkerShape();
  // The marker lies on the next button's corner, and a tap there must reach the button beneath.
  markerImage.raycastTarget = false;
  encyclopediaEntryImage = &markerImage;

  titleLabel = &AddLabel(menu, "titleLabel", TITLE_FONT_SIZE);
  titleLabel->wordWrap = true;
  descriptionLabel = &AddLabel(menu, "descriptionLabel", DESCRIPTION_FONT_SIZE);
  descriptionLabel->verticalAlignment = engine::ui::VerticalAlignment::Bottom;

  closeButton->onClick.Add([this] { OnCloseButton(); });
  previousLevelButton->onClick.Add([this] { OnPreviousButton(); });
  nextLevelButton->onClick.Add([this] { OnNextButton(); });
  restartLevelButton->onClick.Add([this] { OnRestartLevelButton(); });
  _closeButtonImage = FindButtonImage(closeButton);
  _previousLevelButtonImage = FindButtonImage(previousLevelButton);
  _nextLevelButtonImage = FindButtonImage(nextLevelButton);
  _restartLevelButtonImage = FindButtonImage(restartLevelButton);

  // In both togglers the first side is hidden and the second is shown, which is why the hiding
  // durations go to the first and why true stands for hidden in SetInitialState and SetState.
  _labelsToggler.firstToggleDuration = labelsHidingDuration;
  _labelsToggler.secondToggleDuration = labelsShowingDuration;
  // Progress is used as opacity through the easing, so 0 is hidden and 1 is shown; the finish
  // callback then sets the exact end value.
  _labelsToggler.SetOnUpdate([this](float progress, bool) { SetLabelsOpacity(Ease::InOutSine(progress)); });
  _labelsToggler.SetOnFinished([this](bool hidden) { SetLabelsOpacity(hidden ? 0.0f : 1.0f); });
  _labelsToggler.Setup(GetObject(), true);
  _encyclopediaEntryToggler.firstToggleDuration = encyclopediaEntryHidingDuration;
  _encyclopediaEntryToggler.secondToggleDuration = encyclopediaEntryShowingDuration;
  _encyclopediaEntryToggler.SetTarget(markerImage);
  _encyclopediaEntryToggler.Setup(GetObject(), true);
  _encyclopediaEntryToggler.SetInitialState(true);
  // The panel stays inactive until OnStateEntered enables it.
  menu.SetActive(false);
}

void EncyclopediaState::LayOut(glm::vec2 canvasSize) {
  constexpr float M = EDGE_MARGIN;
  constexpr float ROW = BUTTON_SIZE + BUTTON_GAP;
  // Width left for a centred text once each side has given up the margin, a button and a gap. If M
  // were 40 and ROW 140, a canvas 1000 wide would leave 1000 - 2 * 180 = 640.
  const float between = canvasSize.x - 2.0f * (M + ROW);
  Place(titleLabel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -M}, {between, BUTTON_SIZE * 1.4f});
  // Sideways the description sits between the arrows; upright it needs the whole width above them.
  const bool sideways = canvasSize.x > canvasSize.y;
  if (sideways) {
    Place(descriptionLabel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, M}, {between, DESCRIPTION_HEIGHT});
  } else {
    // Raised by one button row to clear the arrows. The text is centred, so taking off 4 * M
    // leaves 2 * M free on each side. A square canvas takes this branch too.
    Place(descriptionLabel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, M + ROW},
          {canvasSize.x - 4.0f * M, DESCRIPTION_HEIGHT});
  }
}

bool EncyclopediaState::IsLevelLoading() const {
  return _controller && _controller->IsLevelLoadingInProgress();
}

void EncyclopediaState::PlayClick() {
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
}

// One past the reading mark while entries remain unread: mark 3 of 5 gives 4, mark 5 of 5 stays at
// 5, and mark 0 of 0 is raised to 1.
int EncyclopediaState::FindCurrentLevel() const {
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  if (!saved) return 1;
  const int last = saved->lastUnlockedEncyclopediaEntry;
  const int count = CountUnlockedEntries();
  const int found = std::max(last + (last < count ? 1 : 0), 1);
  // Caps the result at _maxEncyclopediaLevel, which is 1 until the screen is first entered;
  // OnStateEntered therefore refreshes that field before calling here.
  return std::min(found, std::max(_maxEncyclopediaLevel, 1));
}

// Counts one entry when there is no saved game. The controller turns the saved number into what
// can be shown; without a controller the saved number is used as it is.
int EncyclopediaState::CountUnlockedEntries() const {
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  const int unlocked = saved ? saved->unlockedEncyclopediaEntries : 1;
  return _controller ? _controller->CountShownEncyclopediaEntries(unlocked) : unlocked;
}

bool EncyclopediaState::HasUnreadEntry() const {
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  return saved && saved->lastUnlockedEncyclopediaEntry < CountUnlockedEntries();
}

void EncyclopediaState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  if (_closeButtonImage) _closeButtonImage->color = preset.closeButtonColor;
  for (engine::ui::UiRenderer* image :
       {_previousLevelButtonImage, _nextLevelButtonImage, encyclopediaEntryImage}) {
    if (image) image->color = preset.arrowButtonColor;
  }
  if (_restartLevelButtonImage) _restartLevelButtonImage->color = preset.buttonColor;
  if (titleLabel) titleLabel->color = preset.textColor;
  if (descriptionLabel) descriptionLabel->color = preset.textColor;
}

void EncyclopediaState::SetLabelsOpacity(float opacity) {
  if (titleLabel) titleLabel->SetAlpha(opacity);
  if (descriptionLabel) descriptionLabel->SetAlpha(opacity);
}

// The text is swapped at once and only the opacity is animated, so the change looks smooth when
// HideLabels has run before. Without a localization manager the old text fades in again.
void EncyclopediaState::ShowLabels(int levelIndex) {
  if (const texts::LocalizationManager* texts = texts::LocalizationManager::instance(GetScene())) {
    const texts::LanguageData::EncyclopediaEntry& entry = texts->GetEncyclopediaEntry(levelIndex);
    if (titleLabel) titleLabel->text = entry.title;
    if (descriptionLabel) descriptionLabel->text = entry.description;
  }
  _labelsToggler.SetSecond();
}

void EncyclopediaState::HideLabels() {
  _labelsToggler.SetFirst();
}

// The mark is the highest entry shown, not a list: showing entry 5 makes 1 to 5 count as read, and
// going back to 2 changes nothing. The game is saved only when the mark rises.
void EncyclopediaState::UpdateLastUnlockedEncyclopediaEntry(int levelIndex) {
  persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  if (!saved) return;
  if (saved->lastUnlockedEncyclopediaEntry < levelIndex) {
    saved->lastUnlockedEncyclopediaEntry = levelIndex;
    saved->Save();
  }
  // Comes after the mark has moved, because HasUnreadEntry compares that mark with the unlocked
  // count; on the last unread entry this starts the marker's fade out.
  _encyclopediaEntryToggler.SetState(!HasUnreadEntry());
}

void EncyclopediaState::OnStateEntered() {
  EnableMenu();
  // Clears the opacity left from an earlier visit before the fade in starts.
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  if (const presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene()))
    SetWidgetsColors(colors->GetCurrentPreset());
  // Sets the hidden side without a fade, so that the later ShowLabels has a change to animate.
  _labelsToggler.SetInitialState(true);
  SetLabelsOpacity(0.0f);
  // Only entries with a level of their own can be shown.
  _maxEncyclopediaLevel = std::max(CountUnlockedEntries(), 1);
  _currentEncyclopediaLevel = FindCurrentLevel();
  _encyclopediaEntryToggler.SetInitialState(!HasUnreadEntry());
  // The level is requested as the fade begins, so it may be ready before or after the screen
  // becomes active; OnStateActivated and OnLevelShowing cover the two cases.
  if (_controller) _controller->LoadEncyclopediaLevel(_currentEncyclopediaLevel, true);
}

void EncyclopediaState::OnStateActivating(float progress) {
  // The group already blocks input here, but EnableWidgets will lift that at the end of the fade.
  // The button's own flag keeps closing off until OnUpdateState finds no level loading.
  if (closeButton) closeButton->interactable = false;
  SetWidgetsOpacity(Ease::InOutSine(progress));
}

void EncyclopediaState::OnStateActivated() {
  // The fade's last step stays below 1, so full opacity has to be set here.
  SetWidgetsOpacity(1.0f);
  EnableWidgets();
  if (!_controller) return;
  if (player::Zimbor* zimbor = _controller->GetZimbor()) {
    zimbor->UnblockTexts();
    zimbor->UnblockMovement();
  }
  // The screen machine drops level notifications during a change of screen, so a level that
  // appeared during the fade was never announced here. This catches up on its labels and reading
  // mark; a level still loading is left to OnLevelShowing.
  if (!IsLevelLoading() && _controller->IsEncyclopediaLevelLoaded()) {
    ShowLabels(_controller->GetCurrentLevelIndex());
    UpdateLastUnlockedEncyclopediaEntry(_controller->GetCurrentLevelIndex());
  }
  // Holds only while this screen is active: OnStateDeactivated puts the multiplier back to 1.
  _controller->SetLevelAnimationSpeedMultiplier(levelAnimationSpeedMultiplier);
  _controller->SetPaused(false);
}

// Runs at the start of the hand-over, before the fade out, and undoes OnStateActivated. Zimbor is
// blocked while the encyclopedia level is still there, and only then is the level closed.
void EncyclopediaState::OnStateDeactivated() {
  DisableWidgets();
  HideLabels();
  if (!_controller) return;
  if (player::Zimbor* zimbor = _controller->GetZimbor()) {
    zimbor->BlockMovement();
    zimbor->BlockTexts();
  }
  _controller->CloseEncyclopediaLevel();
  _controller->SetLevelAnimationSpeedMultiplier(1.0f);
}

void EncyclopediaState::OnStateLeaving(float progress) {
  SetWidgetsOpacity(Ease::InOutSine(1.0f - progress));
}

void EncyclopediaState::OnStateLeft() {
  DisableMenu();
}

void EncyclopediaState::OnLevelShowing(int levelIndex) {
  ShowLabels(levelIndex);
  UpdateLastUnlockedEncyclopediaEntry(levelIndex);
}

void EncyclopediaState::OnLevelShown(int levelIndex) {
  (void)levelIndex;
  // OnStateActivated runs once per opening, so for levels reached later with the arrows movement
  // is released here.
  if (player::Zimbor* zimbor = _controller ? _controller->GetZimbor() : nullptr) zimbor->UnblockMovement();
}

void EncyclopediaState::OnLevelHiding() {
  HideLabels();
}

void EncyclopediaState::OnUpdateState() {
  // Closing waits for the entry's level to be in: until then the button takes no tap.
  if (closeButton) closeButton->interactable = !IsLevelLoading();
}

void EncyclopediaState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

void EncyclopediaState::ShowEntry(int entry) {
  // Moved at once, before the level has loaded, so a quick second tap steps on from the requested
  // entry and not from the one on screen.
  _currentEncyclopediaLevel = entry;
  if (_controller) _controller->LoadEncyclopediaLevel(entry, false);
}

void EncyclopediaState::OnPreviousButton() {
  PlayClick();
  // Wraps round: with 5 entries, 1 goes to 5, and OnNextButton takes 5 back to 1. With a single
  // entry both arrows ask for entry 1 again.
  ShowEntry(_currentEncyclopediaLevel <= 1 ? _maxEncyclopediaLevel : _currentEncyclopediaLevel - 1);
}

void EncyclopediaState::OnNextButton() {
  PlayClick();
  ShowEntry(_currentEncyclopediaLevel >= _maxEncyclopediaLevel ? 1 : _currentEncyclopediaLevel + 1);
}

void EncyclopediaState::OnRestartLevelButton() {
  PlayClick();
  if (_controller) _controller->RestartLevel(false);
}

void EncyclopediaState::OnCloseButton() {
  PlayClick();
  // The back key also lands here and does not look at the button's interactable flag, so loading
  // is checked again.
  if (IsLevelLoading()) return;
  if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->CloseEncyclopedia();
}

}  // namespace game::screens
