// What the window runs: the player's game (saved progress, the loader, the level cycle) or, for a level
// named on the command line, the developer's playlist. The window feeds it frames and the app's keys.
#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace desktop {

// What the app's own keys ask for, standing in for the screens' buttons until they exist.
enum class Command { Restart, Next, Previous, RotateLeft, RotateRight, Undo };

class WindowGame {
 public:
  virtual ~WindowGame() = default;
  virtual engine::scene::Scene& GetScene() = 0;
  // A switch asked for while one runs is handled as the level cycle handles it.
  virtual void Apply(Command command) = 0;
  // One frame of real time.
  virtual void Tick(float seconds) = 0;
  // The label of the level on screen, for the window title.
  virtual std::string GetLevelLabel() const = 0;
};

// Turns the view a quarter, as the gameplay screen's rotate buttons do.
void RotateView(engine::scene::Scene& scene, Command command);
// Takes the last roll back, as the gameplay screen's undo button does.
void UndoMove(engine::scene::Scene& scene);

}  // namespace desktop
