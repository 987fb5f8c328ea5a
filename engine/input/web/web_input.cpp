#include "engine/input/web/web_input.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace engine::input::web {

namespace {

std::optional<Key> KeyOf(const EmscriptenKeyboardEvent& event) {
  // `code` names the physical key, so WASD stays where it is on any keyboard layout.
  struct Name {
    const char* code;
    Key key;
  };
  static constexpr Name NAMES[] = {
      {"ArrowLeft", Key::LeftArrow},
      {"ArrowRight", Key::RightArrow},
      {"ArrowUp", Key::UpArrow},
      {"ArrowDown", Key::DownArrow},
      {"KeyA", Key::A},
      {"KeyD", Key::D},
      {"KeyS", Key::S},
      {"KeyW", Key::W},
      {"Escape", Key::Escape},
  };
  for (const Name& name : NAMES) {
    if (std::strcmp(event.code, name.code) == 0) return name.key;
  }
  // Some phone keyboards send a key without a code.
  if (std::strcmp(event.key, "Escape") == 0) return Key::Escape;
  return std::nullopt;
}

}  // namespace

WebInput::WebInput(Input& input, std::string canvasSelector)
    : _input(input), _canvas(std::move(canvasSelector)) {
  const char* canvas = _canvas.c_str();
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
  // Moves and the release are followed past the canvas's edge, so a drag that leaves it still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

WebInput::~WebInput() {
  const char* canvas = _canvas.c_str();
  emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebInput::PressBack() {
  _input.PressKey(Key::Escape);
  _input.ReleaseKey(Key::Escape);
}

glm::vec2 WebInput::ToPixels(long cssX, long cssY) const {
  double cssWidth = 1.0;
  double cssHeight = 1.0;
  emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
  glm::ivec2 drawable{1};
  emscripten_get_canvas_element_size(_canvas.c_str(), &drawable.x, &drawable.y);
  cssWidth = std::max(cssWidth, 1.0);
  cssHeight = std::max(cssHeight, 1.0);
  return {static_cast<float>(static_cast<double>(cssX) * drawable.x / cssWidth),
          static_cast<float>((cssHeight - static_cast<double>(cssY)) * drawable.y / cssHeight)};
}

int WebInput::FingerId(long identifier) {
  const auto found = _fingers.find(identifier);
  if (found != _fingers.end()) return found->second;
  int id = 0;
  while (
      std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& entry) { return entry.second == id; })) {
    ++id;
  }
  _fingers.emplace(identifier, id);
  return id;
}

EM_BOOL WebInput::OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
  WebInput& web = *static_cast<WebInput*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const glm::vec2 position = web.ToPixels(touch.targetX, touch.targetY);
    switch (eventType) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        web._input.PressFinger(web.FingerId(touch.identifier), position);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        if (web._fingers.contains(touch.identifier))
          web._input.MoveFinger(web._fingers[touch.identifier], position);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
      case EMSCRIPTEN_EVENT_TOUCHCANCEL: {
        const auto found = web._fingers.find(touch.identifier);
        if (found == web._fingers.end()) break;
        if (eventType == EMSCRIPTEN_EVENT_TOUCHEND) {
          web._input.ReleaseFinger(found->second, position);
        } else {
          web._input.CancelFinger(found->second);
        }
        web._fingers.erase(found);
        break;
      }
      default:
        break;
    }
  }
  // Taken: the browser neither scrolls, zooms nor makes mouse events of the touch.
  return EM_TRUE;
}

EM_BOOL WebInput::OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
  WebInput& web = *static_cast<WebInput*>(self);
  // Listened to on the window, moves and releases come relative to the page: the canvas fills it, from
  // its top-left corner.
  const glm::vec2 position = web.ToPixels(event->clientX, event->clientY);
  switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event->button != 0) return EM_FALSE;
      web._mouseDown = true;
      web._input.PressMouse(position);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      web._input.MoveMouse(position);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event->button != 0 || !web._mouseDown) return EM_FALSE;
      web._mouseDown = false;
      web._input.ReleaseMouse(position);
      return EM_TRUE;
    default:
      return EM_FALSE;
  }
}

EM_BOOL WebInput::OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
  WebInput& web = *static_cast<WebInput*>(self);
  const std::optional<Key> key = KeyOf(*event);
  if (!key || event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
  // While a text entry has the keyboard, letters are typed into the page's field, not taken; the
  // back key keeps its meaning. A key held since before the entry opened still comes up, or the game
  // would go on holding it after the entry closes.
  if (web._input.IsTextInputActive() && *key != Key::Escape) {
    if (eventType == EMSCRIPTEN_EVENT_KEYUP) web._input.ReleaseKey(*key);
    return EM_FALSE;
  }
  if (eventType == EMSCRIPTEN_EVENT_KEYDOWN) {
    web._input.PressKey(*key);
  } else {
    web._input.ReleaseKey(*key);
  }
  // Taken, so the arrows do not scroll the page.
  return EM_TRUE;
}

EM_BOOL WebInput::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
  WebInput& web = *static_cast<WebInput*>(self);
  web._input.CancelAll();
  web._fingers.clear();
  web._mouseDown = false;
  return EM_FALSE;
}

}  // namespace engine::input::web
