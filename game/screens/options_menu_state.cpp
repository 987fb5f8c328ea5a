/*
 * Runs the options screen: BuildPanel makes and wires its rows once, LayOut fits them to the
 * canvas, and the OnState calls fade the widgets, move the camera and swap the colours. Both pages
 * are stretches of one list, `_rows`, which RebuildLayout stacks from a top padding; switching
 * pages slides that padding while the pages cross-fade. A setting's button changes the SavedGame
 * record, saves it and redraws from it through ShowCurrentSettings. `_isNestedMenuActive` marks a
 * hand-over to a dialog that returns here, during which camera and colours stay as they are.
 */
#include "game/screens/options_menu_state.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_builder.h"
#include "game/animation/ease.h"
#include "game/animation/utils.h"
#include "game/flow/game_controller.h"
#include "game/flow/main_content.h"
#include "game/flow/resolution_cap_utils.h"
#include "game/game_version.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/social_manager.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/languages_menu_state.h"
#include "game/screens/menu_widgets.h"
#include "game/screens/option_icons.h"
#include "game/screens/screen_pictures.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"
#include "game/texts/zimbor_text_controller.h"

namespace game::screens {

namespace {

using animation::Ease;
using persistence::ResolutionCap;
using persistence::SupportedLanguages;
using persistence::ZimborTextsOption;

constexpr float ROW_WIDTH = 900.0f;
constexpr float ROW_HEIGHT = BUTTON_SIZE;
constexpr float ROW_GAP = 10.0f;
// The resolution row holds three pictures with their captions below.
// The label stands over the three choices, so a long word keeps to one line in every language.
constexpr float RESOLUTION_LABEL_HEIGHT = 80.0f;
constexpr float RESOLUTION_BUTTON_HEIGHT = 230.0f;
constexpr float RESOLUTION_ROW_HEIGHT = RESOLUTION_LABEL_HEIGHT + RESOLUTION_BUTTON_HEIGHT;
// Three buttons of 220 and two gaps of 60 take 780 units, which fits the row's 900.
constexpr float RESOLUTION_BUTTON_WIDTH = 220.0f;
constexpr float RESOLUTION_GAP = 60.0f;
constexpr float RESOLUTION_ICON_SIZE = 96.0f;
constexpr float RESOLUTION_CAPTION_HEIGHT = 80.0f;
// A switch is as wide as a thumb sweeps, as tall as a touch target.
constexpr glm::vec2 CONTROL_SIZE{200.0f, ROW_HEIGHT};
constexpr glm::vec2 SWITCH_INSET{16.0f, 24.0f};
constexpr glm::vec2 FLAG_INSET{25.0f, 25.0f};
constexpr float LABEL_GAP = 24.0f;
constexpr float VERSION_BUTTON_WIDTH = 300.0f;
constexpr float SEPARATOR_HEIGHT = 4.0f;
constexpr float SEPARATOR_ALPHA = 0.5f;

// The label is anchored to the row's left edge and takes its full height, so only the width has to
// be given.
engine::ui::Text& AddRowLabel(engine::scene::Object& row, const std::string& name, float width) {
  engine::scene::Object& object = AddRect(row, name, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {width, 0.0f});
  engine::ui::Text& text = object.AddBehaviour<engine::ui::Text>();
  text.fontSize = MENU_FONT_SIZE;
  text.raycastTarget = false;
  text.horizontalAlignment = engine::ui::HorizontalAlignment::Left;
  return text;
}

// A control at the row's right end, its picture `inset` in from the tap area's edges.
engine::ui::IconButton AddRowControl(engine::scene::Object& row, const std::string& name,
                                     std::shared_ptr<const engine::ui::VectorShape> icon, glm::vec2 inset) {
  // The centre sits half a control in from the right edge, so the tap area ends flush with the
  // row.
  engine::ui::IconButton made = engine::ui::CreateIconButton(
      row, name, std::move(icon), {1.0f, 0.5f}, {-CONTROL_SIZE.x * 0.5f, 0.0f}, CONTROL_SIZE, 0.0f, false);
  auto* imageRect = made.image->GetObject().GetBehaviour<engine::ui::RectTransform>();
  // The offsets carry opposite signs because both move inwards: an inset of 16 narrows the
  // 200-unit control's picture to 168.
  imageRect->offsetMin = inset;
  imageRect->offsetMax = -inset;
  return made;
}

// A null widget is skipped, so SetTexts can pass its widgets without testing each one.
void SetText(engine::ui::Text* widget, const std::string& text) {
  if (widget) widget->text = text;
}

}  // namespace

// Creates the whole menu and leaves it inactive. The order in which rows are added here is their
// order down the screen, since RebuildLayout walks `_rows` from front to back.
void OptionsMenuState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  _controller = main.gameController;
  engine::scene::Object& menu = AddRect(canvas, "optionsMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);

  // A column 900 units wide and as tall as the menu, centred across it. Both page objects fill
  // this column, so a row's offset from the top means the same whether its parent is the list or a
  // page.
  engine::scene::Object& list = AddRect(menu, "optionsVerticalLayout", {0.5f, 0.0f}, {0.5f, 1.0f},
                                        {-ROW_WIDTH * 0.5f, 0.0f}, {ROW_WIDTH * 0.5f, 0.0f});
  list.GetBehaviour<engine::ui::RectTransform>()->insideSafeArea = true;
  optionsVerticalLayout = &list;
  engine::scene::Object& basic = AddRect(list, "basicOptions", {0.0f, 0.0f}, {1.0f, 1.0f});
  basicOptionsCanvasGroups.push_back(&basic.AddBehaviour<engine::ui::WidgetGroup>());
  engine::scene::Object& advanced = AddRect(list, "advancedOptions", {0.0f, 0.0f}, {1.0f, 1.0f});
  advancedOptionsCanvasGroups.push_back(&advanced.AddBehaviour<engine::ui::WidgetGroup>());

  // A row gets its parent and height here, but its place and width only from RebuildLayout. A row
  // made without this helper would be missed by the stacking.
  const auto addRow = [this](engine::scene::Object& parent, const std::string& name, float height) {
    engine::scene::Object& row = AddRect(parent, name, {0.5f, 1.0f}, {0.5f, 1.0f});
    _rows.push_back({&row, height});
    return &row;
  };
  // 900 - 200 - 24 leaves 676 units for a label, so a long word does not run under the control.
  const float labelWidth = ROW_WIDTH - CONTROL_SIZE.x - LABEL_GAP;
  // The basic page: a label on the left, its control on the right.
  const auto addSwitchRow = [&](const std::string& name, engine::ui::Text*& label,
                                engine::ui::Button*& button, engine::ui::VectorImage*& image,
                                std::shared_ptr<const engine::ui::VectorShape> icon, glm::vec2 inset) {
    engine::scene::Object* row = addRow(basic, name + "Row", ROW_HEIGHT);
    label = &AddRowLabel(*row, name + "Label", labelWidth);
    const engine::ui::IconButton control = AddRowControl(*row, name + "Button", std::move(icon), inset);
    button = control.button;
    image = control.image;
  };
  // The pictures given here only last until ShowCurrentSettings puts in those of the saved values,
  // which happens each time the screen is entered.
  addSwitchRow("sound", soundLabel, soundButton, _soundImage, GetSwitchIcon(true), SWITCH_INSET);
  addSwitchRow("music", musicLabel, musicButton, _musicImage, GetSwitchIcon(true), SWITCH_INSET);
  {
    engine::scene::Object* row = addRow(basic, "languageRow", ROW_HEIGHT);
    languageLabel = &AddRowLabel(*row, "languageLabel", labelWidth);
    engine::scene::Object& object = AddPinned(*row, "languageButton", {1.0f, 0.5f}, {0.5f, 0.5f},
                                              {-CONTROL_SIZE.x * 0.5f, 0.0f}, CONTROL_SIZE);
    object.AddBehaviour<engine::ui::UiRenderer>().color = glm::vec4(0.0f);
    languageButton = &object.AddBehaviour<engine::ui::Button>();
    languageImage = &AddPicture(object, "languageImage", GetFlagTexture(SupportedLanguages::English));
    auto* rect = languageImage->GetObject().GetBehaviour<engine::ui::RectTransform>();
    rect->offsetMin = FLAG_INSET;
    rect->offsetMax = -FLAG_INSET;
  }
  addSwitchRow("story", storyLabel, storyButton, _storyImage, GetSwitchIcon(true), SWITCH_INSET);
  addSwitchRow("chatters", chattersLabel, chattersButton, _chattersImage,
               GetChattersIcon(ZimborTextsOption::Often), glm::vec2(40.0f, 15.0f));

  // The switch between the pages stands in neither: the list slides it up into the sound row's place.
  {
    engine::scene::Object* row = addRow(list, "advancedRow", ROW_HEIGHT);
    // Five basic rows come first, so the index is 5. The row must follow the last basic one and
    // precede the first advanced one, because GetPaddingOfRow of this index is the distance the
    // list slides.
    _advancedRow = _rows.size() - 1;
    TextButton made = AddTextButton(*row, "advancedButton", {ROW_WIDTH, ROW_HEIGHT});
    // Stretched over the row, the button follows whatever rectangle RebuildLayout gives it.
    made.object->GetBehaviour<engine::ui::RectTransform>()->SetStretched({0.0f, 0.0f}, {1.0f, 1.0f});
    advancedButton = made.button;
    _advancedText = made.text;
    _buttonBackings.push_back(made.frame);
  }

  // The advanced page.
  {
    engine::scene::Object* row = addRow(advanced, "resolutionRow", RESOLUTION_ROW_HEIGHT);
    resolutionLabel = &AddRowLabel(*row, "resolutionLabel", ROW_WIDTH);
    // AddRowLabel stretches a label over the full height of its row; here it is confined to the
    // top 80 units, leaving the lower 230 to the buttons.
    auto* labelRect = resolutionLabel->GetObject().GetBehaviour<engine::ui::RectTransform>();
    labelRect->anchorMin = {0.0f, 1.0f};
    labelRect->offsetMin = {0.0f, -RESOLUTION_LABEL_HEIGHT};
    labelRect->offsetMax = {ROW_WIDTH, 0.0f};
    const std::array<const char*, 3> names{"resolutionButton720p", "resolutionButton1080p",
                                           "resolutionButtonNative"};
    const std::array<ResolutionCap, 3> caps{ResolutionCap::CapAt720p, ResolutionCap::CapAt1080p,
                                            ResolutionCap::None};
    std::array<engine::ui::Button*, 3> resolutionButtons{};
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Counting from the middle button, the centres fall at -280, 0 and 280.
      const float x = (static_cast<float>(i) - 1.0f) * (RESOLUTION_BUTTON_WIDTH + RESOLUTION_GAP);
      const glm::vec2 size{RESOLUTION_BUTTON_WIDTH, RESOLUTION_BUTTON_HEIGHT};
      engine::scene::Object& object = AddPinned(*row, names[i], {0.5f, 0.0f}, {0.5f, 0.0f}, {x, 0.0f}, size);
      object.AddBehaviour<engine::ui::UiRenderer>().color = glm::vec4(0.0f);
      resolutionButtons[i] = &object.AddBehaviour<engine::ui::Button>();
      engine::scene::Object& frame =
          AddRect(object, std::string(names[i]) + "Frame", {0.0f, 0.0f}, {1.0f, 1.0f});
      auto& frameImage = frame.AddBehaviour<engine::ui::VectorImage>();
      frameImage.shape = MakeButtonFrame(size, MENU_FRAME_STROKE);
      frameImage.raycastTarget = false;
      engine::scene::Object& icon = AddPinned(object, std::string(names[i]) + "Image", {0.5f, 1.0f},
                                              {0.5f, 1.0f}, {0.0f, -20.0f}, glm::vec2(RESOLUTION_ICON_SIZE));
      auto& iconImage = icon.AddBehaviour<engine::ui::VectorImage>();
      iconImage.shape = GetResolutionIcon(caps[i]);
      iconImage.raycastTarget = false;
      _resolutionImages[i] = &iconImage;
      // Measured from the button's bottom, the caption runs from 12 to 92. The picture hangs 20
      // below the top and ends at 230 - 20 - 96 = 114, so the two never touch.
      engine::ui::Text& caption = AddLabel(object, std::string(names[i]) + "Text", MENU_FONT_SIZE * 0.75f);
      auto* captionRect = caption.GetObject().GetBehaviour<engine::ui::RectTransform>();
      captionRect->anchorMax = {1.0f, 0.0f};
      captionRect->offsetMin = {6.0f, 12.0f};
      captionRect->offsetMax = {-6.0f, 12.0f + RESOLUTION_CAPTION_HEIGHT};
      caption.wordWrap = false;
      // The index ties a button to its cap: 720p, 1080p, then native. ShowCurrentSettings,
      // SetTexts and GetTextWidgets count on this order.
      _resolutionButtons[i] = {&caption, &frameImage};
    }
    resolutionButton720p = resolutionButtons[0];
    resolutionButton1080p = resolutionButtons[1];
    resolutionButtonNative = resolutionButtons[2];
  }
  // Two buttons share a row, each half as wide, so the advanced page fits a phone held sideways.
  const float halfWidth = (ROW_WIDTH - ROW_GAP) * 0.5f;
  // Each half is (900 - 10) / 2 = 445 wide and its centre 227.5 from the middle, so the buttons
  // span -450 to -5 and 5 to 450.
  const float halfOffset = (halfWidth + ROW_GAP) * 0.5f;
  const auto addHalfButton = [&](engine::scene::Object& row, const char* name, engine::ui::Button*& button,
                                 engine::ui::Text*& text, float x) {
    TextButton made = AddTextButton(row, name, {halfWidth, ROW_HEIGHT});
    made.object->GetBehaviour<engine::ui::RectTransform>()->SetAnchoredRect({0.5f, 0.5f}, {x, 0.0f},
                                                                            {halfWidth, ROW_HEIGHT});
    button = made.button;
    text = made.text;
    _buttonBackings.push_back(made.frame);
  };
  {
    engine::scene::Object* row = addRow(advanced, "resetProgressAndCreditsRow", ROW_HEIGHT);
    addHalfButton(*row, "resetProgressButton", resetProgressButton, _resetProgressText, -halfOffset);
    addHalfButton(*row, "creditsButton", creditsButton, _creditsText, halfOffset);
  }
  {
    // Shown where the game can reach a cloud (the sign-in dialog, or zimbor-cli cloud sign-in).
    engine::scene::Object* row = addRow(advanced, "gameServices", ROW_HEIGHT);
    gameServices = row;
    const auto addService = [&](const char* name, engine::ui::Button*& button, engine::ui::Text*& text,
                                float x) { addHalfButton(*row, name, button, text, x); };
    // Sign-in sits in the middle, overlapping the places of the other two.
    // UpdateGameServicesButtons shows either it or that pair, never all three.
    addService("signInButton", signInButton, _signInText, 0.0f);
    addService("achievementsButton", achievementsButton, _achievementsText, -halfOffset);
    addService("signOutButton", signOutButton, _signOutText, halfOffset);
    gameServicesSeparator = &AddSeparator(*row, "gameServicesSeparator");
    auto* rect = gameServicesSeparator->GetObject().GetBehaviour<engine::ui::RectTransform>();
    rect->anchorMax = {1.0f, 0.0f};
    // Centred in the 10-unit gap below the row: with a thickness of 4 it runs from 7 to 3 units
    // under the bottom edge.
    rect->offsetMin = {0.0f, -ROW_GAP * 0.5f - SEPARATOR_HEIGHT * 0.5f};
    rect->offsetMax = {0.0f, -ROW_GAP * 0.5f + SEPARATOR_HEIGHT * 0.5f};
    // An inactive row takes no room in the stack, so the version row moves up until
    // UpdateGameServicesButtons shows this one.
    row->SetActive(false);
  }
  {
    engine::scene::Object* row = addRow(advanced, "gameVersionRow", ROW_HEIGHT);
    gameVersionLabel = &AddRowLabel(*row, "gameVersionLabel", ROW_WIDTH - VERSION_BUTTON_WIDTH - LABEL_GAP);
    engine::scene::Object& object = AddPinned(*row, "gameVersionButton", {1.0f, 0.5f}, {1.0f, 0.5f},
                                              {0.0f, 0.0f}, {VERSION_BUTTON_WIDTH, ROW_HEIGHT});
    object.AddBehaviour<engine::ui::UiRenderer>().color = glm::vec4(0.0f);
    gameVersionButton = &object.AddBehaviour<engine::ui::Button>();
    // A hidden door: it must not look like one.
    gameVersionButton->pressedScale = 1.0f;
    gameVersionButton->pressedTint = glm::vec4(1.0f);
    _gameVersionText = &AddLabel(object, "gameVersionText", MENU_FONT_SIZE);
    _gameVersionText->horizontalAlignment = engine::ui::HorizontalAlignment::Right;
    // Set once, because the version is not a translated text and SetTexts leaves it alone.
    _gameVersionText->text = GameVersion();
  }
  // A line over the advanced button, between the pages.
  {
    engine::ui::Image& line = AddSeparator(*_rows[_advancedRow].object, "advancedSeparator");
    auto* rect = line.GetObject().GetBehaviour<engine::ui::RectTransform>();
    rect->anchorMin = {0.0f, 1.0f};
    // From 3 to 7 units above the row, the middle of the gap over it. As a child of the advanced
    // row the line slides along with it and belongs to neither page's fade.
    rect->offsetMin = {0.0f, ROW_GAP * 0.5f - SEPARATOR_HEIGHT * 0.5f};
    rect->offsetMax = {0.0f, ROW_GAP * 0.5f + SEPARATOR_HEIGHT * 0.5f};
    separators.push_back(&line);
  }

  const CloseButton close = AddCloseButton(menu);
  closeButton = close.button;
  _closeButtonImage = close.image;

  // The handlers capture `this`, so the state has to live as long as the buttons can call them.
  soundButton->onClick.Add([this] { OnSoundButton(); });
  musicButton->onClick.Add([this] { OnMusicButton(); });
  languageButton->onClick.Add([this] { OnLanguageButton(); });
  storyButton->onClick.Add([this] { OnStoryButton(); });
  chattersButton->onClick.Add([this] { OnChattersButton(); });
  advancedButton->onClick.Add([this] { OnAdvancedOptionsButton(); });
  resolutionButton720p->onClick.Add([this] { OnResolutionButton720p(); });
  resolutionButton1080p->onClick.Add([this] { OnResolutionButton1080p(); });
  resolutionButtonNative->onClick.Add([this] { OnResolutionButtonNative(); });
  resetProgressButton->onClick.Add([this] { OnResetProgressButton(); });
  creditsButton->onClick.Add([this] { OnCreditsButton(); });
  gameVersionButton->onClick.Add([this] { OnGameVersionButton(); });
  signInButton->onClick.Add([this] { OnSignInButton(); });
  signOutButton->onClick.Add([this] { OnSignOutButton(); });
  achievementsButton->onClick.Add([this] { OnAchievementsButton(); });
  closeButton->onClick.Add([this] { OnCloseButton(); });

  _advancedOptionsToggler.firstToggleDuration = advancedOptionsAnimationDuration;
  _advancedOptionsToggler.secondToggleDuration = advancedOptionsAnimationDuration;
  _advancedOptionsToggler.Setup(GetObject(), true);
  _advancedOptionsToggler.SetOnStarted([this](bool) { OnPageSwitchStarted(); });
  _advancedOptionsToggler.SetOnUpdate([this](float progress, bool) { OnPageSwitchProgress(progress); });
  // The toggler's first state is the basic page, so `true` stands for it here and in every
  // SetInitialState call.
  _advancedOptionsToggler.SetOnFinished([this](bool basicPage) { OnPageSwitchFinished(basicPage); });
  _advancedOptionsToggler.SetInitialState(true);
  menu.SetActive(false);
}

// Works out the paddings for a new canvas size and places the rows at once for the page that is
// showing, without a slide.
void OptionsMenuState::LayOut(glm::vec2 canvasSize) {
  _canvasHeight = canvasSize.y;
  // The basic page stands in the middle of the screen, never closer to its top than the base padding.
  const float basicHeight = GetPaddingOfRow(_advancedRow) + _rows[_advancedRow].height;
  // With a canvas 1600 high and a basic page of 1000, 300 units stay free above it. On a low
  // canvas the difference shrinks or turns negative, and the base padding takes over.
  _basicPadding = std::max(advancedAnimationBasePadding, (canvasSize.y - basicHeight) * 0.5f);
  // Both end paddings are derived from `_basicPadding`, so they must be worked out anew before the
  // rows are placed.
  OnPageSwitchStarted();
  RebuildLayout(IsAdvancedPageShown() ? _advancedAnimationTargetPadding : _advancedAnimationSourcePadding);
}

// Distance from the top of the first row to the top of `row`, counting the heights and gaps of the
// active rows ahead of it. An index past the end gives the height of the whole stack with its
// gaps.
float OptionsMenuState::GetPaddingOfRow(std::size_t row) const {
  float y = 0.0f;
  for (std::size_t i = 0; i < row && i < _rows.size(); ++i) {
    // Hidden rows are left out just as in RebuildLayout. If the two differed, the slide would end
    // with the advanced row in the wrong place.
    if (_rows[i].object->IsActiveSelf()) y += _rows[i].height + ROW_GAP;
  }
  return y;
}

// Stacks the active rows downwards from `topPadding`. The padding may be negative: on the advanced
// page it lifts the basic rows above the place where the list starts.
void OptionsMenuState::RebuildLayout(float topPadding) {
  float y = topPadding;
  for (const Row& row : _rows) {
    if (!row.object->IsActiveSelf()) continue;
    auto* rect = row.object->GetBehaviour<engine::ui::RectTransform>();
    // With the pivot at the row's top centre, -y puts its upper edge exactly y units below the
    // list's top, whatever its height.
    rect->pivot = {0.5f, 1.0f};
    rect->SetAnchoredRect({0.5f, 1.0f}, {0.0f, -y}, {ROW_WIDTH, row.height});
    y += row.height + ROW_GAP;
  }
}

// Pairs text keys with their widgets for the page that is showing. The advanced button's caption
// stands on both pages and is therefore listed first in either case.
std::vector<GameState::TextWidget> OptionsMenuState::GetTextWidgets() const {
  std::vector<TextWidget> widgets{{"options.advancedOptions", _advancedText}};
  if (!IsAdvancedPageShown()) {
    widgets.insert(widgets.end(), {{"options.sounds", soundLabel},
                                   {"options.music", musicLabel},
                                   {"options.language", languageLabel},
                                   {"options.story", storyLabel},
                                   {"options.chatters", chattersLabel}});
    return widgets;
  }
  widgets.insert(widgets.end(), {{"options.resolution", resolutionLabel},
                                 {"options.resolution720p", _resolutionButtons[0].text},
                                 {"options.resolution1080p", _resolutionButtons[1].text},
                                 {"options.resolutionNative", _resolutionButtons[2].text},
                                 {"options.resetProgress", _resetProgressText},
                                 {"options.credits", _creditsText},
                                 {"options.gameVersion", gameVersionLabel}});
  // While the services row shows, all its captions are listed, including those of buttons hidden
  // by the present sign-in state.
  if (gameServices && gameServices->IsActiveSelf()) {
    widgets.insert(widgets.end(), {{"options.signInToGameServices", _signInText},
                                   {"options.achievements", _achievementsText},
                                   {"options.signOut", _signOutText}});
  }
  return widgets;
}

// Page 0 is the basic page; any other number selects the advanced one.
void OptionsMenuState::ShowPage(int page) {
  _advancedOptionsToggler.SetInitialState(page == 0);
}

// ---- The page switch ----

void OptionsMenuState::OnPageSwitchStarted() {
  _advancedAnimationSourcePadding = _basicPadding;
  // With a padding of 300 and 800 units of rows ahead, the target is -500. The advanced row then
  // moves from 1100 to 300, exactly where the sound row stood.
  _advancedAnimationTargetPadding = _basicPadding - GetPaddingOfRow(_advancedRow);
  // Both pages show while the list slides; neither takes a tap until it has settled.
  for (engine::ui::WidgetGroup* group : basicOptionsCanvasGroups) {
    group->GetObject().SetActive(true);
    group->interactable = false;
  }
  for (engine::ui::WidgetGroup* group : advancedOptionsCanvasGroups) {
    group->GetObject().SetActive(true);
    group->interactable = false;
  }
}

void OptionsMenuState::OnPageSwitchProgress(float progress) {
  // FastLerp is handed the start and the distance, not the end. Progress 0 means the basic page
  // and 1 the advanced one, whichever way the switch runs, which is why the toggler's flag can be
  // ignored.
  const float padding = animation::Utils::FastLerp(
      _advancedAnimationSourcePadding, _advancedAnimationTargetPadding - _advancedAnimationSourcePadding,
      Ease::InOutSine(progress));
  RebuildLayout(padding);
  const float fade = advancedOptionsOpacitiyAnimationDuration;
  // The fade is a share of the progress, not seconds. At 0.4 the basic page is gone by 0.4 and the
  // advanced one starts to appear at 0.6, so in between only the advanced row is left to see.
  SetPageOpacity(1.0f - Ease::SmoothStep(0.0f, fade, progress),
                 Ease::SmoothStep(1.0f - fade, 1.0f, progress));
}

// Sets the exact end positions and opacities, so the result does not hang on the last progress
// value that came in.
void OptionsMenuState::OnPageSwitchFinished(bool basicPage) {
  RebuildLayout(basicPage ? _advancedAnimationSourcePadding : _advancedAnimationTargetPadding);
  SetPageOpacity(basicPage ? 1.0f : 0.0f, basicPage ? 0.0f : 1.0f);
  // Undoes what OnPageSwitchStarted opened up: the page at rest takes taps again and the other one
  // is deactivated.
  for (engine::ui::WidgetGroup* group : basicOptionsCanvasGroups) {
    group->interactable = basicPage;
    group->GetObject().SetActive(basicPage);
  }
  for (engine::ui::WidgetGroup* group : advancedOptionsCanvasGroups) {
    group->interactable = !basicPage;
    group->GetObject().SetActive(!basicPage);
  }
}

// The advanced row lies outside both groups, so it keeps its opacity throughout the switch.
void OptionsMenuState::SetPageOpacity(float basic, float advanced) {
  for (engine::ui::WidgetGroup* group : basicOptionsCanvasGroups) group->alpha = basic;
  for (engine::ui::WidgetGroup* group : advancedOptionsCanvasGroups) group->alpha = advanced;
}

// ---- Showing the settings ----

void OptionsMenuState::ShowCurrentSettings() {
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  const persistence::SavedGameRecord defaults;
  // Without a saved game the screen shows the values of a default record. The reference binds to
  // whichever record is used, so nothing is copied.
  const persistence::SavedGameRecord& record = saved ? *saved : defaults;
  if (_soundImage) _soundImage->shape = GetSwitchIcon(record.soundsEnabled);
  if (_musicImage) _musicImage->shape = GetSwitchIcon(record.musicEnabled);
  if (_storyImage) _storyImage->shape = GetSwitchIcon(record.showStory);
  if (_chattersImage) _chattersImage->shape = GetChattersIcon(record.zimborTextsOption);
  // Must keep the order in which BuildPanel filled `_resolutionButtons`, or the frame would mark
  // the wrong choice.
  const std::array<ResolutionCap, 3> caps{ResolutionCap::CapAt720p, ResolutionCap::CapAt1080p,
                                          ResolutionCap::None};
  for (std::size_t i = 0; i < caps.size(); ++i) {
    // The frame is the mark of the choice: it is active only on the button whose cap is saved.
    if (_resolutionButtons[i].frame)
      _resolutionButtons[i].frame->GetObject().SetActive(record.resolutionCap == caps[i]);
  }
  if (languageImage) languageImage->texture = GetFlagTexture(record.language);
}

// Fills the captions of both pages at once, hidden ones included, so switching pages needs no
// further text work.
void OptionsMenuState::SetTexts() {
  const texts::LocalizationManager* localization = texts::LocalizationManager::instance(GetScene());
  // Until language data is there, the widgets keep the text they already have.
  if (!localization || !localization->languageData) return;
  const texts::LanguageData::Options& options = localization->languageData->options;
  SetText(soundLabel, options.sounds);
  SetText(musicLabel, options.music);
  SetText(languageLabel, options.language);
  SetText(storyLabel, options.story);
  SetText(chattersLabel, options.chatters);
  SetText(_advancedText, options.advancedOptions);
  SetText(resolutionLabel, options.resolution);
  SetText(_resolutionButtons[0].text, options.resolution720p);
  SetText(_resolutionButtons[1].text, options.resolution1080p);
  SetText(_resolutionButtons[2].text, options.resolutionNative);
  SetText(_resetProgressText, options.resetProgress);
  SetText(_creditsText, options.credits);
  SetText(gameVersionLabel, options.gameVersion);
  SetText(_signInText, options.signInToGameServices);
  SetText(_achievementsText, options.achievements);
  SetText(_signOutText, options.signOut);
}

// Matches the services row to the sign-in state. Without a SocialManager both flags come out false
// and the row is hidden.
void OptionsMenuState::UpdateGameServicesButtons() {
  persistence::SocialManager* social = persistence::SocialManager::instance(GetScene());
  const bool signedIn = social && social->IsSignedIn();
  // A game that cannot reach a cloud has nothing to sign in to: the group stays hidden and the list
  // closes up.
  const bool shown =
      social && (signedIn || social->GetClient().HasAccount() || social->GetClient().TakesAccounts());
  // Read before SetActive changes it, since the comparison below needs the old state.
  const bool wasShown = gameServices && gameServices->IsActiveSelf();
  if (gameServices) gameServices->SetActive(shown);
  // Exactly one side shows: sign-in alone, or sign-out with achievements and the line.
  if (signInButton) signInButton->GetObject().SetActive(!signedIn);
  if (signOutButton) signOutButton->GetObject().SetActive(signedIn);
  if (achievementsButton) achievementsButton->GetObject().SetActive(signedIn);
  if (gameServicesSeparator) gameServicesSeparator->GetObject().SetActive(signedIn);
  // Showing or hiding the row moves the rows below it, so the stack is placed again for the
  // current page. After the screen has left this can wait, because OnStateEntered lays it out
  // anyway.
  if (wasShown != shown && GetCurrentState() != State::Left)
    RebuildLayout(IsAdvancedPageShown() ? _advancedAnimationTargetPadding : _advancedAnimationSourcePadding);
}

void OptionsMenuState::OnSignInButton() {
  PlayClick();
  persistence::SocialManager* social = persistence::SocialManager::instance(GetScene());
  GameStatesManager* states = GameStatesManager::instance(GetScene());
  // HasOpened is false when there is no GameStatesManager, so past this check `states` can be used
  // without a test of its own. The other handlers that open dialogs rely on the same thing.
  if (!HasOpened() || !social) return;
  // The account is given (or checked again) in the sign-in dialog, which closes back here.
  if (states->signInMenuState && social->GetClient().TakesAccounts()) {
    // Set before the dialog opens, because the hand-over's callbacks read it to decide whether
    // camera and colours go back.
    _isNestedMenuActive = true;
    states->OpenSignInMenu();
    return;
  }
  // With no dialog to ask for an account, signing in starts directly and this screen stays open.
  social->SignIn();
}

// Opens no other screen, so it needs neither HasOpened nor the nested flag.
void OptionsMenuState::OnSignOutButton() {
  PlayClick();
  if (persistence::SocialManager* social = persistence::SocialManager::instance(GetScene()))
    social->SignOut();
}

void OptionsMenuState::OnAchievementsButton() {
  PlayClick();
  persistence::SocialManager* social = persistence::SocialManager::instance(GetScene());
  if (!HasOpened() || !social) return;
  // The achievements screen closes back here, as the languages do.
  _isNestedMenuActive = true;
  social->ShowAchievements();
}

// Tints everything from one preset: the cross in its own colour, the rest in the text colour. The
// flag is not touched, as its picture carries its own colours.
void OptionsMenuState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  if (_closeButtonImage) _closeButtonImage->color = preset.closeButtonColor;
  for (engine::ui::Text* text :
       {soundLabel, musicLabel, languageLabel, storyLabel, chattersLabel, resolutionLabel, gameVersionLabel,
        _advancedText, _resetProgressText, _creditsText, _gameVersionText, _signInText, _signOutText,
        _achievementsText}) {
    if (text) text->color = preset.textColor;
  }
  for (engine::ui::VectorImage* image : {_soundImage, _musicImage, _storyImage, _chattersImage}) {
    if (image) image->color = preset.textColor;
  }
  for (std::size_t i = 0; i < _resolutionButtons.size(); ++i) {
    if (_resolutionButtons[i].text) _resolutionButtons[i].text->color = preset.textColor;
    if (_resolutionButtons[i].frame) _resolutionButtons[i].frame->color = preset.textColor;
    if (_resolutionImages[i]) _resolutionImages[i]->color = preset.textColor;
  }
  // These are the frames of the text buttons, collected by BuildPanel as it made them.
  for (engine::ui::UiRenderer* frame : _buttonBackings) frame->color = preset.textColor;
  // The separators take the text colour at half its alpha: a text at 0.8 gives lines at 0.4.
  const glm::vec4 line(glm::vec3(preset.textColor), preset.textColor.a * SEPARATOR_ALPHA);
  for (engine::ui::UiRenderer* separator : separators) separator->color = line;
  if (gameServicesSeparator) gameServicesSeparator->color = line;
}

// ---- The hand-over ----

void OptionsMenuState::SetCameraHeight(float offset) {
  // The offset is a share of the way: 0 is the height noted on entry, 1 the full
  // `menuCameraOffset` from it. Values outside that range are passed on as they come.
  if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene()))
    camera->SetY(_originalCameraY + menuCameraOffset * offset);
}

// Runs on a fresh opening as well as on the return from a dialog; the nested flag tells the two
// apart. The widgets start invisible and disabled, and OnStateActivated enables them.
void OptionsMenuState::OnStateEntered() {
  EnableMenu();
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene());
  if (colors) SetWidgetsColors(colors->GetCurrentPreset());
  UpdateGameServicesButtons();
  ShowCurrentSettings();
  SetTexts();
  // On a return the camera height and the colours from before the options are already stored.
  // Reading them again would keep the options preset as the original, and closing would never
  // bring the old colours back.
  if (!_isNestedMenuActive) {
    if (const presentation::CameraController* camera = presentation::CameraController::instance(GetScene()))
      _originalCameraY = camera->GetInitialY();
    if (colors) {
      // Noted before SetOptionsPreset replaces it, so that OnStateDeactivated can hand it back.
      _originalColorsPreset = colors->GetDestinationPreset();
      _hasOriginalColorsPreset = true;
      colors->SetOptionsPreset();
    }
  }
  // Both pages take their final look, then the basic one shows.
  _advancedOptionsToggler.SetInitialState(false);
  _advancedOptionsToggler.SetInitialState(true);
  // These calls derive the paddings again, as UpdateGameServicesButtons may have changed the
  // stack, then place the rows and settle on the basic page. A dialog opened from the advanced
  // page therefore also returns to the basic one.
  OnPageSwitchStarted();
  RebuildLayout(_advancedAnimationSourcePadding);
  OnPageSwitchFinished(true);
}

// Fades the widgets in and lifts the camera along the same curve, unless the camera is to be left
// alone.
void OptionsMenuState::OnStateActivating(float progress) {
  const float e = Ease::InOutSine(progress);
  SetWidgetsOpacity(e);
  if (!IsCameraLeftAlone()) SetCameraHeight(e);
}

void OptionsMenuState::OnStateActivated() {
  if (_isNestedMenuActive) {
    // Cleared only now, because the earlier steps of the return, OnStateEntered among them, still
    // have to see it.
    _isNestedMenuActive = false;
  } else {
    // Lands on the exact height instead of relying on the last activating step.
    SetCameraHeight(1.0f);
  }
  SetWidgetsOpacity(1.0f);
  EnableWidgets();
}

// Decides what happens to the colours: a reset leaves them to the controller, a nested dialog
// keeps the options preset, and a plain close restores the stored one.
void OptionsMenuState::OnStateDeactivated() {
  // The mode is only read here and stays set, because OnStateLeft needs it as well.
  if (_resetProgressMode) {
    if (_controller) _controller->ResetProgress();
  } else if (!_isNestedMenuActive && _hasOriginalColorsPreset) {
    if (presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene()))
      colors->SetPreset(_originalColorsPreset);
  }
  DisableWidgets();
}

// Plays the opening backwards, with 1 - progress running from 1 down to 0.
void OptionsMenuState::OnStateLeaving(float progress) {
  const float e = Ease::InBackSlight(1.0f - progress);
  // The curve dips slightly below 0 near its end. An opacity must not, so it is clamped, while the
  // camera may swing a little past its resting height.
  SetWidgetsOpacity(std::max(e, 0.0f));
  if (!IsCameraLeftAlone()) SetCameraHeight(e);
}

void OptionsMenuState::OnStateLeft() {
  if (_resetProgressMode) {
    // The reset's level switch puts the camera back.
    _resetProgressMode = false;
  } else if (!_isNestedMenuActive) {
    // Ends exactly at the original height. For a nested dialog this is skipped, so the camera
    // stays where the options put it.
    SetCameraHeight(0.0f);
  }
  DisableMenu();
}

// OnStateEntered tints with the preset of that moment; later changes of colour reach the widgets
// through here.
void OptionsMenuState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

// ---- The buttons ----

void OptionsMenuState::PlayClick() {
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
}

bool OptionsMenuState::HasOpened() const {
  // A tap that reaches the screen while it comes or goes opens nothing: the hand-over would drop it and
  // leave the screen waiting for a dialog that never opened.
  const GameStatesManager* states = GameStatesManager::instance(GetScene());
  // A true result also guarantees that the manager exists, because a null one ends the expression
  // first.
  return states && !states->IsStateChanging() && GetCurrentState() == State::Active;
}

void OptionsMenuState::OnSoundButton() {
  persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  presentation::AudioController* audio = presentation::AudioController::instance(GetScene());
  // The saved value decides which way to switch. Without a saved game the audio controller's state
  // is used, and with neither the result is on.
  const bool enabled = saved ? !saved->soundsEnabled : !(audio && audio->AreSoundsEnabled());
  if (saved) {
    saved->soundsEnabled = enabled;
    saved->SaveLocal();
  }
  ShowCurrentSettings();
  if (audio) {
    if (enabled) {
      audio->EnableSounds();
    } else {
      audio->DisableSounds();
    }
  }
  // After the change: turning the sound on is heard, turning it off is not.
  PlayClick();
}

void OptionsMenuState::OnMusicButton() {
  PlayClick();
  persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  presentation::AudioController* audio = presentation::AudioController::instance(GetScene());
  // The same fallbacks as for the sounds: the saved value, then the audio controller, then on.
  const bool enabled = saved ? !saved->musicEnabled : !(audio && audio->IsMusicEnabled());
  if (saved) {
    saved->musicEnabled = enabled;
    saved->SaveLocal();
  }
  ShowCurrentSettings();
  // The choice is saved and drawn by now, so a missing audio controller only means that nothing
  // changes to the ear.
  if (!audio) return;
  if (enabled) {
    audio->EnableMusic();
  } else {
    audio->DisableMusic();
  }
}

// Flips and saves the flag. Without a saved game there is nothing to flip, and the redraw shows
// the default.
void OptionsMenuState::OnStoryButton() {
  PlayClick();
  if (persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene())) {
    saved->showStory = !saved->showStory;
    saved->SaveLocal();
  }
  ShowCurrentSettings();
}

// Each tap moves one step round the circle Often, Rarely, Never and back to Often.
void OptionsMenuState::OnChattersButton() {
  PlayClick();
  if (persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene())) {
    switch (saved->zimborTextsOption) {
      case ZimborTextsOption::Often:
        saved->zimborTextsOption = ZimborTextsOption::Rarely;
        break;
      case ZimborTextsOption::Rarely:
        saved->zimborTextsOption = ZimborTextsOption::Never;
        break;
      default:
        // Never, and any value that is no option.
        saved->zimborTextsOption = ZimborTextsOption::Often;
        break;
    }
    saved->SaveLocal();
  }
  // Told only after the record holds the new option, so whatever it looks up there is already
  // current.
  if (texts::ZimborTextController* commentary = texts::ZimborTextController::instance(GetScene()))
    commentary->OnZimborTextsOptionChanged();
  ShowCurrentSettings();
}

// Shared by the three resolution buttons. The choice is saved first, then applied to the running
// application if there is one.
void OptionsMenuState::SetResolutionOption(ResolutionCap cap) {
  PlayClick();
  persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  // Tapping the cap already in force stops here, so it neither writes the save nor sets up the
  // resolution again.
  if (!saved || saved->resolutionCap == cap) return;
  saved->resolutionCap = cap;
  saved->SaveLocal();
  // Zimbor's swipes hear of the new size through the application.
  if (engine::platform::Application* application = engine::platform::Application::instance)
    flow::ResolutionCapUtils::SetupResolution(*application, cap);
  // Moves the frame to the newly chosen button.
  ShowCurrentSettings();
}

void OptionsMenuState::OnLanguageButton() {
  PlayClick();
  GameStatesManager* states = GameStatesManager::instance(GetScene());
  // All checks come before the nested flag is set. A flag left on without a dialog would make the
  // next close keep the options' colours and camera.
  if (!HasOpened() || !states->languagesMenuState) return;
  _isNestedMenuActive = true;
  // The languages screen is told where it was opened from before it opens.
  states->languagesMenuState->SetInOptionsMenu();
  states->OpenLanguagesMenu();
}

void OptionsMenuState::OnCreditsButton() {
  PlayClick();
  GameStatesManager* states = GameStatesManager::instance(GetScene());
  if (!HasOpened() || !states->creditsMenuState) return;
  _isNestedMenuActive = true;
  states->OpenCreditsMenu(false);
}

// Only opens the dialog. The progress itself is reset in OnStateDeactivated, once
// `_resetProgressMode` is set.
void OptionsMenuState::OnResetProgressButton() {
  PlayClick();
  GameStatesManager* states = GameStatesManager::instance(GetScene());
  if (!HasOpened() || !states->resetProgressMenuState) return;
  _isNestedMenuActive = true;
  states->OpenResetProgressMenu();
}

void OptionsMenuState::OnGameVersionButton() {
  // The counter is kept for the whole run: after the fifth tap every tap opens the dialog.
  if (_cheatMenuCounter < cheatMenuTaps) ++_cheatMenuCounter;
  // With `cheatMenuTaps` at 5, taps one to four end here and the fifth goes on. The counter stops
  // at that number, so it cannot overflow. No click is played, unlike with the other buttons.
  if (_cheatMenuCounter < cheatMenuTaps) return;
  GameStatesManager* states = GameStatesManager::instance(GetScene());
  if (!HasOpened() || !states->cheatMenuState) return;
  _isNestedMenuActive = true;
  states->OpenCheatsMenu();
}

void OptionsMenuState::OnAdvancedOptionsButton() {
  PlayClick();
  // The advanced row belongs to neither page group, so switching those off does not stop its taps.
  // This check does, and keeps a second tap from turning the slide round midway.
  if (_advancedOptionsToggler.IsTogglingState()) return;
  _advancedOptionsToggler.ToggleState();
}

// Works as a step back: from the advanced page the cross first returns to the basic one, and only
// a tap there closes the options.
void OptionsMenuState::OnCloseButton() {
  PlayClick();
  // Ignored while the list slides, when the page is not settled, and while the screen itself comes
  // or goes.
  if (_advancedOptionsToggler.IsTogglingState() || !HasOpened()) return;
  if (IsAdvancedPageShown()) {
    // SetFirst asks for the basic page by name, where ToggleState would merely swap whatever is
    // showing.
    _advancedOptionsToggler.SetFirst();
    return;
  }
  if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->CloseOptionsMenu();
}

}  // namespace game::screens
