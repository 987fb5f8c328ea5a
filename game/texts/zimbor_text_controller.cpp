#include "game/texts/zimbor_text_controller.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "game/animation/ease.h"
#include "game/persistence/saved_game.h"
#include "game/presentation/audio_controller.h"
#include "game/texts/localization_manager.h"

namespace game::texts {
namespace {
constexpr const char* MINIMUM_INTERVAL_TIMER = "MinimumInterval";
constexpr const char* HIDE_TIMER = "HideText";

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
  return savedGame ? savedGame->zimborTextsOption : ZimborTextsOption::Often;
}

float ZimborTextController::GetMinimumInterval() const {
  return GetOption() == ZimborTextsOption::Rarely ? rarelyMinimumInterval : oftenMinimumInterval;
}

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

void ZimborTextController::OnZimborTextsOptionChanged() {
  CancelInvoke(MINIMUM_INTERVAL_TIMER);
  if (GetOption() != ZimborTextsOption::Never) RestartMinimumInterval();
}

void ZimborTextController::ReportTextEvent(ZimborTextEvent textEvent) {
  ZimborTextCategory* category = categories.GetCategory(textEvent);
  if (!category) return;
  category->OnReported();
  if (GetOption() == ZimborTextsOption::Never || _areTextsBlocked || !_canTextBeShown ||
      !category->CanBeShown() || _isTextVisible || _isTextAnimating) {
    return;
  }
  engine::random::Random& random = GetScene().GetRandom();
  if (random.Value() > category->GetChance()) return;
  ShowText(textEvent, category->GetText(LanguageOf(GetScene()), random));
}

void ZimborTextController::ShowText(ZimborTextEvent textEvent, std::string text) {
  if (_isTextVisible || _isTextAnimating) return;
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene())) {
    audio->PlayPopupSfx();
  }
  _shownRemarks.push_back(
      {textEvent, "zimborTextCategories." + ZimborTextEvents::GetLanguageKey(textEvent), text});
  _currentText = std::move(text);
  _canTextBeShown = false;
  RestartMinimumInterval();
  StartRoutine(ShowAnimation());
}

engine::time::Routine ZimborTextController::ShowAnimation() {
  const engine::time::Clock& clock = GetScene().GetClock();
  const float speed = textShowDuration > 0.0f ? 1.0f / textShowDuration : 1e6f;
  _isTextAnimating = true;
  _isTextVisible = true;
  _bubbleScale = 0.0f;
  co_await engine::time::NextFrame{};
  float progress = 0.0f;
  _bubbleScale = animation::Ease::OutElastic(progress);
  while (true) {
    co_await engine::time::NextFrame{};
    progress += clock.UnscaledDeltaTime() * speed;
    if (progress >= 1.0f) break;
    _bubbleScale = animation::Ease::OutElastic(progress);
  }
  _bubbleScale = 1.0f;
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
  _bubbleScale = animation::Ease::OutCubic(progress);
  while (true) {
    co_await engine::time::NextFrame{};
    progress -= clock.UnscaledDeltaTime() * speed;
    if (progress <= 0.0f) break;
    _bubbleScale = animation::Ease::OutCubic(progress);
  }
  _bubbleScale = 0.0f;
  _isClearTextPending = false;
  _isTextAnimating = false;
}

void ZimborTextController::ClearText() {
  if (_isTextAnimating) {
    _isClearTextPending = true;
  } else {
    _isClearTextPending = false;
    HideText();
  }
}

void ZimborTextController::BlockTexts() {
  _areTextsBlocked = true;
  ClearText();
}

void ZimborTextController::UnblockTexts() {
  _areTextsBlocked = false;
}

}  // namespace game::texts
