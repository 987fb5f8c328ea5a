// The running application as the game sees the device: the screen size, its safe area and pixel density,
// the full-screen resolution, the multi-touch switch, sending the app to the background, quitting, and the
// notifications that the app is paused (it lost focus or went to the background) and resumed. The platform
// (the desktop window, the web page, a test) feeds it and installs the hooks that carry out its requests.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/signal.h"

namespace engine::platform {

// How far in from each edge of the screen, in pixels, the part lies that no notch, rounded corner or
// system bar covers.
struct ScreenInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  bool operator==(const ScreenInsets&) const = default;
};

class Application {
 public:
  // The application the platform runs; the first one created, cleared when it dies.
  static Application* instance;

  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // ---- Reading and asking (the game) ----
  // The drawable size in pixels.
  glm::ivec2 GetScreenSize() const { return _screenSize; }
  // The screen's full resolution, before any resolution change: the size it had when the app started,
  // unless the platform tells of a new one (a phone turned, a window moved to another screen).
  glm::ivec2 GetNativeScreenSize() const { return _nativeScreenSize; }
  // The covered margins of the screen, in pixels (zero on a desktop window).
  ScreenInsets GetSafeAreaInsets() const { return _safeAreaInsets; }
  // Screen pixels per density-independent pixel (a dp is 1/160 inch): 1 on an ordinary desktop monitor,
  // 2 to 4 on phones. Touch targets are sized in dp so a finger finds them on every screen.
  float GetPixelsPerDp() const { return _pixelsPerDp; }
  // Asks for a new resolution; platforms that cannot change it keep the current one.
  void SetResolution(glm::ivec2 size, bool fullScreen);
  bool IsMultiTouchEnabled() const;
  void SetMultiTouchEnabled(bool enabled);
  // Hides the app the way the system's home button would (phones); ignored where there is no such thing.
  void MoveToBackground();
  void Quit();
  bool IsQuitRequested() const { return _quitRequested; }
  bool IsPaused() const { return _paused; }

  // Raised once when the app stops being in front, and once when it comes back.
  Signal<> onPause;
  Signal<> onResume;
  // Raised after the screen size changed (a resize, a rotation, a resolution change).
  Signal<glm::ivec2> onScreenSizeChanged;

  // ---- Feeding (the platform) ----
  struct Hooks {
    std::function<void(glm::ivec2 size, bool fullScreen)> setResolution;
    std::function<void()> moveToBackground;
  };
  void SetHooks(Hooks hooks) { _hooks = std::move(hooks); }
  // The first size given is also the native one, unless the platform told it first.
  void SetScreenSize(glm::ivec2 size);
  // Negative margins count as zero.
  void SetSafeAreaInsets(ScreenInsets insets);
  // Values of 0 or below, or not a number, keep 1.
  void SetPixelsPerDp(float pixelsPerDp);
  // The screen's full resolution, for a platform that draws at less of it.
  void SetNativeScreenSize(glm::ivec2 size) { _nativeScreenSize = size; }
  // Repeated notifications of the same state are merged: focus loss followed by going to the background
  // pauses once.
  void NotifyPaused();
  void NotifyResumed();

 private:
  Hooks _hooks;
  glm::ivec2 _screenSize{1280, 720};
  glm::ivec2 _nativeScreenSize{0, 0};
  ScreenInsets _safeAreaInsets;
  float _pixelsPerDp = 1.0f;
  bool _paused = false;
  bool _quitRequested = false;
};

}  // namespace engine::platform
