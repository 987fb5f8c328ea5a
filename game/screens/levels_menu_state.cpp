/*
 * Runs the level choice over a level that stays live behind it. BuildPanel comes first: it makes
 * the widgets, keeps the game controller and prepares the togglers that the state callbacks use.
 * Entering, activating, leaving and left then move camera size, panel opacity and animation speed
 * together through ApplyHandOver, from 0 to 1 and back to 0. Buttons, swipes and the strip ask the
 * controller for a level, and its answer comes back through OnLevelShowing and OnLevelHiding,
 * which refresh the label, the unlock tab and the strip. The sub-state decides whether a tap in
 * the middle plays or unlocks, and the touch flags keep one touch from counting twice.
 */
#include "game/screens/levels_menu_state.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/icons.h"
#include "engine/ui/pointer.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/widget_group.h"
#include "game/animation/ease.h"
#include "game/board/consts.h"
#include "game/common/level_catalogue.h"
#include "game/flow/game_controller.h"
#include "game/flow/main_content.h"
#include "game/persistence/saved_game.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/screen_pictures.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

namespace {

using animation::Ease;

constexpr float LABEL_FONT_SIZE = 96.0f;
constexpr float LABEL_HEIGHT = 150.0f;
constexpr float TAB_FONT_SIZE = 56.0f;
constexpr glm::vec2 TAB_SIZE{420.0f, 150.0f};
// The strip stands this far above the bottom edge, clear of a phone's home bar.
constexpr float STRIP_BOTTOM = 60.0f;
// The tab's backing: dark enough for its white label on any sky.
constexpr glm::vec4 TAB_BACKING_COLOR{0.05f, 0.06f, 0.12f, 0.72f};

// The picture sits on a child of the button, so the colour has to be set there. The result may be
// null, which SetWidgetsColors checks before it paints.
engine::ui::UiRenderer* FindButtonImage(engine::ui::Button* button) {
  return button ? button->GetObject().GetBehaviourInChildren<engine::ui::VectorImage>() : nullptr;
}

engine::ui::Button& AddIconButton(engine::scene::Object& parent, const char* name, engine::ui::Icon icon,
                                  glm::vec2 anchor, glm::vec2 centre) {
  return *engine::ui::CreateIconButton(parent, name, engine::ui::GetIcon(icon), anchor, centre,
                                       glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN)
              .button;
}

// Points into the manager's own data, or is null while there is no manager or no language loaded.
// Callers ask again at each use and do not keep the pointer, so a change of language cannot leave
// them with old text.
const texts::LanguageData* Language(const engine::scene::Scene& scene) {
  const texts::LocalizationManager* texts = texts::LocalizationManager::instance(scene);
  return texts && texts->languageData ? &*texts->languageData : nullptr;
}

}  // namespace

// The controller is taken before anything else because the strip's Init needs it further down.
// Each click handler captures this state, so the state has to outlive the widgets it builds here.
void LevelsMenuState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  _controller = main.gameController;
  engine::scene::Object& menu = AddRect(canvas, "levelsMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);

  // Under everything else, so the buttons and the strip take their own taps.
  engine::scene::Object& middle = AddRect(menu, "playLevelButton", TOUCH_AREA_MIN, TOUCH_AREA_MAX);
  // Fully transparent: the button covers the middle of the screen while the level behind it stays
  // in view.
  middle.AddBehaviour<engine::ui::UiRenderer>().color = glm::vec4(0.0f);
  playLevelButton = &middle.AddBehaviour<engine::ui::Button>();
  // It is the level that answers the tap, so nothing on screen shrinks.
  playLevelButton->pressedScale = 1.0f;
  playLevelButton->onClick.Add([this] { OnPlayLevelButton(); });

  // Distance from a screen edge to a button's centre. Half the button is added to the margin, so
  // the near edge of the button ends up exactly EDGE_MARGIN from the side it is anchored to.
  constexpr float M = EDGE_MARGIN + BUTTON_SIZE * 0.5f;
  chaptersButton = &AddIconButton(menu, "chaptersButton", engine::ui::Icon::Chapters, {0.0f, 1.0f}, {M, -M});
  closeButton = &AddIconButton(menu, "closeButton", engine::ui::Icon::Close, {1.0f, 1.0f}, {-M, -M});
  previousLevelButton =
      &AddIconButton(menu, "previousLevelButton", engine::ui::Icon::Previous, {0.0f, 0.5f}, {M, 0.0f});
  nextLevelButton = &AddIconButton(menu, "nextLevelButton", engine::ui::Icon::Next, {1.0f, 0.5f}, {-M, 0.0f});

  engine::scene::Object& label = AddPinned(menu, "levelIndexLabel", {0.5f, 1.0f}, {0.5f, 1.0f},
                                           {0.0f, -EDGE_MARGIN}, {600.0f, LABEL_HEIGHT});
  levelIndexLabel = &label.AddBehaviour<engine::ui::Text>();
  levelIndexLabel->fontSize = LABEL_FONT_SIZE;
  // The label takes no touches, so it cannot count as a widget under the finger when
  // UpdateTouchInput looks for one.
  levelIndexLabel->raycastTarget = false;
  levelIndexLabel->wordWrap = false;
  label.GetBehaviour<engine::ui::RectTransform>()->insideSafeArea = true;

  // Centred one button size below the middle of the screen, which puts it over the play button's
  // area. As it is added later it takes the tap itself, and UpdateTouchInput then leaves that
  // touch to the tab's own click.
  engine::scene::Object& tab =
      AddPinned(menu, "unlockLevelTab", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -BUTTON_SIZE}, TAB_SIZE);
  tab.AddBehaviour<engine::ui::WidgetGroup>();
  auto& backing = tab.AddBehaviour<engine::ui::Image>();
  backing.texture = GetRoundedPanelTexture();
  backing.color = TAB_BACKING_COLOR;
  _unlockLevelTabImage = &backing;
  unlockLevelLabel = &AddLabel(tab, "unlockLevelLabel", TAB_FONT_SIZE);
  unlockLevelLabel->wordWrap = false;
  unlockLevelTab = &tab.AddBehaviour<engine::ui::Button>();
  unlockLevelTab->onClick.Add([this] { OnUnlockLevelButton(); });

  // The width comes from the default strip data, while LevelsScrollbar::Setup works out its view
  // width from the component's own data. The two must agree, or entries would fade and wrap round
  // away from the strip's visible edges.
  const float viewWidth =
      LevelsScrollbarData{}.itemWidth * static_cast<float>(LevelsScrollbarData{}.visibleItemsCount);
  engine::ui::ScrollStrip strip = engine::ui::CreateScrollStrip(menu, "levelsScrollbar", true, viewWidth);
  _strip = strip.object;
  auto* stripRect = strip.object->GetBehaviour<engine::ui::RectTransform>();
  stripRect->pivot = {0.5f, 0.0f};
  stripRect->SetAnchoredRect({0.5f, 0.0f}, {0.0f, STRIP_BOTTOM},
                             {viewWidth, LevelsScrollbarData{}.itemWidth});
  stripRect->insideSafeArea = true;
  levelsScrollbar = &strip.object->AddBehaviour<LevelsScrollbar>();
  levelsScrollbar->Init(*strip.scrollView, _controller);

  puzzlesLevelsUnlockedPopup.button = MakePopupButton(menu, "puzzlesLevelsUnlockedPopup", {0.0f, 1.0f});
  puzzlesLevelsUnlockedPopup.playPopupSound = [this] {
    if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
      audio->PlayPopupSfx();
  };
  // The text is looked up when the lambda runs, not now, so it follows the language in use at that
  // time. Without a language it is empty.
  puzzlesLevelsUnlockedPopup.Setup(*this, [this] {
    const texts::LanguageData* language = Language(GetScene());
    return language ? language->misc.puzzlesLevelsUnlocked : std::string();
  });
  puzzlesLevelsUnlockedPopup.button->onClick.Add([this] { OnPuzzlesLevelsUnlockedButton(); });

  closeButton->onClick.Add([this] { OnCloseButton(); });
  chaptersButton->onClick.Add([this] { OnChaptersButton(); });
  previousLevelButton->onClick.Add([this] { OnPreviousLevelButton(); });
  nextLevelButton->onClick.Add([this] { OnNextLevelButton(); });
  // Found once here and kept, so that a colour update does not search the children again.
  _closeButtonImage = FindButtonImage(closeButton);
  _chaptersButtonImage = FindButtonImage(chaptersButton);
  _previousLevelButtonImage = FindButtonImage(previousLevelButton);
  _nextLevelButtonImage = FindButtonImage(nextLevelButton);

  // For both togglers the first state is hidden and the second is shown: SetFirst fades out,
  // SetSecond fades in, and a true flag on finishing means hidden. Swapping the two would turn
  // every show into a hide.
  _levelIndexLabelToggler.firstToggleDuration = levelIndexLabelHidingDuration;
  _levelIndexLabelToggler.secondToggleDuration = levelIndexLabelShowingDuration;
  // The progress is used directly as visibility, so the direction flag is not needed.
  _levelIndexLabelToggler.SetOnUpdate([this](float progress, bool) {
    if (levelIndexLabel) levelIndexLabel->SetAlpha(Ease::InOutSine(progress));
  });
  // Sets the exact end value, because the last update may fall short of 0 or 1.
  _levelIndexLabelToggler.SetOnFinished([this](bool hidden) {
    if (levelIndexLabel) levelIndexLabel->SetAlpha(hidden ? 0.0f : 1.0f);
  });
  _levelIndexLabelToggler.Setup(GetObject(), true);
  _unlockLevelTabToggler.firstToggleDuration = lockedLevelTabHidingDuration;
  _unlockLevelTabToggler.secondToggleDuration = lockedLevelTabShowingDuration;
  _unlockLevelTabToggler.SetTarget(tab);
  _unlockLevelTabToggler.Setup(GetObject(), true);
  _unlockLevelTabToggler.SetInitialState(true);
  menu.SetActive(false);
}

// Only the pop-up depends on the canvas size here; the other widgets keep the anchors BuildPanel
// gave them.
void LevelsMenuState::LayOut(glm::vec2 canvasSize) {
  // The pop-up opens below the chapters button it points at, as wide as an upright phone leaves it.
  constexpr float M = EDGE_MARGIN;
  const glm::vec2 popupSize{std::min(POPUP_SIZE.x, canvasSize.x - 2.0f * M), POPUP_SIZE.y};
  if (puzzlesLevelsUnlockedPopup.button) {
    auto* rect = puzzlesLevelsUnlockedPopup.button->GetObject().GetBehaviour<engine::ui::RectTransform>();
    rect->pivot = {0.0f, 1.0f};
    // Pivot and anchor are both the top left corner, so the offset runs right and down from there:
    // one margin across, then margin, button and gap downwards.
    rect->SetAnchoredRect({0.0f, 1.0f}, {M, -(M + BUTTON_SIZE + BUTTON_GAP)}, popupSize);
    rect->insideSafeArea = true;
  }
}

// Without a controller this is false, so callers that go on to use the controller must check it
// themselves.
bool LevelsMenuState::IsLevelLoading() const {
  return _controller && _controller->IsLevelLoadingInProgress();
}

void LevelsMenuState::PlayClick() {
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
}

// Used on entry with the current preset and again on each preset update. The chapters button
// shares the close button's colour, and the two arrows share another.
void LevelsMenuState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  for (engine::ui::UiRenderer* image : {_closeButtonImage, _chaptersButtonImage}) {
    if (image) image->color = preset.closeButtonColor;
  }
  for (engine::ui::UiRenderer* image : {_previousLevelButtonImage, _nextLevelButtonImage}) {
    if (image) image->color = preset.arrowButtonColor;
  }
  if (levelIndexLabel) levelIndexLabel->color = preset.textColor;
  // The tab's label keeps to its dark backing, which reads on every sky.
}

void LevelsMenuState::SetTexts() {
  const texts::LanguageData* language = Language(GetScene());
  if (unlockLevelLabel && language) unlockLevelLabel->text = language->misc.unlockLevelLabel;
}

// Gives the strip its range from the controller's counts. Level indices start at 1 and the first
// hidden ones are left out: with 2 hidden and 12 unlocked the strip holds levels 3 to 12, and
// level 13 follows as the locked entry if the set has at least 14.
void LevelsMenuState::SetupLevelsButtons() {
  if (!_controller || !levelsScrollbar) return;
  const int unlocked = _controller->GetUnlockedLevelsCount();
  const int count = _controller->GetLevelsCount();
  const int hidden = _controller->GetHiddenLevelsCount();
  const int current = _controller->GetCurrentLevelIndex();
  // The locked entry stands for a level that exists and is not the set's very last.
  levelsScrollbar->Setup(unlocked, current, hidden, unlocked + 1 < count, unlocked + 1);
  // The arrows need somewhere to go: two open levels, or one and the locked entry. With 1
  // unlocked, 0 hidden and no locked entry, 1 > 1 fails and both arrows are switched off.
  const bool canStep = unlocked - hidden > 1 || levelsScrollbar->IsShowingLockedLevel();
  if (previousLevelButton) previousLevelButton->GetObject().SetActive(canStep);
  if (nextLevelButton) nextLevelButton->GetObject().SetActive(canStep);
}

// A straight blend between the game's values at 0 and the menu's at 1. With an initial camera size
// of 5, a menu size of 8 and a multiplier of 2, an `e` of 0.5 gives size 6.5 and speed 1.5.
// Callers ease the progress beforehand, so all three values keep the same pace.
void LevelsMenuState::ApplyHandOver(float e) {
  if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene()))
    camera->SetSize(_originalCameraSize + (levelsMenuCameraSize - _originalCameraSize) * e);
  SetWidgetsOpacity(e);
  if (_controller)
    _controller->SetLevelAnimationSpeedMultiplier(1.0f + (levelAnimationSpeedMultiplier - 1.0f) * e);
}

// Puts everything in its starting place while the menu is still invisible. Nothing may depend on
// what the last visit left behind, so the togglers, the sub-state and the touch flags are all set
// again.
void LevelsMenuState::OnStateEntered() {
  if (const presentation::CameraController* camera = presentation::CameraController::instance(GetScene()))
    _originalCameraSize = camera->GetInitialSize();
  if (const engine::input::Input* input = engine::input::Input::instance) {
    const glm::vec2 size(input->GetScreenSize());
    // Kept as an inverse so that turning pixels into shares is one multiplication. A side of zero
    // gives 0 instead of a division by zero, and every touch then lands at 0 on that axis, outside
    // the swipe area.
    _screenSizeInv = {size.x > 0.0f ? 1.0f / size.x : 0.0f, size.y > 0.0f ? 1.0f / size.y : 0.0f};
  }
  _levelIndexLabelToggler.SetInitialState(true);
  if (levelIndexLabel) levelIndexLabel->SetAlpha(0.0f);
  // A level already on screen gets its label now. If a switch is still on its way to showing a
  // level, the label stays hidden until OnLevelShowing.
  if (_controller && (!IsLevelLoading() || _controller->IsShowingLevel())) {
    if (_controller->IsLockedLevelLoaded()) {
      ShowUnlockLevelLabel();
    } else {
      ShowLevelIndexLabel(_controller->GetCurrentLevelIndex());
    }
  }
  // The menu becomes active at zero opacity with its widgets off, so the fade starts from nothing
  // and OnStateActivated is what turns the buttons on.
  EnableMenu();
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  if (const presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene()))
    SetWidgetsColors(colors->GetCurrentPreset());
  SetTexts();
  SetupLevelsButtons();
  // Forced, so a tab left over from the last visit vanishes at once, and the sub-state returns to
  // Level.
  HideLockedLevelTabs(true);
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  // The way to the chapters is offered only once the saved game has the puzzles unlocked; with no
  // saved game it stays hidden.
  if (chaptersButton) chaptersButton->GetObject().SetActive(saved && saved->arePuzzlesUnlocked);
  // A finger already down on entry is ignored: its moves and its lift find no active touch until a
  // new one begins.
  _isTouchActive = false;
  _isTouchOnPlayButton = false;
}

void LevelsMenuState::OnStateActivating(float progress) {
  ApplyHandOver(Ease::InOutSine(progress));
}

// Applies the exact end values, as the last activating step need not have reached 1, and only then
// lets the buttons answer.
void LevelsMenuState::OnStateActivated() {
  ApplyHandOver(1.0f);
  EnableWidgets();
  if (const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
      saved && saved->showPuzzlesLevelsPopup) {
    puzzlesLevelsUnlockedPopup.Show();
  }
}

// Runs before the hand-over back begins, so no button can ask for another level while the menu
// fades.
void LevelsMenuState::OnStateDeactivated() {
  DisableWidgets();
  puzzlesLevelsUnlockedPopup.Hide();
  // The level chosen before the locked stand-in comes back.
  if (_controller && _controller->IsLockedLevelLoaded()) _controller->CloseLockedLevel(-1);
}

// The entry played backwards: a leaving progress of 0.25 is eased from 0.75, which gives an `e` of
// about 0.85.
void LevelsMenuState::OnStateLeaving(float progress) {
  ApplyHandOver(Ease::InOutSine(1.0f - progress));
}

void LevelsMenuState::OnStateLeft() {
  // Camera, speed and opacity must be exactly back at the game's values before the menu is
  // switched off.
  ApplyHandOver(0.0f);
  DisableMenu();
}

void LevelsMenuState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

void LevelsMenuState::OnLevelShowing(int levelIndex) {
  if (_controller && _controller->IsLockedLevelLoaded()) {
    ShowUnlockLevelLabel();
    ShowUnlockLevelTab();
    return;
  }
  ShowLevelIndexLabel(levelIndex);
  HideLockedLevelTabs(false);
  if (levelsScrollbar) levelsScrollbar->SetCurrentLevelIndex(levelIndex, false);
}

void LevelsMenuState::OnLevelHiding() {
  HideLevelIndexLabel();
  HideLockedLevelTabs(false);
}

// The number shown leaves out the hidden levels and so matches the strip's entries: level 10 with
// 3 hidden reads "#7".
void LevelsMenuState::ShowLevelIndexLabel(int levelIndex) {
  const int hidden = _controller ? _controller->GetHiddenLevelsCount() : 0;
  if (levelIndexLabel) levelIndexLabel->text = "#" + std::to_string(levelIndex - hidden);
  _levelIndexLabelToggler.SetSecond();
}

void LevelsMenuState::ShowUnlockLevelLabel() {
  const texts::LanguageData* language = Language(GetScene());
  if (levelIndexLabel && language) levelIndexLabel->text = language->misc.unlockLevelTitle;
  _levelIndexLabelToggler.SetSecond();
}

void LevelsMenuState::HideLevelIndexLabel() {
  _levelIndexLabelToggler.SetFirst();
}

// The sub-state changes at once, not when the fade ends, so a tap in the middle unlocks while the
// tab is still appearing.
void LevelsMenuState::ShowUnlockLevelTab() {
  _unlockLevelTabToggler.SetSecond();
  _subState = SubState::UnlockLevel;
}

// The sub-state is reset in either case. Unforced, the tab fades only if it is shown, so passing
// from one ordinary level to another does not play a fade on a hidden tab.
void LevelsMenuState::HideLockedLevelTabs(bool force) {
  _subState = SubState::Level;
  if (force) {
    _unlockLevelTabToggler.SetInitialState(true);
  } else if (_unlockLevelTabToggler.IsSecondActive()) {
    _unlockLevelTabToggler.SetFirst();
  }
}

void LevelsMenuState::OnCloseButton() {
  PlayClick();
  if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->CloseLevelsMenu();
}

// The click sounds even when a level switch is running, but the request itself is then dropped.
void LevelsMenuState::OnChaptersButton() {
  PlayClick();
  if (IsLevelLoading()) return;
  if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->OpenChaptersMenu();
}

void LevelsMenuState::OnUnlockLevelButton() {
  PlayClick();
  UnlockLevel();
}

// Reached from the tab and from a tap in the middle.
void LevelsMenuState::UnlockLevel() {
  // Only from the stand-in, once it shows: a second tap while the new level comes in unlocks nothing.
  if (!_controller || _subState != SubState::UnlockLevel || !_controller->IsLockedLevelLoaded()) return;
  // Read before UnlockLastLevel, which may change the count. With 12 unlocked, level 13 is the one
  // opened, loaded and centred below.
  const int unlocked = _controller->GetUnlockedLevelsCount();
  _controller->UnlockLastLevel();
  // Comes after the controller's unlock, since the strip asks the controller again whether each
  // level was skipped when it redraws its entries.
  if (levelsScrollbar) levelsScrollbar->UnlockLevel();
  HideLockedLevelTabs(false);
  _controller->CloseLockedLevel(unlocked + 1);
  if (levelsScrollbar) levelsScrollbar->SetCurrentLevelIndex(unlocked + 1, false);
}

// The locked entry closes the ring between the last open level and the first. With 2 hidden and 12
// unlocked, previous from level 3 or next from level 12 leads to locked level 13; from there
// previous goes to 12 and next to 3.
bool LevelsMenuState::ShouldShowLockedLevelOnPrevious() const {
  return levelsScrollbar && levelsScrollbar->IsShowingLockedLevel() && _controller &&
         _controller->GetCurrentLevelIndex() == _controller->GetHiddenLevelsCount() + 1;
}

bool LevelsMenuState::ShouldShowLockedLevelOnNext() const {
  return levelsScrollbar && levelsScrollbar->IsShowingLockedLevel() && _controller &&
         _controller->GetCurrentLevelIndex() == _controller->GetUnlockedLevelsCount();
}

// Also the handler for a swipe to the right. The running switch is dealt with first, so the locked
// cases below are only considered for a level at rest.
void LevelsMenuState::OnPreviousLevelButton() {
  PlayClick();
  if (!_controller) return;
  if (IsLevelLoading()) {
    StepDuringSwitch(common::WrapPreviousLevelIndex);
    return;
  }
  if (_controller->IsLockedLevelLoaded()) {
    _controller->CloseLockedLevel(_controller->GetUnlockedLevelsCount());
  } else if (ShouldShowLockedLevelOnPrevious()) {
    _controller->LoadLockedLevel();
    // Returns early because the strip has to go to the locked entry and not to the controller's
    // current level, which the last line would centre. The strip is known to exist, as
    // ShouldShowLockedLevelOnPrevious checks it.
    levelsScrollbar->ScrollToLockedLevel();
    return;
  } else {
    _controller->PreviousLevel();
  }
  if (levelsScrollbar) levelsScrollbar->SetCurrentLevelIndex(_controller->GetCurrentLevelIndex(), false);
}

void LevelsMenuState::OnNextLevelButton() {
  PlayClick();
  if (!_controller) return;
  if (IsLevelLoading()) {
    StepDuringSwitch(common::WrapNextLevelIndex);
    return;
  }
  if (_controller->IsLockedLevelLoaded()) {
    _controller->CloseLockedLevel(_controller->GetHiddenLevelsCount() + 1);
  } else if (ShouldShowLockedLevelOnNext()) {
    _controller->LoadLockedLevel();
    levelsScrollbar->ScrollToLockedLevel();
    return;
  } else {
    _controller->NextLevel();
  }
  if (levelsScrollbar) levelsScrollbar->SetCurrentLevelIndex(_controller->GetCurrentLevelIndex(), false);
}

// The controller must not be null here; both callers check it. The wrap function picks the
// direction and is given the unlocked and hidden counts as its limits.
void LevelsMenuState::StepDuringSwitch(int (*wrap)(int levelIndex, int unlockedCount, int hiddenCount)) {
  // Quick taps each count: the level the switch is heading for steps on, and the switch goes there
  // once it has shown its level. The locked stand-in is only ever reached from a level at rest.
  if (_controller->GetLevelsState() != common::LevelsState::Gameplay) return;
  const int target = wrap(_controller->GetCurrentLevelIndex(), _controller->GetUnlockedLevelsCount(),
                          _controller->GetHiddenLevelsCount());
  // With a single open level the step can lead back to where it started, and there is nothing to
  // load.
  if (target == _controller->GetCurrentLevelIndex()) return;
  _controller->SetLevelIndex(target);
  if (levelsScrollbar) levelsScrollbar->SetCurrentLevelIndex(target, false);
}

// Works whether the click comes before or after UpdateTouchInput in the same frame. If it comes
// first, it clears the active flag and the later Ended does nothing; if it comes second, the spent
// flag tells it that the touch was already used.
void LevelsMenuState::OnPlayLevelButton() {
  // The lift of a touch that began here: a tap, unless the touch has been spent on a swipe.
  const engine::input::Input* input = engine::input::Input::instance;
  // A quick flick may reach its length only on the frame it lifts.
  if (input && input->GetTouchCount() > 0 && CheckTouchInputForSwipe(input->GetTouch(0).position)) return;
  // The flag is only read here; the next Began clears it. A long drag that went up or down is
  // spent too, so it changes no level and also does not count as a tap.
  const bool spent = _isTouchSpent;
  _isTouchActive = false;
  _isTouchOnPlayButton = false;
  if (spent) return;
  if (_subState == SubState::UnlockLevel) {
    OnUnlockLevelButton();
  } else {
    OnCloseButton();
  }
}

// The same bounds as the play button's rectangle, with the edges left out. On a screen 1000 wide
// and 2000 high the area lies between 200 and 800 across and between 600 and 1400 in height.
bool LevelsMenuState::IsPointWithinSwipeableArea(glm::vec2 point) {
  return point.x > TOUCH_AREA_MIN.x && point.x < TOUCH_AREA_MAX.x && point.y > TOUCH_AREA_MIN.y &&
         point.y < TOUCH_AREA_MAX.y;
}

// Lengths and angles are measured in shares of the screen, not pixels: 100 pixels across a width
// of 1000 count as much as 200 along a height of 2000.
bool LevelsMenuState::CheckSwipe(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 delta = to - from;
  // The length test has to come before normalize, which cannot give a direction for a zero vector.
  if (glm::dot(delta, delta) < board::Consts::SWIPE_LENGTH_SQUARED) return false;
  const glm::vec2 direction = glm::normalize(delta);
  // A swipe to the right brings the level before, as turning a page back.
  if (glm::dot(direction, glm::vec2(1.0f, 0.0f)) > board::Consts::SWIPE_MIN_DOT_PRODUCT) {
    OnPreviousLevelButton();
    return true;
  }
  if (glm::dot(direction, glm::vec2(-1.0f, 0.0f)) > board::Consts::SWIPE_MIN_DOT_PRODUCT) {
    OnNextLevelButton();
    return true;
  }
  // Long enough but too steep to be sideways: no level changes.
  return false;
}

// True only if a swipe was acted on. Until the touch is long enough it stays active, so this can
// be asked on each move; a point outside the middle area is passed over without ending the touch.
bool LevelsMenuState::CheckTouchInputForSwipe(glm::vec2 position) {
  if (!_isTouchActive) return false;
  const glm::vec2 point = GetNormalizedTouchPosition(position);
  if (!IsPointWithinSwipeableArea(point)) return false;
  const glm::vec2 delta = point - _touchBasePosition;
  if (glm::dot(delta, delta) < board::Consts::SWIPE_LENGTH_SQUARED) return false;
  // Long enough: the touch is spent whichever way it went.
  _isTouchActive = false;
  // Spent before CheckSwipe runs, so one long drag steps a single level however far it goes on.
  _isTouchSpent = true;
  return CheckSwipe(_touchBasePosition, point);
}

// For a touch that did not begin on the play button. A spent touch is no longer active and stops
// at the first test.
void LevelsMenuState::CheckTouchInputForLevelTapped(glm::vec2 position) {
  if (!_isTouchActive || !IsPointWithinTappableArea(GetNormalizedTouchPosition(position))) return;
  if (_subState == SubState::UnlockLevel) {
    OnUnlockLevelButton();
  } else {
    OnCloseButton();
  }
}

// Follows the first finger only. Began decides what the touch may become, Moved looks for a swipe,
// and Ended makes the last swipe check before a tap is considered.
void LevelsMenuState::UpdateTouchInput() {
  const engine::input::Input* input = engine::input::Input::instance;
  if (!input || input->GetTouchCount() == 0) return;
  const engine::input::Touch& touch = input->GetTouch(0);
  switch (touch.phase) {
    case engine::input::TouchPhase::Began: {
      _isTouchSpent = false;
      engine::ui::Button* button = engine::ui::Pointer::FindButtonAt(GetScene(), touch.position);
      _isTouchOnPlayButton = button && button == playLevelButton;
      // A touch that begins on another widget, such as an arrow or the strip, is left to that
      // widget and can be neither swipe nor tap here.
      _isTouchActive = _isTouchOnPlayButton || !engine::ui::Pointer::IsOverWidget(GetScene(), touch.position);
      _touchBasePosition = GetNormalizedTouchPosition(touch.position);
      break;
    }
    case engine::input::TouchPhase::Moved:
      CheckTouchInputForSwipe(touch.position);
      break;
    case engine::input::TouchPhase::Ended:
      // A touch that began on the middle's button is its click's to finish.
      if (!CheckTouchInputForSwipe(touch.position) && !_isTouchOnPlayButton)
        CheckTouchInputForLevelTapped(touch.position);
      // The spent and play button flags are left alone, since the button's click may still arrive
      // and need them.
      _isTouchActive = false;
      break;
    default:
      break;
  }
}

void LevelsMenuState::OnUpdateState() {
  UpdateTouchInput();
}

}  // namespace game::screens
