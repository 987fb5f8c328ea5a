#include "apps/web/test_hook.h"

#include <emscripten/emscripten.h>

#include <string>

namespace web {

namespace {

bool g_enabled = false;
std::function<void(nlohmann::json&)> g_describe;
std::string g_text;

}  // namespace

void EnableTestHook() {
  g_enabled = true;
}

bool IsTestHookEnabled() {
  return g_enabled;
}

void SetTestHookSource(std::function<void(nlohmann::json& state)> describe) {
  g_describe = std::move(describe);
}

// Null unless the hook is on; the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zimbor_test_state() {
  if (!g_enabled) return nullptr;
  nlohmann::json state = nlohmann::json::object();
  if (g_describe) g_describe(state);
  g_text = state.dump();
  return g_text.c_str();
}

}  // namespace web
