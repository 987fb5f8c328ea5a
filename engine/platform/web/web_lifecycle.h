// The page's life as the application's: the page hidden (another tab, the home screen, the phone locked)
// pauses the application and shows it again resumes it; and the browser's back navigation plays the
// system back key. For that the page keeps one history entry of its own on top: going back uses it up,
// the back key is pressed and the entry is put back, so the player stays in the game until the game
// itself lets go (LeavePage).
#pragma once

#include <functional>

#include "engine/platform/application.h"

namespace engine::platform::web {

class WebLifecycle {
 public:
  // Listens from now on; `onBack` is called for each back navigation, on the main loop's thread, between
  // frames. `onHidden` runs as the page hides (before the pause), for what must not wait for a frame.
  WebLifecycle(Application& application, std::function<void()> onBack, std::function<void()> onHidden = {});
  ~WebLifecycle();
  WebLifecycle(const WebLifecycle&) = delete;
  WebLifecycle& operator=(const WebLifecycle&) = delete;

  // Goes back past the game's own history entry, to the page before (a phone's home button has no
  // equivalent in a browser; this is the nearest).
  void LeavePage();

  // Called by the page's script.
  void OnBackNavigation();
  void OnVisibilityChanged(bool hidden);

 private:
  Application& _application;
  std::function<void()> _onBack;
  std::function<void()> _onHidden;
};

}  // namespace engine::platform::web
