// The page's canvas as the player's hands: its touches (several fingers; the browser's identifiers become
// the lowest free small finger ids), the mouse's main button as one more finger, the keys the game
// listens to (arrows, WASD, Escape as the back key), and the page losing focus, fed into the engine's
// Input. Positions become canvas pixels from the bottom-left corner, as the game reads them.
#pragma once

#include <emscripten/html5.h>

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace engine::input::web {

class WebInput {
 public:
  // Listens from now on, until destroyed; `canvasSelector` is a CSS selector such as "#canvas".
  WebInput(Input& input, std::string canvasSelector);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // The system back key was pressed (the page turns the browser's back navigation into this).
  void PressBack();
  // Fingers the browser knows as down, for tests.
  int GetFingersDown() const { return static_cast<int>(_fingers.size()); }

 private:
  static EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnBlur(int eventType, const EmscriptenFocusEvent* event, void* self);

  // A position relative to the canvas in CSS pixels, in drawable pixels from the bottom-left.
  glm::vec2 ToPixels(long cssX, long cssY) const;
  int FingerId(long identifier);

  Input& _input;
  std::string _canvas;
  // The browser's touch identifiers and the game's finger ids they play.
  std::map<long, int> _fingers;
  bool _mouseDown = false;
};

}  // namespace engine::input::web
