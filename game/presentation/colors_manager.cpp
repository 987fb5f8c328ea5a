/*
 * Holds the live colours and moves them towards whichever preset was asked for last. SetPreset
 * replaces the running routine with a new one, which writes _currentPreset each frame and hands it
 * on through UpdateCurrentColors to the camera first and then to the signals. Start and SetPreset
 * may come in either order, since both go through StartInInitialPreset.
 */
#include "game/presentation/colors_manager.h"

#include "engine/scene/scene.h"
#include "game/animation/ease.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/music_mood.h"

namespace game::presentation {

ColorsManager* ColorsManager::instance(const engine::scene::Scene& scene) {
  return scene.GetService<ColorsManager>();
}

ColorsManager::~ColorsManager() = default;

void ColorsManager::Awake() {
  if (!GetScene().ClaimService(this)) {
    GetScene().Destroy(GetObject());
    return;
  }
}

void ColorsManager::Start() {
  // Only the object that holds the service may push colours to the camera and the listeners.
  if (instance(GetScene()) != this) return;
  StartInInitialPreset();
  // The first frame already shows the mood, without a blend from white.
  if (!IsBlending()) UpdateCurrentColors();
}

void ColorsManager::OnDestroy() {
  GetScene().ReleaseService(this);
}

void ColorsManager::StartInInitialPreset() {
  // Without this guard a Start that comes after an early SetPreset would throw away the blend
  // already begun.
  if (_hasStarted) return;
  _hasStarted = true;
  // With an index outside the list both presets keep the defaults of ColorsPreset, a white
  // background among them.
  if (initialColorPreset >= 0 && initialColorPreset < static_cast<int>(presets.size())) {
    _destinationPreset = presets[static_cast<std::size_t>(initialColorPreset)];
  }
  _currentPreset = _destinationPreset.Clone();
}

bool ColorsManager::IsBlending() const {
  return GetScene().GetRoutines().IsRunning(_presetUpdater);
}

void ColorsManager::SetPreset(int presetIndex) {
  if (presetIndex < 0 || presetIndex >= static_cast<int>(presets.size())) return;
  SetPreset(presets[static_cast<std::size_t>(presetIndex)]);
}

void ColorsManager::SetPreset(const ColorsPreset& preset) {
  // A request before the first frame still blends from the initial mood, not from white.
  StartInInitialPreset();
  // A new request blends on from whatever mixture is on screen now.
  StopRoutine(_presetUpdater);
  _presetUpdater = {};
  _presetUpdater = StartRoutine(PresetUpdater(preset));
  ApplyMusicTheme(preset.musicTheme);
}

void ColorsManager::ApplyMusicTheme(ColorsPreset::MusicTheme theme) {
  if (!_music || theme == ColorsPreset::MusicTheme::None) return;
  const bool night = theme == ColorsPreset::MusicTheme::Night;
  if (_music->IsNightMusicPlaying() != night) _music->SetNightMusic(night);
}

// The preset is taken by value because the routine outlives the call, and the caller's reference
// may not.
engine::time::Routine ColorsManager::PresetUpdater(ColorsPreset destinationPreset) {
  // The source must be a frozen copy: _currentPreset is overwritten at each step, and mixing from
  // it would compound the progress.
  const ColorsPreset source = _currentPreset.Clone();
  _destinationPreset = destinationPreset;
  const engine::time::Clock& clock = GetScene().GetClock();
  // Unscaled time: the colours change behind a menu that pauses the level too.
  const float speed = colorsChangeDuration > 0.0f ? 1.0f / colorsChangeDuration : 0.0f;
  // A duration of zero or less skips the loop and lands at once. With 2 seconds the speed is 0.5,
  // so frames of 0.1 s add 0.05 each and the blend takes 20 of them.
  float progress = speed > 0.0f ? 0.0f : 1.0f;
  while (progress < 1.0f) {
    _currentPreset.Lerp(source, destinationPreset, animation::Ease::InOutSine(progress));
    UpdateCurrentColors();
    co_await engine::time::NextFrame{};
    progress += clock.UnscaledDeltaTime() * speed;
  }
  // The copy lands exactly on the destination and brings its description and music theme, which
  // Lerp leaves alone.
  destinationPreset.CopyTo(_currentPreset);
  UpdateCurrentColors();
  _presetUpdater = {};
}

void ColorsManager::StartNotifyingGameStates() {
  _notifyGameStates = true;
  // Before the start there is no mood to send; the first UpdateCurrentColors will reach the
  // screens, as the flag is already set.
  if (_hasStarted) onGameStatesColorsUpdate.Invoke(_currentPreset);
}

void ColorsManager::UpdateCurrentColors() {
  if (CameraController* camera = CameraController::instance(GetScene())) {
    camera->SetBackgroundColors(_currentPreset.backgroundColors);
    camera->SetMainLightColor(_currentPreset.mainLightColor);
  }
  onColorsUpdated.Invoke(_currentPreset);
  if (_notifyGameStates) onGameStatesColorsUpdate.Invoke(_currentPreset);
}

}  // namespace game::presentation
