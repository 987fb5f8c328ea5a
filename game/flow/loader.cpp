/*
 * Runs the loading screen as one routine: Start launches Run, which sets up opacity, resolution
 * and colours before its first yield and then hands over to Loading. Loading passes through
 * fade-in, load, hold and fade-out, yielding once a frame, and decides through allowActivation
 * when the main content may take over. Widgets are optional throughout, so a loader without them
 * still loads.
 */
#include "game/flow/loader.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_group.h"
#include "game/flow/resolution_cap_utils.h"
#include "game/persistence/saved_game.h"
#include "game/presentation/colors_presets.h"

namespace game::flow {

void Loader::Start() {
  StartRoutine(Run());
}

engine::time::Routine Loader::Run() {
  if (engine::platform::Application* application = engine::platform::Application::instance)
    application->SetMultiTouchEnabled(false);
  // Hidden first, so the resolution and colours change while nothing of the group shows.
  SetOpacity(0.0f);
  SetupResolution();
  SetupColors();
  GetScene().GetClock().SetTargetFrameRate(TARGET_FRAME_RATE);
  co_await engine::time::NextFrame{};
  co_await Loading();
}

engine::time::Routine Loader::Loading() {
  const engine::time::Clock& clock = GetScene().GetClock();
  // Fade in, after staying invisible for a part of the fade's own length.
  float progress = -preFadeInDuration;
  // Negative progress clamps to opacity 0. With the defaults it runs from -0.2 to 1 over
  // 0.5-second units: 0.1 seconds invisible, then 0.5 seconds of fade.
  while (progress < 1.0f) {
    SetOpacity(std::clamp(progress, 0.0f, 1.0f));
    co_await engine::time::NextFrame{};
    // A zero duration adds a whole unit per frame instead of dividing by zero.
    progress += fadeInDuration > 0.0f ? clock.DeltaTime() / fadeInDuration : 1.0f;
  }
  SetOpacity(1.0f);

  // The main content loads behind the loader and waits to replace it.
  _loadOperation = GetScene().LoadUnitAsync(mainUnit, engine::scene::LoadMode::Single);
  // Cleared before the next yield, or the new unit could replace this one before the fade-out.
  _loadOperation->allowActivation = false;
  // A held load stops at LOADED_PROGRESS, so waiting for isDone alone would never end.
  while (_loadOperation->progress < LOADED_PROGRESS && !_loadOperation->isDone) {
    ShowProgress(_loadOperation->progress);
    co_await engine::time::NextFrame{};
  }
  ShowProgress(1.0f);

  // Hold the full screen, then fade out.
  progress = -logoDuration;
  // With the defaults, 0.9 seconds at full opacity, then 1 second of fading.
  while (progress < 1.0f) {
    SetOpacity(1.0f - std::clamp(progress, 0.0f, 1.0f));
    co_await engine::time::NextFrame{};
    progress += fadeOutDuration > 0.0f ? clock.DeltaTime() / fadeOutDuration : 1.0f;
  }
  SetOpacity(0.0f);
  // The main content comes in on the next frame and this unit goes with everything in it.
  _loadOperation->allowActivation = true;
}

void Loader::ShowProgress(float progress) {
  // After 0.4, a report of 0.3 changes nothing.
  if (progress <= _shownProgress) return;
  _shownProgress = std::min(progress, 1.0f);
  if (progressImage) progressImage->fillAmount = _shownProgress;
}

void Loader::SetOpacity(float opacity) {
  if (canvasGroup) canvasGroup->alpha = opacity;
}

void Loader::SetupResolution() {
  persistence::SavedGame* savedGame = persistence::SavedGame::instance(GetScene());
  engine::platform::Application* application = engine::platform::Application::instance;
  if (!savedGame || !application) return;
  // The screen's own size, even when the platform already draws at less of it.
  const glm::ivec2 native = application->GetNativeScreenSize();
  // Falls back to the current size unless both native dimensions are positive.
  const glm::ivec2 screen = native.x > 0 && native.y > 0 ? native : application->GetScreenSize();
  savedGame->nativeWidth = screen.x;
  savedGame->nativeHeight = screen.y;
  if (savedGame->resolutionCap != persistence::ResolutionCap::None)
    ResolutionCapUtils::SetupResolution(*application, savedGame->resolutionCap);
}

presentation::ColorsPreset GetLaunchColors(const engine::scene::Scene& scene) {
  const std::vector<presentation::ColorsPreset> presets = presentation::MakeLevelPresets();
  // Also keeps the clamp below from getting an upper bound of -1.
  if (presets.empty()) return {};
  int index = 0;
  if (const persistence::SavedGame* savedGame = persistence::SavedGame::instance(scene))
    index = std::clamp(savedGame->initialColorPreset, 0, static_cast<int>(presets.size()) - 1);
  return presets[static_cast<std::size_t>(index)];
}

void Loader::SetupColors() {
  const glm::vec4 text = GetLaunchColors(GetScene()).textColor;
  if (image) image->color = glm::vec4(glm::vec3(text), logoAlpha);
  if (progressImage) progressImage->color = text;
  if (nameText) nameText->color = text;
  // The track scales the text's own alpha, while the logo replaces it: a text alpha of 0.5 gives
  // 0.11 at the default trackAlpha.
  if (progressTrack) progressTrack->color = glm::vec4(glm::vec3(text), text.a * trackAlpha);
}

}  // namespace game::flow
