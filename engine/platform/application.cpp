/*
 * Forwards requests to the installed hooks or the input system and drops them when neither is
 * there. Screen size and pause state are stored before their signals are raised, so a listener
 * reading them back sees the new value. Quitting only sets a flag for the platform to poll.
 */
#include "engine/platform/application.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace engine::platform {

Application* Application::instance = nullptr;

Application::Application() {
  if (!instance) instance = this;
}

Application::~Application() {
  if (instance == this) instance = nullptr;
}

void Application::SetResolution(glm::ivec2 size, bool fullScreen) {
  if (size.x <= 0 || size.y <= 0 || !_hooks.setResolution) return;
  _hooks.setResolution(size, fullScreen);
}

bool Application::IsMultiTouchEnabled() const {
  return input::Input::instance ? input::Input::instance->IsMultiTouchEnabled() : true;
}

void Application::SetMultiTouchEnabled(bool enabled) {
  if (input::Input::instance) input::Input::instance->SetMultiTouchEnabled(enabled);
}

void Application::MoveToBackground() {
  if (_hooks.moveToBackground) _hooks.moveToBackground();
}

void Application::Quit() {
  _quitRequested = true;
}

void Application::SetScreenSize(glm::ivec2 size) {
  // A native size of (0, 0) means not known yet. Input is told before the equality test, so an
  // Input created after the first call still gets the size.
  if (_nativeScreenSize == glm::ivec2(0)) _nativeScreenSize = size;
  if (input::Input::instance) input::Input::instance->SetScreenSize(size);
  if (size == _screenSize) return;
  _screenSize = size;
  onScreenSizeChanged.Invoke(size);
}

void Application::SetSafeAreaInsets(ScreenInsets insets) {
  // Finiteness is tested first because std::max(NaN, 0.0f) returns NaN; -3, NaN and infinity all
  // give 0.
  const auto margin = [](float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; };
  _safeAreaInsets = {margin(insets.left), margin(insets.top), margin(insets.right), margin(insets.bottom)};
}

void Application::SetPixelsPerDp(float pixelsPerDp) {
  _pixelsPerDp = std::isfinite(pixelsPerDp) && pixelsPerDp > 0.0f ? pixelsPerDp : 1.0f;
}

void Application::NotifyPaused() {
  if (_paused) return;
  _paused = true;
  onPause.Invoke();
}

void Application::NotifyResumed() {
  if (!_paused) return;
  _paused = false;
  onResume.Invoke();
}

}  // namespace engine::platform
