/*
 * Rolls a column of text lines up the screen, either looping or running once and then closing.
 * BuildPanel fills _lines in reading order, and LayOutContent stacks the active ones and measures
 * the column. Entering sets texts, visibility and height, in that order, and puts the column at
 * its start; activation then starts the routine that ramps up _scrollSpeed. OnUpdateState moves
 * the column each time it runs and decides what happens at its end. _chapterEndMode selects the
 * behaviour throughout and is cleared once the screen has left.
 */
#include "game/screens/credits_menu_state.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/icons.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/widget_group.h"
#include "game/animation/ease.h"
#include "game/flow/main_content.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

namespace {

using animation::Ease;

// The libraries and the font the game is built on, each with its licence: names, not texts to translate.
constexpr const char* LIBRARIES =
    "SDL2 · zlib License\n"
    "Mesa OpenGL ES · MIT License\n"
    "GLM · MIT License\n"
    "JSON for Modern C++ · MIT License\n"
    "stb · MIT License\n"
    "DejaVu Sans · Bitstream Vera License\n"
    "GoogleTest · BSD 3-Clause License\n"
    "Emscripten · MIT License";

constexpr float LOGO_FONT_SIZE = 160.0f;
constexpr float HEADER_FONT_SIZE = 64.0f;
constexpr float LINE_FONT_SIZE = 46.0f;
constexpr float LINE_HEIGHT = 1.45f;
constexpr float GAP = 110.0f;
constexpr float SIDE_MARGIN = 60.0f;
// How far up the lines begin, as a share of the viewport: the logo shows at once.
constexpr float START_SHARE = 0.45f;
// The ramp of the start: standing still a moment, then up to speed.
constexpr float RAMP_START = -0.1f;
// The ramp needs about 0.14 seconds to climb from -0.1 to 0, during which the column stands still,
// and reaches full speed after 1.1 / 0.7, about 1.6 seconds.
constexpr float RAMP_PER_SECOND = 0.7f;

// Counts only the breaks written in the text, so an empty text still takes one line.
int CountLines(const std::string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

void CreditsMenuState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  (void)main;
  engine::scene::Object& menu = AddRect(canvas, "creditsMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);
  // The viewport clips the rolling column; it is not dragged.
  _viewport = &AddRect(menu, "creditsViewport", {0.0f, 0.0f}, {1.0f, 1.0f});
  auto& clip = _viewport->AddBehaviour<engine::ui::ScrollView>();
  // With both directions off, the scroll view serves as a clip, and SetContentY alone moves the
  // column.
  clip.horizontal = false;
  clip.vertical = false;
  content = &AddRect(*_viewport, "content", {0.0f, 1.0f}, {1.0f, 1.0f});
  clip.content = content->GetBehaviour<engine::ui::RectTransform>();
  // Makes a label and appends it to _lines. The order of these calls is the order on screen, so a
  // new line must be created at the place where it should be read.
  const auto line = [this](const char* name, float fontSize) {
    engine::ui::Text& text = AddLabel(*content, name, fontSize);
    _lines.push_back(&text.GetObject());
    return &text;
  };
  chapterEndLabel = line("chapterEndLabel", HEADER_FONT_SIZE * 1.2f);
  // The fillers carry no text; LayOutContent gives them a plain gap of height.
  chapterEndFiller1 = &AddRect(*content, "chapterEndFiller1", {0.0f, 1.0f}, {1.0f, 1.0f});
  _lines.push_back(chapterEndFiller1);
  logo = line("logo", LOGO_FONT_SIZE);
  logo->text = "Zimbor";
  chapterEndFiller2 = &AddRect(*content, "chapterEndFiller2", {0.0f, 1.0f}, {1.0f, 1.0f});
  _lines.push_back(chapterEndFiller2);
  companyNameLabel = line("companyNameLabel", HEADER_FONT_SIZE);
  authorsHeaderLabel = line("authorsHeaderLabel", HEADER_FONT_SIZE);
  authorsLabel = line("authorsLabel", LINE_FONT_SIZE);
  specialThanksHeaderLabel = line("specialThanksHeaderLabel", HEADER_FONT_SIZE);
  specialThanksLabel = line("specialThanksLabel", LINE_FONT_SIZE);
  // Set once here, as SetTexts never touches this label or the logo.
  specialThanksLabel->text = LIBRARIES;
  musicHeaderLabel = line("musicHeaderLabel", HEADER_FONT_SIZE);
  musicLabel = line("musicLabel", LINE_FONT_SIZE);
  closingLabel = line("closingLabel", HEADER_FONT_SIZE);

  const engine::ui::IconButton close = engine::ui::CreateIconButton(
      menu, "closeButton", engine::ui::GetIcon(engine::ui::Icon::Close), {1.0f, 1.0f},
      glm::vec2(-EDGE_MARGIN - BUTTON_SIZE * 0.5f), glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN);
  closeButton = close.button;
  _closeButtonImage = close.image;
  closeButton->onClick.Add([this] { OnCloseButton(); });
  menu.SetActive(false);
}

void CreditsMenuState::LayOut(glm::vec2 canvasSize) {
  for (engine::ui::Text* text :
       {chapterEndLabel, logo, companyNameLabel, authorsHeaderLabel, authorsLabel, specialThanksHeaderLabel,
        specialThanksLabel, musicHeaderLabel, musicLabel, closingLabel}) {
    if (text) text->wordWrap = canvasSize.x < 1300.0f;
  }
  // Both positions are measured from the top of the viewport, negative meaning below it. On a
  // canvas 1000 high, a looping column comes back at -1000, just under the bottom edge, while an
  // opening starts at -450.
  _restartContentY = canvasSize.y;
  _originalContentY = -canvasSize.y * START_SHARE;
  _contentHeight = LayOutContent();
}

// Must run again whenever a text, its number of lines or a line's active flag changes, because the
// height it returns decides when the column has rolled out.
float CreditsMenuState::LayOutContent() {
  float y = 0.0f;
  for (engine::scene::Object* object : _lines) {
    // Hidden lines take no room, so the chapter-end label and its fillers leave no hole in the
    // ordinary credits.
    if (!object->IsActiveSelf()) continue;
    float height = GAP;
    if (auto* text = object->GetBehaviour<engine::ui::Text>()) {
      // A header has its lines close beneath it; every other line ends its group with a gap.
      const bool header =
          text == authorsHeaderLabel || text == specialThanksHeaderLabel || text == musicHeaderLabel;
      // Eight library lines at size 46 take 46 * 1.45 * 8 = 533.6, plus the gap of 110, so 643.6
      // in all. A one-line header at size 64 takes 92.8 with no gap.
      height =
          text->fontSize * LINE_HEIGHT * static_cast<float>(CountLines(text->text)) + (header ? 0.0f : GAP);
    }
    auto* rect = object->GetBehaviour<engine::ui::RectTransform>();
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    // Here y grows downwards while the offsets grow upwards from the top anchor, hence the minus
    // signs.
    rect->offsetMin = {SIDE_MARGIN, -y - height};
    rect->offsetMax = {-SIDE_MARGIN, -y};
    y += height;
  }
  return y;
}

// Takes y as the height of the column's top edge above the viewport's top. The bottom edge follows
// at y - _contentHeight, so a changed height shows only after this is called again.
void CreditsMenuState::SetContentY(float y) {
  _contentY = y;
  if (!content) return;
  auto* rect = content->GetBehaviour<engine::ui::RectTransform>();
  rect->offsetMin = {0.0f, y - _contentHeight};
  rect->offsetMax = {0.0f, y};
}

std::vector<CreditsMenuState::TextWidget> CreditsMenuState::GetTextWidgets() const {
  // The column rolls through the screen: its lines stand below it at the start.
  return {{"misc.chapter1Completed", chapterEndLabel, true},
          {"credits.companyName", companyNameLabel, true},
          {"credits.authorsHeader", authorsHeaderLabel, true},
          {"credits.authors", authorsLabel, true},
          {"credits.specialThanksHeader", specialThanksHeaderLabel, true},
          {"credits.musicHeader", musicHeaderLabel, true},
          {"credits.music", musicLabel, true},
          {"credits.closing", closingLabel, true}};
}

void CreditsMenuState::SetTexts() {
  const texts::LocalizationManager* texts = texts::LocalizationManager::instance(GetScene());
  // Without a loaded language the labels keep the text they had.
  if (!texts || !texts->languageData) return;
  const texts::LanguageData& language = *texts->languageData;
  companyNameLabel->text = language.credits.companyName;
  authorsHeaderLabel->text = language.credits.authorsHeader;
  authorsLabel->text = language.credits.authors;
  specialThanksHeaderLabel->text = language.credits.specialThanksHeader;
  musicHeaderLabel->text = language.credits.musicHeader;
  musicLabel->text = language.credits.music;
  closingLabel->text = language.credits.closing;
  chapterEndLabel->text = language.misc.chapter1Completed;
}

// Shows or hides the three objects that belong to the chapter's end. It has to run before
// LayOutContent, which skips inactive ones.
void CreditsMenuState::SetChapterEnd() {
  for (engine::scene::Object* object :
       {chapterEndLabel ? &chapterEndLabel->GetObject() : nullptr, chapterEndFiller1, chapterEndFiller2}) {
    if (object) object->SetActive(_chapterEndMode);
  }
}

void CreditsMenuState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  if (_closeButtonImage) _closeButtonImage->color = preset.closeButtonColor;
  for (engine::scene::Object* object : _lines) {
    // The fillers are in _lines too but have no text, so the lookup must be checked.
    if (auto* text = object->GetBehaviour<engine::ui::Text>()) text->color = preset.textColor;
  }
}

void CreditsMenuState::OnStateEntered() {
  EnableMenu();
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  if (const presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene()))
    SetWidgetsColors(colors->GetCurrentPreset());
  SetTexts();
  SetChapterEnd();
  // Measured again here, since the language and the mode may have changed since LayOut ran.
  _contentHeight = LayOutContent();
  // The resting height is kept so that the rise can be computed from it and undone in OnStateLeft.
  if (const presentation::CameraController* camera = presentation::CameraController::instance(GetScene()))
    _originalCameraY = camera->GetInitialY();
  _scrollCredits = true;
  _closing = false;
  // Scrolling is switched on but at zero speed, so the lines stay at their start until activation
  // begins the ramp.
  _scrollSpeed = 0.0f;
  _scrollSpeedMultiplier = 1.0f;
  // Every opening starts from the top.
  SetContentY(_originalContentY);
}

void CreditsMenuState::OnStateActivating(float progress) {
  const float e = Ease::InOutSine(progress);
  SetWidgetsOpacity(e);
  // Opened from the options, the screen leaves the camera where it is.
  if (!_chapterEndMode) return;
  if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene()))
    camera->SetY(_originalCameraY + menuCameraOffset * e);
}

void CreditsMenuState::OnStateActivated() {
  if (_chapterEndMode) {
    // Puts the camera at its exact final height, whatever progress the last activating step had.
    if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene()))
      camera->SetY(_originalCameraY + menuCameraOffset);
  }
  SetWidgetsOpacity(1.0f);
  EnableWidgets();
  // Two ramps at once would both write _scrollSpeed, so an earlier one is stopped first.
  if (_accelerateWorker.IsSet()) StopRoutine(_accelerateWorker);
  _accelerateWorker = StartRoutine(AccelerateCredits());
}

// Raises _scrollSpeed frame by frame in unscaled time, so a slowed or paused game clock does not
// hold it back. The clamp turns the negative part of the ramp into a standstill.
engine::time::Routine CreditsMenuState::AccelerateCredits() {
  float ramp = RAMP_START;
  while (ramp < 1.0f) {
    _scrollSpeed = scrollSpeed * std::clamp(ramp, 0.0f, 1.0f);
    co_await engine::time::NextFrame{};
    ramp += RAMP_PER_SECOND * GetScene().GetClock().UnscaledDeltaTime();
  }
  _scrollSpeed = scrollSpeed;
  // Clears the handle as the routine ends, so later checks do not take it for one still running.
  _accelerateWorker = {};
}

void CreditsMenuState::OnUpdateState() {
  if (!_scrollCredits) return;
  const float delta = GetScene().GetClock().UnscaledDeltaTime();
  const engine::input::Input* input = engine::input::Input::instance;
  const bool touched = input && input->GetTouchCount() > 0;
  const float target = touched ? touchedScrollSpeedMultiplier : 1.0f;
  // Moves the multiplier by a share of the remaining distance, so speed changes smoothly. With a
  // step of 0.1 seconds and a finger down, it goes from 1 to 1.1, then 1.19. Capping the share at
  // 1 keeps a long frame from overshooting the target.
  _scrollSpeedMultiplier += (target - _scrollSpeedMultiplier) * std::min(delta, 1.0f);
  float y = _contentY + _scrollSpeed * _scrollSpeedMultiplier * delta;
  // Once y exceeds the height, the column's bottom edge has passed the viewport's top and nothing
  // is left to see.
  if (y > _contentHeight) {
    if (_chapterEndMode) {
      // Stopping the scroll makes this branch run once, so the close is scheduled a single time.
      _scrollCredits = false;
      DelayedCloseCreditsMenu();
    } else {
      y = -_restartContentY;
    }
  }
  SetContentY(y);
}

void CreditsMenuState::DelayedCloseCreditsMenu() {
  // A close already waiting keeps its own delay instead of being started over.
  if (_closeCreditsWorker.IsSet()) return;
  _closeCreditsWorker = StartRoutine(CloseCreditsWorker());
}

engine::time::Routine CreditsMenuState::CloseCreditsWorker() {
  co_await engine::time::WaitRealSeconds{CLOSE_DELAY};
  // The handle must be cleared first: CloseCreditsMenu stops the routine it names, which here
  // would be the one making the call.
  _closeCreditsWorker = {};
  CloseCreditsMenu();
}

void CreditsMenuState::OnCloseButton() {
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
  CloseCreditsMenu();
}

void CreditsMenuState::CloseCreditsMenu() {
  // A tap in the last second and the automatic close make one close between them.
  if (_closeCreditsWorker.IsSet()) StopRoutine(_closeCreditsWorker);
  _closeCreditsWorker = {};
  // Set only once a close is really requested, so an attempt refused during a screen change can be
  // repeated.
  if (_closing) return;
  GameStatesManager* states = GameStatesManager::instance(GetScene());
  if (!states || states->IsStateChanging()) return;
  _closing = true;
  // The mode is passed on now, because OnStateLeft will clear it.
  states->CloseCreditsMenu(_chapterEndMode);
}

void CreditsMenuState::OnStateDeactivated() {
  DisableWidgets();
}

void CreditsMenuState::OnStateLeaving(float progress) {
  SetWidgetsOpacity(Ease::InOutSine(1.0f - progress));
}

void CreditsMenuState::OnStateLeft() {
  // Neither routine may outlive the screen: a late close would act on whatever is open by then.
  if (_closeCreditsWorker.IsSet()) StopRoutine(_closeCreditsWorker);
  if (_accelerateWorker.IsSet()) StopRoutine(_accelerateWorker);
  _closeCreditsWorker = {};
  _accelerateWorker = {};
  // The camera that rose for the chapter's end comes down with the chapters level.
  if (_chapterEndMode) {
    if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene()))
      camera->SetY(_originalCameraY);
  }
  DisableMenu();
  // Cleared last, since the camera check above still needs it. The next opening is therefore an
  // ordinary one unless SetChapterEndMode is called again.
  _chapterEndMode = false;
}

void CreditsMenuState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

}  // namespace game::screens
