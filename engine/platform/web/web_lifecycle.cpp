/*
 * Routes the browser's visibility and popstate events through one file-level pointer to the
 * current WebLifecycle, which turns them into pause, resume and back calls. The callbacks carry no
 * object of their own, so the constructor sets the pointer before registering them.
 */
#include "engine/platform/web/web_lifecycle.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace engine::platform::web {

namespace {

WebLifecycle* g_lifecycle = nullptr;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (g_lifecycle) g_lifecycle->OnVisibilityChanged(event->hidden);
  return EM_FALSE;
}

// The trap: an entry of our own on top of the page's; popping it is a back press.
// clang-format off
EM_JS(void, InstallBackTrap, (), {
  if (!history.state || !history.state.zimborBackTrap) {
    // The current entry becomes the base and the trap goes on top. A reload keeps history.state,
    // so the check above stops a second pair from piling up.
    history.replaceState({zimborBase : true}, "");
    history.pushState({zimborBackTrap : true}, "");
  }
  Module.zimborLeaving = false;
  Module.zimborOnPopState = function(event) {
    if (Module.zimborLeaving) return;
    // The trap is restored before the callback runs, so a LeavePage call made inside it still
    // counts its steps from the trap.
    history.pushState({zimborBackTrap : true}, "");
    Module._zimbor_web_back();
  };
  window.addEventListener("popstate", Module.zimborOnPopState);
});

EM_JS(void, RemoveBackTrap, (), {
  if (Module.zimborOnPopState) window.removeEventListener("popstate", Module.zimborOnPopState);
  Module.zimborOnPopState = null;
});

// From the trap, one step back is the base and two is the page before. The flag keeps a popstate
// caused by this jump from pushing the trap again.
EM_JS(void, GoBackPastTrap, (), {
  Module.zimborLeaving = true;
  history.go(-2);
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zimbor_web_back() {
  if (g_lifecycle) g_lifecycle->OnBackNavigation();
}

WebLifecycle::WebLifecycle(Application& application, std::function<void()> onBack,
                           std::function<void()> onHidden)
    : _application(application), _onBack(std::move(onBack)), _onHidden(std::move(onHidden)) {
  g_lifecycle = this;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  InstallBackTrap();
  EmscriptenVisibilityChangeEvent status;
  // A page that starts hidden gets no change event for it, so the state is read once; onHidden may
  // therefore run inside the constructor.
  if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden) {
    OnVisibilityChanged(true);
  }
}

WebLifecycle::~WebLifecycle() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  RemoveBackTrap();
  if (g_lifecycle == this) g_lifecycle = nullptr;
}

void WebLifecycle::LeavePage() {
  GoBackPastTrap();
}

void WebLifecycle::OnBackNavigation() {
  if (_onBack) _onBack();
}

void WebLifecycle::OnVisibilityChanged(bool hidden) {
  if (hidden) {
    if (_onHidden) _onHidden();
    _application.NotifyPaused();
  } else {
    _application.NotifyResumed();
  }
}

}  // namespace engine::platform::web
