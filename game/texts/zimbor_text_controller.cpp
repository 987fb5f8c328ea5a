/*
 * Takes a reported event through the option, the interval and the event's own rules to a bubble on
 * screen. ReportTextEvent decides, ShowText records the remark and starts ShowAnimation, and a
 * timer or ClearText leads on to HideAnimation. Two flags hold the bubble's state: visible and
 * animating while it pops up, visible alone while it rests, animating alone while it hides,
 * neither when it is gone. A new bubble starts only from that last state, so the two animations
 * never overlap.
 */
#include "game/texts/zimbor_text_controller.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_image.h"
#include "game/animation/ease.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"
#include "game/presentation/audio_controller.h"
#include "game/texts/localization_manager.h"

namespace game::texts {
namespace {
constexpr const char* MINIMUM_INTERVAL_TIMER = "MinimumInterval";
constexpr const char* HIDE_TIMER = "HideText";

// Null when there is no manager or no language loaded; the categories then get no remarks and stay
// silent.
const LanguageData* LanguageOf(const engine::scene::Scene& scene) {
  const LocalizationManager* localization = LocalizationManager::instance(scene);
  return localization && localization->languageData ? &*localization->languageData : nullptr;
}
}  // namespace

ZimborTextController* ZimborTextController::instance(const engine::scene::Scene& scene) {
  return scene.GetService<ZimborTextController>();
}

void ZimborTextController::Awake() {
  if (!GetScene().ClaimService(this)) GetScene().Destroy(GetObject());
}

void ZimborTextController::OnDestroy() {
  GetScene().ReleaseService(this);
}

ZimborTextsOption ZimborTextController::GetOption() const {
  const persistence::SavedGame* savedGame = persistence::SavedGame::instance(GetScene());
  return savedGame ? savedGame->zimborTextsOption : optionWithoutSavedGame;
}

// Never gets the shorter interval too. That matters just for a direct ShowText, as Setup and
// OnZimborTextsOptionChanged start no timer under Never.
float ZimborTextController::GetMinimumInterval() const {
  return GetOption() == ZimborTextsOption::Rarely ? rarelyMinimumInterval : oftenMinimumInterval;
}

// Cancelling first keeps an older timer from opening the gate early. The gate isn't closed here:
// ShowText clears _canTextBeShown itself, so after Setup a remark may come at once.
void ZimborTextController::RestartMinimumInterval() {
  CancelInvoke(MINIMUM_INTERVAL_TIMER);
  Invoke(
      MINIMUM_INTERVAL_TIMER, [this] { _canTextBeShown = true; }, GetMinimumInterval());
}

void ZimborTextController::Setup() {
  categories.Setup(LanguageOf(GetScene()), GetScene().GetRandom());
  if (GetOption() != ZimborTextsOption::Never) RestartMinimumInterval();
}

void ZimborTextController::OnLanguageChanged() {
  categories.Setup(LanguageOf(GetScene()), GetScene().GetRandom());
}

// The wait begins anew in full: 8 seconds into an Often wait, a switch to Rarely adds 30 more.
// Under Never a closed gate stays closed until another option restarts the timer.
void ZimborTextController::OnZimborTextsOptionChanged() {
  CancelInvoke(MINIMUM_INTERVAL_TIMER);
  if (GetOption() != ZimborTextsOption::Never) RestartMinimumInterval();
}

void ZimborTextController::ReportTextEvent(ZimborTextEvent textEvent) {
  ZimborTextCategory* category = categories.GetCategory(textEvent);
  if (!category) return;
  // Counted before the checks below, so reports made while texts are blocked, switched off or
  // waiting still bring the event closer to speaking.
  category->OnReported();
  // The bubble's state is checked here as well as in ShowText, because GetText moves the order on
  // and resets the counter; a remark drawn and then refused would be lost.
  if (GetOption() == ZimborTextsOption::Never || _areTextsBlocked || !_canTextBeShown ||
      !category->CanBeShown() || _isTextVisible || _isTextAnimating) {
    return;
  }
  engine::random::Random& random = GetScene().GetRandom();
  // A failed roll keeps the counter, so a growing chance is higher at the next report.
  if (random.Value() > category->GetChance()) return;
  ShowText(textEvent, category->GetText(LanguageOf(GetScene()), random));
}

// Heeds neither the option, the block nor the interval; those are ReportTextEvent's to check. The
// interval runs from the start of the show, so the bubble's own time is part of it.
void ZimborTextController::ShowText(ZimborTextEvent textEvent, std::string text) {
  if (_isTextVisible || _isTextAnimating) return;
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene())) {
    audio->PlayPopupSfx();
  }
  _shownRemarks.push_back(
      {textEvent, "zimborTextCategories." + ZimborTextEvents::GetLanguageKey(textEvent), text});
  // Moved only after the record above has taken its copy.
  _currentText = std::move(text);
  _canTextBeShown = false;
  RestartMinimumInterval();
  StartRoutine(ShowAnimation());
}

engine::time::Routine ZimborTextController::ShowAnimation() {
  const engine::time::Clock& clock = GetScene().GetClock();
  // A duration of 0 would divide by zero; this speed instead ends the animation on the first frame
  // that lasts a microsecond or more.
  const float speed = textShowDuration > 0.0f ? 1.0f / textShowDuration : 1e6f;
  _isTextAnimating = true;
  _isTextVisible = true;
  if (_bubble.zimborTextWidget) {
    _bubble.zimborTextWidget->GetObject().SetActive(true);
    const engine::ui::Canvas* canvas = _bubble.zimborTextWidget->GetCanvas();
    // Without a canvas the assumed width is 1800, which gives 1800 / 2 - 18 - 60 - 4 = 818 and is
    // clamped to the full 600.
    _bubbleSize =
        _bubble.FitText(_currentText, canvas ? canvas->GetSize().x : ZimborTextBubble::MAX_TEXT_WIDTH * 3);
    ApplyFrame(0.0f, 0.0f);
  }
  co_await engine::time::NextFrame{};
  // Each bubble takes the first side that fits where Zimbor is now.
  _currentTextPivot = TextPivot::None;
  SetTextPosition(GetZimborPosition());
  float progress = 0.0f;
  ApplyFrame(animation::Ease::OutElastic(progress), progress);
  while (true) {
    co_await engine::time::NextFrame{};
    progress += clock.UnscaledDeltaTime() * speed;
    if (progress >= 1.0f) break;
    // The elastic curve overshoots, so the scale can pass 1 on the way, while the text's opacity
    // follows the plain progress.
    ApplyFrame(animation::Ease::OutElastic(progress), progress);
  }
  ApplyFrame(1.0f, 1.0f);
  // Cleared before HideText below, which does nothing while an animation runs.
  _isTextAnimating = false;
  if (_isClearTextPending) {
    _isClearTextPending = false;
    HideText();
  } else {
    CancelInvoke(HIDE_TIMER);
    Invoke(
        HIDE_TIMER, [this] { HideText(); }, textDuration);
  }
}

// Cancelling the timer matters when a tap hides the bubble early: left running, it could close a
// later one.
void ZimborTextController::HideText() {
  if (!_isTextVisible || _isTextAnimating) return;
  CancelInvoke(HIDE_TIMER);
  StartRoutine(HideAnimation());
}

engine::time::Routine ZimborTextController::HideAnimation() {
  const engine::time::Clock& clock = GetScene().GetClock();
  const float speed = textHideDuration > 0.0f ? 1.0f / textHideDuration : 1e6f;
  _isTextAnimating = true;
  _isTextVisible = false;
  float progress = 1.0f;
  ApplyFrame(animation::Ease::OutCubic(progress), progress);
  while (true) {
    co_await engine::time::NextFrame{};
    progress -= clock.UnscaledDeltaTime() * speed;
    if (progress <= 0.0f) break;
    ApplyFrame(animation::Ease::OutCubic(progress), progress);
  }
  ApplyFrame(0.0f, 0.0f);
  if (_bubble.zimborTextWidget) _bubble.zimborTextWidget->GetObject().SetActive(false);
  // A tap during the hiding set this; kept, it would close the next bubble as soon as it had
  // popped up.
  _isClearTextPending = false;
  _isTextAnimating = false;
}

void ZimborTextController::ApplyFrame(float scale, float progress) {
  // Set before the check for widgets, so the scale is also right without a bubble.
  _bubbleScale = scale;
  if (!_bubble.zimborTextWidget) return;
  _bubble.zimborTextWidget->GetObject().transform.SetLocalScale({scale, scale, 1.0f});
  glm::vec4 invisible = textColor;
  invisible.a = 0.0f;
  _bubble.labelWidget->color = glm::mix(invisible, textColor, std::clamp(progress, 0.0f, 1.0f));
}

// The widgets and the camera are held as plain pointers and must outlive their use here. Each call
// adds a listener, so a bubble is attached once.
void ZimborTextController::AttachBubble(const ZimborTextBubble& bubble,
                                        const engine::render::Camera* camera) {
  _bubble = bubble;
  _camera = camera;
  if (_bubble.buttonWidget) _bubble.buttonWidget->onClick.Add([this] { OnBubbleTapped(); });
}

void ZimborTextController::OnZimborPositionChanged(const glm::vec3& position) {
  _zimborPosition = position;
  _hasZimborPosition = true;
  if (_isTextVisible || _isTextAnimating) SetTextPosition(position);
}

void ZimborTextController::OnCameraPositionChanged() {
  if ((_isTextVisible || _isTextAnimating) && HasZimbor()) SetTextPosition(GetZimborPosition());
}

void ZimborTextController::LateUpdate() {
  OnCameraPositionChanged();
}

bool ZimborTextController::HasZimbor() const {
  return _hasZimborPosition || player::Zimbor::instance(GetScene()) != nullptr;
}

// The live object wins; the reported position serves only when the scene has no Zimbor.
glm::vec3 ZimborTextController::GetZimborPosition() const {
  if (const player::Zimbor* zimbor = player::Zimbor::instance(GetScene())) {
    return zimbor->GetObject().transform.GetPosition();
  }
  return _zimborPosition;
}

// Works in screen pixels and converts back at the end. On a 1920 by 1080 canvas at scale 0.5 the
// parent is 960 by 540, and a viewport point of (0.5, 0.5) is (480, 270). LeftBottom adds (9, 34),
// and (489, 304) / 0.5 gives the anchored position (978, 608).
void ZimborTextController::SetTextPosition(const glm::vec3& zimborPosition) {
  if (!_bubble.zimborTextWidget || !_camera) return;
  const engine::ui::Canvas* canvas = _bubble.zimborTextWidget->GetCanvas();
  if (!canvas) return;
  const float scale = canvas->GetScaleFactor();
  TextPlacement placement;
  placement.parentScale = glm::vec2(scale);
  placement.parentRect = {{0.0f, 0.0f}, canvas->GetSize() * scale};
  placement.bubbleSize = _bubbleSize;
  const glm::vec3 viewport = _camera->WorldToViewportPoint(zimborPosition);
  const glm::vec2 onScreen = glm::vec2(viewport) * placement.parentRect.size;
  if (_updateTextPivot) {
    const TextPivot chosen = placement.ChoosePivot(_currentTextPivot, onScreen);
    if (chosen != _currentTextPivot) {
      _currentTextPivot = chosen;
      // Background and label take the same scale: the label is the background's child, so -1 * -1
      // leaves its text readable.
      const glm::vec3 mirroring = GetMirroringScale(chosen);
      _bubble.backgroundWidget->GetObject().transform.SetLocalScale(mirroring);
      _bubble.labelWidget->GetObject().transform.SetLocalScale(mirroring);
      _bubble.zimborTextWidget->pivot = GetWidgetPivot(chosen);
    }
  }
  const glm::vec2 position = placement.GetPosition(_currentTextPivot, onScreen);
  _bubble.zimborTextWidget->SetAnchoredRect({0.0f, 0.0f}, position / scale, _bubbleSize);
}

void ZimborTextController::ClearText() {
  if (_isTextAnimating) {
    _isClearTextPending = true;
  } else {
    _isClearTextPending = false;
    HideText();
  }
}

// A bubble that is up goes too, or closes once it has popped up.
void ZimborTextController::BlockTexts() {
  _areTextsBlocked = true;
  ClearText();
}

void ZimborTextController::UnblockTexts() {
  _areTextsBlocked = false;
}

}  // namespace game::texts
