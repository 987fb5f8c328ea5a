// SDL events into the engine: touches (with small finger ids), the mouse as one more finger, the keys the
// game listens to (Escape is the back key), and focus and background changes as the application's pause
// and resume. Positions become drawable pixels from the bottom-left corner, as the game reads them.
#pragma once

#include <SDL2/SDL.h>

#include <map>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/platform/application.h"

namespace desktop {

class SdlEvents {
 public:
  SdlEvents(engine::input::Input& input, engine::platform::Application& application)
      : _input(input), _application(application) {}

  // Sizes as they are now, for turning event positions into pixels.
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  // Returns true when the event asks the app to close.
  bool Handle(const SDL_Event& event);

 private:
  // While a text entry has the keyboard: editing keys and paste; true when the key was the entry's.
  bool HandleEditKey(const SDL_Keysym& key);
  int FingerId(SDL_FingerID finger);
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromNormalised(float x, float y) const;

  engine::input::Input& _input;
  engine::platform::Application& _application;
  glm::ivec2 _windowSize{1};
  glm::ivec2 _drawableSize{1};
  // SDL's finger ids are large numbers; the game gets the lowest free small one.
  std::map<SDL_FingerID, int> _fingers;
};

}  // namespace desktop
