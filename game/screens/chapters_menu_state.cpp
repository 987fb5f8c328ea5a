/*
 * Lets the player pick the story or the puzzles on a small level of its own, by tapping a label or
 * by rolling Zimbor onto a marked cell. Entering loads that level; once it is shown, the labels
 * move above their markers, and each update checks where Zimbor stands. Both ways of choosing meet
 * in OnChapterButton, which records the set with the controller and then closes through
 * OnCloseButton. The _chosen flag lets only one choice through per visit, and nothing can be
 * chosen or closed while a level is loading.
 */
#include "game/screens/chapters_menu_state.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/widget_group.h"
#include "game/animation/ease.h"
#include "game/board/tile.h"
#include "game/flow/game_controller.h"
#include "game/flow/main_content.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/chapter_button_location.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/screen_pictures.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

namespace {

using animation::Ease;

constexpr float LABEL_FONT_SIZE = 64.0f;
constexpr glm::vec2 LABEL_SIZE{400.0f, 150.0f};
// The labels' height on screen, as a share of it: above the board, below the top buttons.
constexpr float LABELS_HEIGHT = 0.82f;
// The labels' backing: dark enough for their white text on any sky.
constexpr glm::vec4 LABEL_BACKING_COLOR{0.05f, 0.06f, 0.12f, 0.72f};
constexpr glm::vec4 LABEL_TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

// x is a share of the parent's width. The label is pinned by its middle, so moving the anchor
// later, as SetupLabelPosition does, centres it on the new place.
engine::ui::Button& AddLabelButton(engine::scene::Object& parent, const char* name, float x) {
  engine::scene::Object& object =
      AddPinned(parent, name, {x, LABELS_HEIGHT}, {0.5f, 0.5f}, {0.0f, 0.0f}, LABEL_SIZE);
  auto& backing = object.AddBehaviour<engine::ui::Image>();
  backing.texture = GetRoundedPanelTexture();
  backing.color = LABEL_BACKING_COLOR;
  engine::ui::Text& text = AddLabel(object, std::string(name) + "Text", LABEL_FONT_SIZE);
  text.wordWrap = false;
  text.color = LABEL_TEXT_COLOR;
  return object.AddBehaviour<engine::ui::Button>();
}

}  // namespace

void ChaptersMenuState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  _controller = main.gameController;
  // The markers' templates have to be known to the scene before OnStateEntered loads the level
  // whose decorations use them.
  ChapterButtonLocation::RegisterTemplates(canvas.GetScene());
  engine::scene::Object& menu = AddRect(canvas, "chaptersMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);
  constexpr float M = EDGE_MARGIN + BUTTON_SIZE * 0.5f;
  const engine::ui::IconButton close =
      engine::ui::CreateIconButton(menu, "closeButton", engine::ui::GetIcon(engine::ui::Icon::Close),
                                   {1.0f, 1.0f}, {-M, -M}, glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN);
  closeButton = close.button;
  _closeButtonImage = close.image;
  // The labels get a parent of their own, so the toggler can hide them while the close button
  // stays.
  chapters = &AddRect(menu, "chapters", {0.0f, 0.0f}, {1.0f, 1.0f});
  chapters->AddBehaviour<engine::ui::WidgetGroup>();
  // Where the layout puts them while the level has no place for them.
  storyButton = &AddLabelButton(*chapters, "storyButton", 0.3f);
  puzzlesButton = &AddLabelButton(*chapters, "puzzlesButton", 0.7f);
  _storyButtonText = storyButton->GetObject().GetBehaviourInChildren<engine::ui::Text>();
  _puzzlesButtonText = puzzlesButton->GetObject().GetBehaviourInChildren<engine::ui::Text>();
  closeButton->onClick.Add([this] { OnCloseButton(); });
  storyButton->onClick.Add([this] { OnChapterButton(common::LevelsType::Story); });
  puzzlesButton->onClick.Add([this] { OnChapterButton(common::LevelsType::Puzzles); });
  // The toggler's first state is labels hidden and its second is labels shown; ShowLabels and
  // HideLabels rely on that order.
  _labelsToggler.firstToggleDuration = labelsHidingDuration;
  _labelsToggler.secondToggleDuration = labelsShowingDuration;
  _labelsToggler.SetTarget(*chapters);
  _labelsToggler.Setup(GetObject(), true);
  _labelsToggler.SetInitialState(true);
  menu.SetActive(false);
}

void ChaptersMenuState::LayOut(glm::vec2 canvasSize) {
  (void)canvasSize;
  // A turned phone moves the board under the labels: they follow it.
  if (_labelsToggler.IsSecondActive()) ShowLabels();
}

// Without a controller nothing counts as loading, so OnUpdateState leaves the buttons usable.
bool ChaptersMenuState::IsLevelLoading() const {
  return _controller && _controller->IsLevelLoadingInProgress();
}

void ChaptersMenuState::SetButtonText(engine::ui::Button* button, const std::string& text) {
  if (!button) return;
  if (auto* label = button->GetObject().GetBehaviourInChildren<engine::ui::Text>()) label->text = text;
}

void ChaptersMenuState::SetTexts() {
  const texts::LocalizationManager* texts = texts::LocalizationManager::instance(GetScene());
  if (!texts || !texts->languageData) return;
  SetButtonText(storyButton, texts->languageData->misc.story);
  SetButtonText(puzzlesButton, texts->languageData->misc.puzzles);
}

void ChaptersMenuState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  if (_closeButtonImage) _closeButtonImage->color = preset.closeButtonColor;
}

void ChaptersMenuState::OnStateEntered() {
  EnableMenu();
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  if (const presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene()))
    SetWidgetsColors(colors->GetCurrentPreset());
  _labelsToggler.SetInitialState(true);
  SetTexts();
  // Forgets the choice of the last visit; otherwise OnChapterButton would turn down every new one.
  _chosen = false;
  if (_controller) _controller->LoadChaptersLevel(_afterChapterEndMode);
}

void ChaptersMenuState::OnStateActivating(float progress) {
  // Holds off taps during the fade-in. OnUpdateState makes the buttons interactable again once no
  // level is loading.
  for (engine::ui::Button* button : {closeButton, storyButton, puzzlesButton}) {
    if (button) button->interactable = false;
  }
  SetWidgetsOpacity(Ease::InOutSine(progress));
}

void ChaptersMenuState::OnStateActivated() {
  SetWidgetsOpacity(1.0f);
  EnableWidgets();
  if (!_controller) return;
  // There may be no Zimbor yet if the level is still on its way; OnLevelShown unblocks his
  // movement again when it has come.
  if (player::Zimbor* zimbor = _controller->GetZimbor()) {
    zimbor->UnblockTexts();
    zimbor->UnblockMovement();
  }
  _controller->SetLevelAnimationSpeedMultiplier(levelAnimationSpeedMultiplier);
  _controller->SetPaused(false);
  if (persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
      saved && saved->showPuzzlesLevelsPopup) {
    // Being here uses up the popup flag. It is saved at once so that it doesn't come back after a
    // restart, and only when it was set, which spares a write on other visits.
    saved->showPuzzlesLevelsPopup = false;
    saved->SaveLocal();
  }
}

void ChaptersMenuState::OnStateDeactivated() {
  DisableWidgets();
  HideLabels();
  if (!_controller) return;
  // From here on the method undoes what OnStateActivated did: normal animation speed, Zimbor
  // blocked, the game paused.
  _controller->SetLevelAnimationSpeedMultiplier(1.0f);
  // A level of the set chosen comes back.
  _controller->CloseChaptersLevel();
  // Asked for after CloseChaptersLevel, so the block falls on the Zimbor the controller holds by
  // then.
  if (player::Zimbor* zimbor = _controller->GetZimbor()) {
    zimbor->BlockMovement();
    zimbor->BlockTexts();
  }
  _controller->SetPaused(true);
}

void ChaptersMenuState::OnStateLeaving(float progress) {
  SetWidgetsOpacity(Ease::InOutSine(1.0f - progress));
}

void ChaptersMenuState::OnStateLeft() {
  DisableMenu();
  // The mode applies to one visit: OnStateEntered has passed it to LoadChaptersLevel, and the next
  // visit starts without it unless it is set again.
  _afterChapterEndMode = false;
}

void ChaptersMenuState::OnLevelShown(int levelIndex) {
  (void)levelIndex;
  ShowLabels();
  if (player::Zimbor* zimbor = _controller ? _controller->GetZimbor() : nullptr) zimbor->UnblockMovement();
}

void ChaptersMenuState::OnLevelHiding() {
  HideLabels();
}

void ChaptersMenuState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

// Looks the markers up in the scene on every call, since they come and go with the level. A label
// whose marker isn't found keeps the place it had.
void ChaptersMenuState::ShowLabels() {
  _labelsToggler.SetSecond();
  for (ChapterButtonLocation* location : GetScene().FindAllOfType<ChapterButtonLocation>()) {
    if (location->chapter == ChapterButtonLocation::PUZZLES_CHAPTER)
      SetupLabelPosition(*location, puzzlesButton);
    if (location->chapter == ChapterButtonLocation::STORY_CHAPTER) SetupLabelPosition(*location, storyButton);
  }
}

void ChaptersMenuState::HideLabels() {
  // Does nothing when the labels are hidden already, so OnLevelHiding and OnStateDeactivated may
  // both call it.
  if (_labelsToggler.IsSecondActive()) _labelsToggler.SetFirst();
}

void ChaptersMenuState::SetupLabelPosition(const ChapterButtonLocation& location,
                                           engine::ui::Button* button) {
  const presentation::CameraController* camera = presentation::CameraController::instance(GetScene());
  if (!button || !camera || !camera->GetCamera()) return;
  // The viewport point is a share of the screen, which is also what an anchor takes, so its x can
  // be used directly.
  const glm::vec3 viewport =
      camera->GetCamera()->WorldToViewportPoint(location.GetObject().transform.GetPosition());
  auto* rect = button->GetObject().GetBehaviour<engine::ui::RectTransform>();
  // Across to the place on the board, at the height the layout gave it; on a narrow phone a place near
  // the edge would push the label half off the screen, so it stops a margin inside the safe area.
  float x = viewport.x;
  const engine::ui::Canvas* canvas = rect->GetCanvas();
  const engine::ui::Rect screen =
      chapters ? engine::ui::RectTransform::GetRectOf(*chapters) : engine::ui::Rect{};
  // The limits below divide by the width, so an empty rectangle skips them and the label goes to
  // the marker's own x.
  if (canvas && screen.width > 0.0f) {
    const engine::ui::Rect safe = canvas->GetSafeRect();
    const float half = rect->GetRect().width * 0.5f + EDGE_MARGIN;
    // Turns the outermost allowed centres into shares of the parent's width. Were the margin 40, a
    // label 400 wide on a safe area of 0 to 1000 would get 240 / 1000 = 0.24 and 0.76, and a
    // marker at 0.1 would put it at 0.24.
    const float low = (safe.x + half - screen.x) / screen.width;
    const float high = (safe.x + safe.width - half - screen.x) / screen.width;
    // In a safe area narrower than the label and its margins, low exceeds high, for which
    // std::clamp is undefined; x then stays unclamped.
    if (low <= high) x = std::clamp(x, low, high);
  }
  // Both anchors get the same x, so the label moves without stretching. Their y is left alone,
  // which keeps the height from BuildPanel.
  rect->anchorMin.x = rect->anchorMax.x = x;
}

void ChaptersMenuState::OnUpdateState() {
  // Leaving waits for the chapters level to be in: until then the buttons take no tap.
  const bool loading = IsLevelLoading();
  for (engine::ui::Button* button : {closeButton, storyButton, puzzlesButton}) {
    if (button) button->interactable = !loading;
  }
  CheckZimborOnLocation();
}

void ChaptersMenuState::CheckZimborOnLocation() {
  if (_chosen || !_controller || IsLevelLoading()) return;
  if (_controller->GetLevelsState() != common::LevelsState::ChaptersOpened) return;
  const player::Zimbor* zimbor = _controller->GetZimbor();
  // Waits until Zimbor has come to rest on a tile, so rolling across a marked cell doesn't choose
  // it midway.
  if (!zimbor || zimbor->IsAnimating() || !zimbor->GetCurrentTile()) return;
  const glm::vec3 cell = zimbor->GetCurrentTile()->GetObject().transform.GetPosition();
  for (ChapterButtonLocation* location : GetScene().FindAllOfType<ChapterButtonLocation>()) {
    const glm::vec3 place = location->GetObject().transform.GetPosition();
    // Compares whole cells and ignores height: 2.98 and 3.02 both round to 3 and match, where the
    // raw floats would not.
    if (std::round(place.x) != std::round(cell.x) || std::round(place.z) != std::round(cell.z)) continue;
    if (location->chapter == ChapterButtonLocation::STORY_CHAPTER) OnChapterButton(common::LevelsType::Story);
    if (location->chapter == ChapterButtonLocation::PUZZLES_CHAPTER)
      OnChapterButton(common::LevelsType::Puzzles);
    // Stops at the first marker under Zimbor; choosing may have begun to close the level these
    // markers belong to.
    return;
  }
}

void ChaptersMenuState::OnChapterButton(common::LevelsType levelsType) {
  if (IsLevelLoading() || _chosen) return;
  // The puzzles stay closed until the story has opened them.
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  // A locked set returns before _chosen is set, so Zimbor may stand on its marker, where this is
  // tried again on each update, and still roll on to the story. With no saved game the puzzles
  // count as open.
  if (levelsType == common::LevelsType::Puzzles && saved && !saved->arePuzzlesUnlocked) return;
  // Set before closing starts, so that the next update, with Zimbor still on the marker, doesn't
  // choose again.
  _chosen = true;
  // Has to come before OnCloseButton: the controller needs the new set by the time
  // CloseChaptersLevel brings back a level.
  if (_controller) _controller->SetLevelsType(levelsType);
  OnCloseButton();
}

// Also the way out without a choice; the controller's set then stays as it was.
void ChaptersMenuState::OnCloseButton() {
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
  if (IsLevelLoading()) {
    // Closing is refused while a level loads, so the choice is freed again and can be made once it
    // is in.
    _chosen = false;
    return;
  }
  if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->CloseChaptersMenu();
}

}  // namespace game::screens
