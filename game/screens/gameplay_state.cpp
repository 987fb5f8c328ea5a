/*
 * Runs the screen on which a level is played: it builds the buttons, hint panels, pop-ups and
 * story panel, fits them to the canvas, and shows what the current level asks for. BuildPanel
 * comes first and ends in Setup, which ties togglers and clicks to the widgets just made. The
 * state callbacks then fade the menu and switch pause and Zimbor's movement and speech, while
 * OnLevelShown and OnLevelHiding handle a level that changes with the screen open. What shows is
 * decided by the controller's LevelInfo together with the saved game. StoryText works out the
 * dialog, and ApplyStoryToWidgets copies it to the widgets.
 */
#include "game/screens/gameplay_state.h"

#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/ui/icons.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/widget_group.h"
#include "game/animation/ease.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/flow/main_content.h"
#include "game/flow/zimbor_movement_gate.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/screen_pictures.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"
#include "game/texts/story_speaker_icons.h"

namespace game::screens {

namespace {

using animation::Ease;
using flow::LevelSpecificUI;

constexpr float HINT_FONT_SIZE = 52.0f;
// The hint panel sits between the top buttons while that leaves it this wide; else above the bottom ones.
constexpr float HINT_MIN_WIDTH_BETWEEN_BUTTONS = 800.0f;
constexpr float HINT_MAX_WIDTH = 1200.0f;
constexpr float HINT_HEIGHT_BETWEEN_BUTTONS = 270.0f;
constexpr float HINT_HEIGHT_ABOVE_BUTTONS = 420.0f;
// Letters keep clear of a phone's rounded corners and edges.
constexpr float HINT_SIDE_MARGIN = 60.0f;

// The panels' names, in the order of LevelSpecificUI from SwipeToMove on: what the controller calls them.
constexpr std::array<const char*, 7> HINT_PANEL_NAMES{"swipeToMoveUI",   "levelRestartUI",  "levelsMenuUI",
                                                      "encyclopediaUI",  "toBeContinuedUI", "thankYouUI",
                                                      "cameraRotationUI"};

// Gives null for a null button or one without a vector image; SetWidgetsColors skips such entries.
engine::ui::UiRenderer* FindButtonImage(engine::ui::Button* button) {
  return button ? button->GetObject().GetBehaviourInChildren<engine::ui::VectorImage>() : nullptr;
}

// `offset` places the button's corner nearest the anchor; measured inside the safe area.
engine::ui::Button& AddIconButton(engine::scene::Object& parent, const char* name, engine::ui::Icon icon,
                                  glm::vec2 anchor, glm::vec2 offset) {
  // Points from the anchor into the screen. For the top right anchor (1, 1) it is (-1, -1), so
  // with the offset (-M, -M) the button's near corner lies M from both edges and its centre half a
  // button further in.
  const glm::vec2 towardsCentre{anchor.x < 0.5f ? 1.0f : -1.0f, anchor.y < 0.5f ? 1.0f : -1.0f};
  const glm::vec2 centre = offset + towardsCentre * (BUTTON_SIZE * 0.5f);
  return *engine::ui::CreateIconButton(parent, name, engine::ui::GetIcon(icon), anchor, centre,
                                       glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN)
              .button;
}

// LayOut passes the same point as anchor and pivot, so `position` is the gap between the panel and
// the edge or corner it hangs on. A null object is skipped, but one that is given must have a
// RectTransform.
void Place(engine::scene::Object* object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
           glm::vec2 size) {
  if (!object) return;
  auto* rect = object->GetBehaviour<engine::ui::RectTransform>();
  rect->pivot = pivot;
  rect->SetAnchoredRect(anchor, position, size);
  // Clear of the notch, as the buttons they stand by.
  rect->insideSafeArea = true;
}

}  // namespace

void GameplayState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  flow::GameController& controller = *main.gameController;
  _controller = &controller;
  engine::scene::Object& menu = AddRect(canvas, "gameplayMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);

  constexpr float M = EDGE_MARGIN;
  // The distance from one button's corner to the next one's, so the second button of a row starts
  // at M + STEP.
  constexpr float STEP = BUTTON_SIZE + BUTTON_GAP;
  optionsButton = &AddIconButton(menu, "optionsButton", engine::ui::Icon::Options, {0.0f, 1.0f}, {M, -M});
  encyclopediaButton = &AddIconButton(menu, "encyclopediaButton", engine::ui::Icon::Encyclopedia,
                                      {0.0f, 1.0f}, {M + STEP, -M});
  levelsButton = &AddIconButton(menu, "levelsButton", engine::ui::Icon::Levels, {1.0f, 1.0f}, {-M, -M});
  restartLevelButton =
      &AddIconButton(menu, "restartLevelButton", engine::ui::Icon::Restart, {1.0f, 1.0f}, {-M - STEP, -M});
  // Both turn buttons sit under one parent, so a single toggler can show and hide them together.
  cameraRotationButtons = &AddRect(menu, "cameraRotationButtons", {0.0f, 0.0f}, {1.0f, 1.0f});
  cameraRotationButtons->AddBehaviour<engine::ui::WidgetGroup>();
  rotateLeftButton = &AddIconButton(*cameraRotationButtons, "rotateLeftButton", engine::ui::Icon::RotateLeft,
                                    {0.0f, 0.0f}, {M, M});
  rotateRightButton = &AddIconButton(*cameraRotationButtons, "rotateRightButton",
                                     engine::ui::Icon::RotateRight, {1.0f, 0.0f}, {-M, M});

  // The panels lie on top of each other in one place; the level-specific toggler shows the one the
  // current level names.
  for (std::size_t i = 0; i < HINT_PANEL_NAMES.size(); ++i) {
    engine::scene::Object& panel = AddPinned(menu, HINT_PANEL_NAMES[i], {0.5f, 1.0f}, {0.5f, 1.0f},
                                             {0.0f, -M}, {HINT_MAX_WIDTH, HINT_HEIGHT_BETWEEN_BUTTONS});
    auto& group = panel.AddBehaviour<engine::ui::WidgetGroup>();
    // Transparent and inactive is how the toggler's first, hidden state leaves a panel, and
    // ShowLevelSpecificUI starts from that state.
    group.alpha = 0.0f;
    // A hint lies over the board, so swipes have to pass through it.
    group.blocksInput = false;
    AddLabel(panel, std::string(HINT_PANEL_NAMES[i]) + "Text", HINT_FONT_SIZE);
    panel.SetActive(false);
    _hintPanels[i] = &panel;
  }
  // The indexes follow HINT_PANEL_NAMES, and HINT_KEYS in GetTextWidgets uses the same order. A
  // panel moved in one of these places has to move in all three, or it ends up with another hint's
  // text.
  controller.swipeToMoveUI = _hintPanels[0];
  controller.levelRestartUI = _hintPanels[1];
  controller.levelsMenuUI = _hintPanels[2];
  controller.encyclopediaUI = _hintPanels[3];
  controller.toBeContinuedUI = _hintPanels[4];
  controller.thankYouUI = _hintPanels[5];
  controller.cameraRotationUI = _hintPanels[6];

  unreadEncyclopediaEntryPopup.button = MakePopupButton(menu, "unreadEncyclopediaEntryPopup", {0.0f, 1.0f});
  puzzlesLevelsUnlockedPopup.button = MakePopupButton(menu, "puzzlesLevelsUnlockedPopup", {1.0f, 1.0f});
  linkView = &GetObject().AddBehaviour<LinkView>();
  linkView->Build(menu, controller, main.camera);
  BuildStoryPanel(menu);
  moveHelp = &GetObject().AddBehaviour<GameplayMoveHelp>();
  // Needs the restart button made above, as it listens to its clicks and pulses its icon.
  moveHelp->Build(menu, controller, *restartLevelButton, main.camera);
  // Setup uses the buttons, the camera buttons' parent and both pop-up buttons without null
  // checks, so it has to come after all of them are made.
  Setup();
  // The menu stays off until OnStateEntered enables it.
  menu.SetActive(false);
}

namespace {
constexpr int STORY_LABELS_COUNT = 4;
constexpr float STORY_LINE_HEIGHT = 110.0f;
constexpr float STORY_ICON_SIZE = 96.0f;
constexpr float STORY_FONT_SIZE = 44.0f;
constexpr float STORY_MAX_WIDTH = 1400.0f;
constexpr float STORY_BACKING_MARGIN = 16.0f;
// Zimbor, the Voice and Pip.
constexpr std::array<glm::vec4, 3> SPEAKER_FRAME_COLORS{glm::vec4{1.0f, 0.72f, 0.25f, 1.0f},
                                                        glm::vec4{0.55f, 0.62f, 1.0f, 1.0f},
                                                        glm::vec4{0.45f, 0.85f, 0.5f, 1.0f}};
}  // namespace

// Builds the panel, its backing and one row for each label, then gives StoryText the callbacks
// through which it reaches texts, Zimbor and sound. StoryText itself never touches these widgets;
// ApplyStoryToWidgets carries its state over.
void GameplayState::BuildStoryPanel(engine::scene::Object& menu) {
  engine::scene::Object& panel =
      AddPinned(menu, "storyPanel", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, EDGE_MARGIN},
                {STORY_MAX_WIDTH, STORY_LINE_HEIGHT * STORY_LABELS_COUNT});
  panel.GetBehaviour<engine::ui::RectTransform>()->insideSafeArea = true;
  _storyGroup = &panel.AddBehaviour<engine::ui::WidgetGroup>();
  _storyGroup->alpha = 0.0f;
  _storyButton = &panel.AddBehaviour<engine::ui::Button>();
  _storyButton->onClick.Add([this] { _storyText.OnStoryButton(); });
  // A soft backing behind the lines shown keeps them readable over the board.
  engine::scene::Object& backing = AddRect(panel, "storyBacking", {0.0f, 1.0f}, {1.0f, 1.0f});
  // The backing hangs from the panel's top edge and gets its height in ApplyStoryToWidgets, from
  // the number of lines in the dialog.
  _storyBacking = &backing.AddBehaviour<engine::ui::Image>();
  _storyBacking->texture = GetRoundedPanelTexture();
  for (int i = 0; i < STORY_LABELS_COUNT; ++i) {
    const std::string name = "storyLabel" + std::to_string(i + 1);
    // Rows stack downwards from the panel's top: row 0 spans 0 to -110, row 1 spans -110 to -220,
    // and row 3 ends at -440, the full height of the panel.
    const float top = -STORY_LINE_HEIGHT * static_cast<float>(i);
    // Rows as wide as the panel, which LayOut sizes to the screen.
    engine::scene::Object& row =
        AddRect(panel, name, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, top - STORY_LINE_HEIGHT}, {0.0f, top});
    StoryLabelWidgets widgets;
    widgets.object = &row;
    widgets.group = &row.AddBehaviour<engine::ui::WidgetGroup>();
    // The whole panel is the button that moves the story on, so the rows let taps through to it.
    widgets.group->blocksInput = false;
    // The frame is 96 + 12 = 108 units wide with the icon centred in it, which leaves 6 units of
    // the speaker's colour on each side.
    engine::scene::Object& frame = AddPinned(row, name + "Frame", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                             glm::vec2(STORY_ICON_SIZE + 12.0f));
    widgets.frame = &frame.AddBehaviour<engine::ui::Image>();
    widgets.frame->texture = GetRoundedPanelTexture();
    engine::scene::Object& icon =
        AddPinned(frame, name + "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(STORY_ICON_SIZE));
    widgets.icon = &icon.AddBehaviour<engine::ui::VectorImage>();
    widgets.text = &AddLabel(row, name + "Text", STORY_FONT_SIZE);
    widgets.text->horizontalAlignment = engine::ui::HorizontalAlignment::Left;
    auto* textRect = widgets.text->GetObject().GetBehaviour<engine::ui::RectTransform>();
    textRect->SetStretched({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
    // The text starts 96 + 36 = 132 units from the row's left edge, 24 past the frame.
    textRect->offsetMin = {STORY_ICON_SIZE + 36.0f, 0.0f};
    // Pushed in step with storyLabels below, so one index means the same row in both lists.
    // ApplyStoryToWidgets walks this list and reads the other without a check of its own.
    _storyLabelWidgets.push_back(widgets);
    texts::StoryText::StoryLabel label;
    // Zimbor and the Voice take turns unless the level says otherwise.
    label.dialogZimborType =
        i % 2 == 0 ? texts::DialogZimborType::DialogZimbor1 : texts::DialogZimborType::DialogZimbor2;
    _storyText.storyLabels.push_back(label);
  }
  for (std::size_t i = 0; i < SPEAKER_FRAME_COLORS.size(); ++i)
    _storyText.dialogZimbors[i].color = SPEAKER_FRAME_COLORS[i];
  _storyText.getStoryEntry = [this](int levelIndex) -> const std::string* {
    const texts::LocalizationManager* texts = texts::LocalizationManager::instance(GetScene());
    return texts ? texts->GetStoryEntry(levelIndex) : nullptr;
  };
  // Zimbor is fetched from the controller at each call and not kept, since there may be none at
  // the moment, or another one than when the panel was built.
  _storyText.blockZimborTexts = [this] {
    if (player::Zimbor* zimbor = _controller ? _controller->GetZimbor() : nullptr) zimbor->BlockTexts();
  };
  _storyText.unblockZimborTexts = [this] {
    if (player::Zimbor* zimbor = _controller ? _controller->GetZimbor() : nullptr) zimbor->UnblockTexts();
  };
  _storyText.playClickSfx = [this] { PlayClick(); };
  // Comes after the labels, speaker colours and callbacks, so that StoryText is set up with all of
  // them in place.
  _storyText.Setup();
  // Update leaves a hidden story alone, so the starting state has to be copied to the widgets
  // here.
  ApplyStoryToWidgets();
}

// Copies the whole state of StoryText to the widgets: panel opacity, backing, and each row's text,
// frame colour and speaker icon. It may be called at any time; before the panel is built it does
// nothing.
void GameplayState::ApplyStoryToWidgets() {
  if (!_storyGroup) return;
  _storyGroup->alpha = _storyText.GetPanelAlpha();
  _storyGroup->GetObject().SetActive(_storyText.IsVisible());
  const presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene());
  const glm::vec4 textColor = colors ? colors->GetCurrentPreset().textColor : glm::vec4(1.0f);
  if (_storyBacking) {
    // Dark behind light text, light behind dark text.
    const float lightness = 0.2126f * textColor.r + 0.7152f * textColor.g + 0.0722f * textColor.b;
    // The weights add up to 1, so white text gives 1.0 and gets the dark backing, while black
    // gives 0.0 and gets the light one. Without a colours manager the text is white.
    _storyBacking->color =
        lightness > 0.5f ? glm::vec4(0.06f, 0.07f, 0.11f, 0.82f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.82f);
    const float lines = static_cast<float>(_storyText.GetDialogLines().size());
    auto* rect = _storyBacking->GetObject().GetBehaviour<engine::ui::RectTransform>();
    // Measured from the panel's top edge. Two lines put the bottom at -220 - 16 = -236 and the top
    // at 16, so the backing stands out 16 units around the rows.
    rect->offsetMin = {-STORY_BACKING_MARGIN, -STORY_LINE_HEIGHT * lines - STORY_BACKING_MARGIN};
    rect->offsetMax = {STORY_BACKING_MARGIN, STORY_BACKING_MARGIN};
  }
  for (std::size_t i = 0; i < _storyLabelWidgets.size(); ++i) {
    const texts::StoryText::StoryLabel& label = _storyText.storyLabels[i];
    StoryLabelWidgets& widgets = _storyLabelWidgets[i];
    widgets.object->SetActive(label.shown);
    widgets.group->alpha = label.alpha;
    widgets.text->text = label.text;
    widgets.frame->color = label.frameColor;
    widgets.icon->shape = texts::GetSpeakerIcon(label.dialogZimborType);
    widgets.text->color = textColor;
  }
}

void GameplayState::Update() {
  const engine::time::Clock& clock = GetScene().GetClock();
  // Tested before the story moves on, so the frame in which it ends is still copied and switches
  // the panel off.
  if (_storyText.IsVisible()) {
    _storyText.Update(clock.UnscaledDeltaTime(), clock.DeltaTime());
    ApplyStoryToWidgets();
  }
}

// Starts the level's dialog if every check passes: dialogs are on, a level is there, its unit is a
// story one and it names its speakers. If one fails, the story is left as it is.
void GameplayState::ShowStory(int levelIndex) {
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  const flow::LevelInfo* info = _controller ? _controller->GetCurrentLevelInfo() : nullptr;
  // The player may have turned the dialogs off; without a saved game they show, as on a fresh device,
  // unless the run says otherwise.
  if ((saved ? !saved->showStory : !showStoryWithoutSavedGame) || !info || !_controller) return;
  // Story levels only: their units are named by the bare number.
  const std::string& unit = _controller->GetCurrentLevelUnitName();
  // Only the first character is tested: a unit called "12" passes, one called "a12" does not.
  if (unit.empty() || unit[0] < '0' || unit[0] > '9') return;
  // A level with a dialog names who speaks its lines; any other level played in a story level's place
  // (a sample, a test level) has no say in that level's story.
  if (info->dialogZimbors.empty()) return;
  _storyText.ShowStory(levelIndex, info->dialogZimbors);
  // Shown at once, without waiting for the next Update.
  ApplyStoryToWidgets();
}

void GameplayState::LetZimborSpeakUnlessStoryShows() {
  // Zimbor's own lines and the dialog must not run together. While a story is visible his texts
  // stay blocked here, and StoryText has the unblockZimborTexts callback to release them.
  if (_storyText.IsVisible()) return;
  if (player::Zimbor* zimbor = _controller ? _controller->GetZimbor() : nullptr) zimbor->UnblockTexts();
}

// Places the hints, the story and the pop-ups for a canvas of this size. Hint and story take
// opposite ends of the screen, and one test of the width decides which end each gets.
void GameplayState::LayOut(glm::vec2 canvasSize) {
  constexpr float M = EDGE_MARGIN;
  // The space one row of buttons takes up with its margin and gap, used upwards from the bottom
  // and downwards from the top.
  constexpr float ROW = EDGE_MARGIN + BUTTON_SIZE + BUTTON_GAP;
  // Each side gives up its margin, two buttons and two gaps; the second gap keeps the panel off
  // the inner button.
  const float betweenButtons = canvasSize.x - 2.0f * (M + 2.0f * BUTTON_SIZE + 2.0f * BUTTON_GAP);
  // With 1000 units free the hint goes on top, 1000 wide; with 1500 it stops at 1200; with 799 it
  // moves to the bottom, above the buttons.
  const bool onTop = betweenButtons >= HINT_MIN_WIDTH_BETWEEN_BUTTONS;
  for (engine::scene::Object* panel : _hintPanels) {
    if (!panel) continue;
    if (onTop) {
      Place(panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -M},
            {std::min(betweenButtons, HINT_MAX_WIDTH), HINT_HEIGHT_BETWEEN_BUTTONS});
    } else {
      Place(panel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, ROW},
            {std::min(canvasSize.x - 2.0f * HINT_SIDE_MARGIN, HINT_MAX_WIDTH), HINT_HEIGHT_ABOVE_BUTTONS});
    }
    // The text keeps to the edge its panel hangs on, so a short hint stays there and does not
    // float in the middle of the box.
    if (auto* text = panel->GetBehaviourInChildren<engine::ui::Text>()) {
      text->verticalAlignment =
          onTop ? engine::ui::VerticalAlignment::Top : engine::ui::VerticalAlignment::Bottom;
    }
  }
  // The story keeps clear of the hint: below the top buttons where the hint stands at the bottom,
  // between the bottom buttons where the hint stands between the top ones.
  if (_storyGroup) {
    const float storyHeight = STORY_LINE_HEIGHT * static_cast<float>(STORY_LABELS_COUNT);
    if (onTop) {
      Place(&_storyGroup->GetObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, M},
            {std::min(betweenButtons, STORY_MAX_WIDTH), storyHeight});
    } else {
      Place(&_storyGroup->GetObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -ROW},
            {std::min(canvasSize.x - 2.0f * M, STORY_MAX_WIDTH), storyHeight});
    }
  }
  // The pop-ups open below the button they point at, as wide as an upright phone leaves them.
  const glm::vec2 popupSize{std::min(POPUP_SIZE.x, canvasSize.x - 2.0f * M), POPUP_SIZE.y};
  if (unreadEncyclopediaEntryPopup.button) {
    Place(&unreadEncyclopediaEntryPopup.button->GetObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {M, -ROW},
          popupSize);
  }
  if (puzzlesLevelsUnlockedPopup.button) {
    Place(&puzzlesLevelsUnlockedPopup.button->GetObject(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-M, -ROW}, popupSize);
  }
}

// Pairs text keys with the widgets that show them. The index ties a key to its panel, so HINT_KEYS
// must keep the order in which BuildPanel fills `_hintPanels`.
std::vector<GameplayState::TextWidget> GameplayState::GetTextWidgets() const {
  // In the order of the hint panels.
  static constexpr std::array<const char*, 7> HINT_KEYS{
      "misc.swipeToMoveHint",   "misc.levelRestartHint", "misc.levelsMenuHint",    "misc.encylopediaHint",
      "misc.toBeContinuedHint", "misc.thankYouHint",     "misc.cameraRotationHint"};
  std::vector<TextWidget> widgets;
  for (std::size_t i = 0; i < _hintPanels.size(); ++i) {
    if (_hintPanels[i])
      widgets.push_back({HINT_KEYS[i], _hintPanels[i]->GetBehaviourInChildren<engine::ui::Text>()});
  }
  const auto label = [](const PopupButton& popup) {
    return popup.button ? popup.button->GetObject().GetBehaviourInChildren<engine::ui::Text>() : nullptr;
  };
  // Unlike a missing hint panel, which is left out, a pop-up without a button is still listed,
  // with a null widget.
  widgets.push_back({"misc.unreadEncyclopediaEntry", label(unreadEncyclopediaEntryPopup)});
  widgets.push_back({"misc.puzzlesLevelsUnlocked", label(puzzlesLevelsUnlockedPopup)});
  return widgets;
}

void GameplayState::Setup() {
  // For the togglers here the first state is hidden and the second shown, so the hiding time goes
  // with the first.
  _levelSpecificUIToggler.firstToggleDuration = levelUIHidingDuration;
  _levelSpecificUIToggler.secondToggleDuration = levelUIShowingDuration;
  // Gets no target yet: ShowLevelSpecificUI sets the panel of each level, and the methods that
  // hide it ask GetTarget first.
  _levelSpecificUIToggler.Setup(GetObject(), true);
  SetupButtonToggler(*optionsButton, _optionsButtonToggler);
  SetupButtonToggler(*encyclopediaButton, _encyclopediaButtonToggler);
  SetupButtonToggler(*levelsButton, _levelsButtonToggler);
  SetupButtonToggler(*restartLevelButton, _levelRestartButtonToggler);
  _cameraRotationButtonsToggler.firstToggleDuration = buttonsHidingDuration;
  _cameraRotationButtonsToggler.secondToggleDuration = buttonsShowingDuration;
  _cameraRotationButtonsToggler.SetTarget(*cameraRotationButtons);
  _cameraRotationButtonsToggler.Setup(GetObject(), true);

  const auto playPopup = [this] {
    if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
      audio->PlayPopupSfx();
  };
  unreadEncyclopediaEntryPopup.playPopupSound = playPopup;
  puzzlesLevelsUnlockedPopup.playPopupSound = playPopup;
  // Read each time a pop-up opens, so a new language shows at the next one.
  unreadEncyclopediaEntryPopup.Setup(*this, [this] {
    const texts::LocalizationManager* texts = texts::LocalizationManager::instance(GetScene());
    return texts && texts->languageData ? texts->languageData->misc.unreadEncyclopediaEntry : std::string();
  });
  puzzlesLevelsUnlockedPopup.Setup(*this, [this] {
    const texts::LocalizationManager* texts = texts::LocalizationManager::instance(GetScene());
    return texts && texts->languageData ? texts->languageData->misc.puzzlesLevelsUnlocked : std::string();
  });

  optionsButton->onClick.Add([this] { OnOptionsButton(); });
  encyclopediaButton->onClick.Add([this] { OnEncyclopediaButton(); });
  levelsButton->onClick.Add([this] { OnLevelsButton(); });
  restartLevelButton->onClick.Add([this] { OnRestartLevelButton(); });
  rotateLeftButton->onClick.Add([this] { OnRotateLeftButton(); });
  rotateRightButton->onClick.Add([this] { OnRotateRightButton(); });
  unreadEncyclopediaEntryPopup.button->onClick.Add([this] { OnUnreadEncyclopediaEntryButton(); });
  puzzlesLevelsUnlockedPopup.button->onClick.Add([this] { OnPuzzlesLevelsUnlockedButton(); });

  // Found once and kept, so that a change of colours need not search the buttons' children again.
  _optionsButtonImage = FindButtonImage(optionsButton);
  _encyclopediaButtonImage = FindButtonImage(encyclopediaButton);
  _levelsButtonImage = FindButtonImage(levelsButton);
  _restartLevelButtonImage = FindButtonImage(restartLevelButton);
  _rotateLeftButtonImage = FindButtonImage(rotateLeftButton);
  _rotateRightButtonImage = FindButtonImage(rotateRightButton);

  // The entry count is part of what ShowEncyclopediaUnreadEntryPopup compares with to tell a new
  // entry from one already announced. Without a saved game the fields keep their initial values.
  if (const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene())) {
    _unlockedEncyclopediaEntries = saved->unlockedEncyclopediaEntries;
    _showLevelsButton = saved->showLevelsButton;
  }
}

void GameplayState::SetupButtonToggler(engine::ui::Button& button, animation::ButtonToggler& toggler) {
  toggler.firstToggleDuration = buttonsHidingDuration;
  toggler.secondToggleDuration = buttonsShowingDuration;
  toggler.SetTarget(button);
  toggler.Setup(GetObject(), true);
}

void GameplayState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  for (engine::ui::UiRenderer* image :
       {_optionsButtonImage, _encyclopediaButtonImage, _levelsButtonImage, _restartLevelButtonImage,
        _rotateLeftButtonImage, _rotateRightButtonImage}) {
    if (image) image->color = preset.buttonColor;
  }
  // Only the hint on screen is coloured here; ShowLevelSpecificUI colours the others when their
  // turn comes. The story reads the preset's text colour itself in ApplyStoryToWidgets.
  if (_levelSpecificUIText) _levelSpecificUIText->color = preset.textColor;
  if (moveHelp) moveHelp->SetButtonColor(preset.buttonColor);
}

// Also false when there is no controller, so callers that go on to use the controller test it as
// well.
bool GameplayState::IsLevelLoading() const {
  return _controller && _controller->IsLevelLoadingInProgress();
}

bool GameplayState::CanShowLevelsButton() const {
  // Two separate conditions: the button has been earned at some point, and the level on screen is
  // not a hidden one.
  return _showLevelsButton && _controller && !_controller->IsCurrentLevelHidden();
}

bool GameplayState::CanZimborMove() const {
  return _controller && flow::CanZimborMove(*_controller);
}

// The levels button is earned once and then stays. The first level whose info asks for it sets the
// flag here and in the saved game, and later levels show the button even if their own info does
// not.
void GameplayState::UpdateLevelsButtonState(const flow::LevelInfo* levelInfo) {
  if (CanShowLevelsButton()) return;
  persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  if (levelInfo && levelInfo->showLevelsButton) {
    if (saved) {
      saved->showLevelsButton = true;
      saved->SaveLocal();
    }
    _showLevelsButton = true;
  } else if (saved) {
    // Picks the flag up from the saved game, for instance after OnProgressReset has cleared the
    // field here.
    _showLevelsButton = saved->showLevelsButton;
  }
}

void GameplayState::ShowButtonsInitialState() {
  const flow::LevelInfo* info = _controller ? _controller->GetCurrentLevelInfo() : nullptr;
  // With no level to read the flags from, the buttons start hidden; ShowButtons brings them in
  // when OnLevelShown comes.
  if (IsLevelLoading() || !info) {
    for (animation::GenericToggler* toggler :
         {static_cast<animation::GenericToggler*>(&_optionsButtonToggler),
          static_cast<animation::GenericToggler*>(&_encyclopediaButtonToggler),
          static_cast<animation::GenericToggler*>(&_levelsButtonToggler),
          static_cast<animation::GenericToggler*>(&_levelRestartButtonToggler),
          static_cast<animation::GenericToggler*>(&_cameraRotationButtonsToggler)}) {
      toggler->SetInitialState(true);
    }
    _canShowEncyclopediaHint = false;
    return;
  }
  _canShowEncyclopediaHint = info->showEncyclopediaButton;
  // Has to run before CanShowLevelsButton is asked below, as it may set the flag that method
  // reads.
  UpdateLevelsButtonState(info);
  _optionsButtonToggler.SetInitialState(!info->showOptionsButton);
  _encyclopediaButtonToggler.SetInitialState(!_canShowEncyclopediaHint);
  _levelsButtonToggler.SetInitialState(!CanShowLevelsButton());
  _levelRestartButtonToggler.SetInitialState(!info->showLevelRestartButton);
  _cameraRotationButtonsToggler.SetInitialState(!info->showCameraRotationButtons);
}

// The counterpart of ShowButtonsInitialState for a screen already open. Without level info each
// condition is false and its button is hidden, since true stands for the hidden state.
void GameplayState::ShowButtons() {
  const flow::LevelInfo* info = _controller ? _controller->GetCurrentLevelInfo() : nullptr;
  _canShowEncyclopediaHint = info && info->showEncyclopediaButton;
  UpdateLevelsButtonState(info);
  // SetState leaves a toggler that is already there alone.
  _optionsButtonToggler.SetState(!(info && info->showOptionsButton));
  _encyclopediaButtonToggler.SetState(!_canShowEncyclopediaHint);
  _levelsButtonToggler.SetState(!(info && CanShowLevelsButton()));
  _levelRestartButtonToggler.SetState(!(info && info->showLevelRestartButton));
  _cameraRotationButtonsToggler.SetInitialState(!(info && info->showCameraRotationButtons));
}

// Callers run ShowButtons first, as it sets `_canShowEncyclopediaHint`, which the encyclopedia
// pop-up depends on.
void GameplayState::ShowLevelUI(int levelIndex) {
  ShowLevelSpecificUI();
  ShowStory(levelIndex);
  ShowEncyclopediaUnreadEntryPopup();
  ShowPuzzlesLevelsUnlockedPopup(levelIndex);
}

// The pop-ups are not touched here, so they outlast a change of level; OnStateDeactivated hides
// them.
void GameplayState::HideLevelUI() {
  HideLevelSpecificUI();
  _storyText.HideStory();
}

void GameplayState::ShowLevelSpecificUI() {
  // Starts only from a settled hidden state. With a fade under way or a hint already up, a new
  // target would take the toggler away from the panel it is still working on.
  if (_levelSpecificUIToggler.IsTogglingState() || !_levelSpecificUIToggler.IsFirstActive()) return;
  engine::scene::Object* panel = _controller ? _controller->GetCurrentLevelSpecificUIObject() : nullptr;
  if (!panel) {
    // Forgets the former level's text, so that SetWidgetsColors no longer colours it.
    _levelSpecificUIText = nullptr;
    return;
  }
  const texts::LocalizationManager* texts = texts::LocalizationManager::instance(GetScene());
  const std::string* hint =
      texts ? texts->GetLevelSpecificUIText(_controller->GetCurrentLevelSpecificUI()) : nullptr;
  if (!hint || hint->empty()) return;
  // The panel changes from level to level, so the target is set before SetSecond starts to show
  // it.
  _levelSpecificUIToggler.SetTarget(*panel);
  _levelSpecificUIToggler.SetSecond();
  _levelSpecificUIText = panel->GetBehaviourInChildren<engine::ui::Text>();
  if (_levelSpecificUIText) {
    if (const presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene())) {
      _levelSpecificUIText->color = colors->GetCurrentPreset().textColor;
    }
    _levelSpecificUIText->text = *hint;
  }
}

void GameplayState::HideLevelSpecificUI() {
  if (_levelSpecificUIToggler.GetTarget()) _levelSpecificUIToggler.SetFirst();
}

void GameplayState::ShowEncyclopediaUnreadEntryPopup() {
  if (!_canShowEncyclopediaHint) {
    unreadEncyclopediaEntryPopup.Hide();
    return;
  }
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  if (!saved) return;
  const int last = saved->lastUnlockedEncyclopediaEntry;
  const int count = _controller
                        ? _controller->CountShownEncyclopediaEntries(saved->unlockedEncyclopediaEntries)
                        : saved->unlockedEncyclopediaEntries;
  // Say last is 3, count is 5 and another pair is remembered: the pop-up opens and keeps 3 and 5.
  // The next level finds the same pair and stays quiet; with 3 and 6 it opens again. Once last
  // reaches count, nothing is unread.
  if (last < count && (last != _lastUnlockedEncyclopediaEntry || count != _unlockedEncyclopediaEntries)) {
    unreadEncyclopediaEntryPopup.Show();
    _lastUnlockedEncyclopediaEntry = last;
    _unlockedEncyclopediaEntries = count;
  }
}

// Happens once for a saved game. With puzzlesUnlockLevel at 10, level index 9 does nothing and 10
// unlocks; after that arePuzzlesUnlocked stops it at the first check.
void GameplayState::ShowPuzzlesLevelsUnlockedPopup(int levelIndex) {
  persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  if (!saved || saved->arePuzzlesUnlocked || !_controller || levelIndex < _controller->puzzlesUnlockLevel)
    return;
  saved->showPuzzlesLevelsPopup = true;
  saved->arePuzzlesUnlocked = true;
  saved->Save();
  puzzlesLevelsUnlockedPopup.Show();
}

void GameplayState::OnStateEntered() {
  EnableMenu();
  // The menu has just been enabled, so it starts transparent and OnStateActivating raises the
  // opacity from there.
  SetWidgetsOpacity(0.0f);
  if (const presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene())) {
    SetWidgetsColors(colors->GetCurrentPreset());
  }
  ShowButtonsInitialState();
}

void GameplayState::OnStateActivating(float progress) {
  SetWidgetsOpacity(Ease::InOutSine(progress));
}

void GameplayState::OnStateLeaving(float progress) {
  // The same curve run backwards: a quarter of the way out has the opacity of three quarters of
  // the way in.
  SetWidgetsOpacity(Ease::InOutSine(1.0f - progress));
}

// Hands control to the player once the fade is done, and gives back what OnStateDeactivated took:
// widgets, level UI, running time, and Zimbor's speech and movement.
void GameplayState::OnStateActivated() {
  SetWidgetsOpacity(1.0f);
  EnableWidgets();
  if (_controller) _controller->OnGameplayActive();
  if (persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
      saved && saved->firstLaunch) {
    saved->firstLaunch = false;
    saved->Save();
  }
  // With a level still loading this is left to OnLevelShown, which makes the same two calls.
  if (!IsLevelLoading() && _controller) {
    ShowButtons();
    ShowLevelUI(_controller->GetCurrentLevelIndex());
  }
  if (_controller) _controller->SetPaused(false);
  // A level still dropping in lets Zimbor go once it has appeared (OnLevelShown), not before.
  const bool levelInPlay = _controller && !IsLevelLoading() && !_controller->IsShowingLevel();
  // Must be on before the story can end, or StoryText would not give Zimbor his texts back;
  // OnStateDeactivated turns it off.
  _storyText.SetUnblockZimborTexts(true);
  if (player::Zimbor* zimbor = levelInPlay ? _controller->GetZimbor() : nullptr) {
    LetZimborSpeakUnlessStoryShows();
    // Speech waits for the story and movement for the gate in CanZimborMove, so the two are
    // released separately.
    if (CanZimborMove()) zimbor->UnblockMovement();
  }
  _returningFromWardrobe = false;
}

void GameplayState::OnStateDeactivated() {
  // Turned off before HideLevelUI hides the story, so that its end does not unblock Zimbor's texts
  // while the screen is being left.
  _storyText.SetUnblockZimborTexts(false);
  DisableWidgets();
  HideLevelUI();
  unreadEncyclopediaEntryPopup.Hide();
  puzzlesLevelsUnlockedPopup.Hide();
  if (!_controller) return;
  _controller->OnGameplayInactive();
  if (player::Zimbor* zimbor = _controller->GetZimbor()) {
    zimbor->BlockMovement();
    zimbor->BlockTexts();
  }
  // The pause also makes GameplayMoveHelp::IsPlaying false, so undo, hints and the pulse rest
  // while another screen is up.
  _controller->SetPaused(true);
}

void GameplayState::OnStateLeft() {
  DisableMenu();
}

void GameplayState::OnBackButton() {
  // As a phone's home button would: the game keeps its state (a desktop window closes, saved).
  if (engine::platform::Application* application = engine::platform::Application::instance) {
    application->MoveToBackground();
  }
}

void GameplayState::OnLevelShown(int levelIndex) {
  ShowButtons();
  ShowLevelUI(levelIndex);
  if (player::Zimbor* zimbor = _controller ? _controller->GetZimbor() : nullptr) {
    if (CanZimborMove()) zimbor->UnblockMovement();
    // Asked after ShowLevelUI, so a dialog that has just started already counts as visible and
    // keeps Zimbor quiet.
    LetZimborSpeakUnlessStoryShows();
  }
}

void GameplayState::OnLevelHiding() {
  HideLevelUI();
}

void GameplayState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

void GameplayState::ReturningFromEncyclopedia() {
  if (const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene())) {
    // Takes the present numbers as announced, so coming back does not open the pop-up for the same
    // entries. They have to be counted as in ShowEncyclopediaUnreadEntryPopup, or the comparison
    // there would see a change.
    _unlockedEncyclopediaEntries =
        _controller ? _controller->CountShownEncyclopediaEntries(saved->unlockedEncyclopediaEntries)
                    : saved->unlockedEncyclopediaEntries;
    _lastUnlockedEncyclopediaEntry = saved->lastUnlockedEncyclopediaEntry;
  }
}

// Puts the togglers straight to hidden instead of calling SetState. The level hint's toggler has a
// target only after a first hint was shown, hence the test.
void GameplayState::OnProgressReset() {
  if (_levelSpecificUIToggler.GetTarget()) _levelSpecificUIToggler.SetInitialState(true);
  _optionsButtonToggler.SetInitialState(true);
  _encyclopediaButtonToggler.SetInitialState(true);
  _levelsButtonToggler.SetInitialState(true);
  _levelRestartButtonToggler.SetInitialState(true);
  // From here the button has to be earned again, or found in the saved game, through
  // UpdateLevelsButtonState.
  _showLevelsButton = false;
}

void GameplayState::PlayClick() {
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
}

void GameplayState::OnOptionsButton() {
  PlayClick();
  // The click sounds in any case, but while a level loads the menu is not opened.
  if (GameStatesManager* states = GameStatesManager::instance(GetScene()); states && !IsLevelLoading())
    states->OpenOptionsMenu();
}

void GameplayState::OnEncyclopediaButton() {
  PlayClick();
  if (GameStatesManager* states = GameStatesManager::instance(GetScene()); states && !IsLevelLoading())
    states->OpenEncyclopedia();
}

void GameplayState::OnUnreadEncyclopediaEntryButton() {
  // The pop-up acts as the button it points at, click sound included.
  OnEncyclopediaButton();
}

void GameplayState::OnLevelsButton() {
  PlayClick();
  if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->OpenLevelsMenu();
}

void GameplayState::OnPuzzlesLevelsUnlockedButton() {
  OnLevelsButton();
}

void GameplayState::OnRestartLevelButton() {
  PlayClick();
  // The same click also sets the restart flag in GameplayMoveHelp, which counts the next showing
  // as a restart.
  if (_controller) _controller->RestartLevel(false);
}

void GameplayState::OnRotateLeftButton() {
  PlayClick();
  presentation::CameraController* camera = presentation::CameraController::instance(GetScene());
  // A click during loading is dropped, not kept for later; the right button follows the same rule.
  if (camera && !IsLevelLoading()) camera->RotateLeft();
}

void GameplayState::OnRotateRightButton() {
  PlayClick();
  presentation::CameraController* camera = presentation::CameraController::instance(GetScene());
  if (camera && !IsLevelLoading()) camera->RotateRight();
}

}  // namespace game::screens
