// What the web page runs: the player's game (the saved game in the page's IndexedDB, the game's own
// loader, the level cycle from the first unfinished level — PlayerGame) or, for a level the address
// names (?level=002, ?level=samples/buttons), the developer's way in that saves nothing (LevelGame).
// The page feeds it frames and reads what it shows.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/signal.h"
#include "engine/scene/scene.h"

namespace web {

class WebGame {
 public:
  // What the page's test hook shows.
  struct State {
    // The level on screen as the address would name it (a unit, or the sample it was started on).
    std::string level;
    std::string unit;
    // The game's loader is still up (the main content has not replaced it yet).
    bool loading = false;
    bool hasZimbor = false;
    // Zimbor's cell on the board (x, z).
    glm::ivec2 cell{0};
    bool canMove = false;
    // A level is loading, appearing or hiding.
    bool switching = false;
    // Records of the story set and of the puzzle set: the saved game's, or this visit's levels finished.
    int levelsFinished = 0;
    int puzzlesFinished = 0;
    // The current screen ("gameplay", "languages"; empty before the first), the buttons a tap would
    // reach now with the middle of each in screen pixels from the top-left corner, and the level's hint
    // as shown (empty without one).
    std::string screenName;
    struct Widget {
      std::string name;
      glm::vec2 point{0.0f};
    };
    std::vector<Widget> widgets;
    std::string hint;
    bool noWayOut = false;
  };

  // The screens' part of the state, read from the scene.
  static void DescribeScreens(engine::scene::Scene& scene, glm::ivec2 screenSize, State& state);

  virtual ~WebGame() = default;

  virtual engine::scene::Scene& GetScene() = 0;
  // One frame of `seconds` real time.
  virtual void Tick(float seconds) = 0;
  virtual State GetState() const = 0;
  // The game's own loading screen shows in full (opaque, its bar filled): the page's loading screen,
  // which looks the same, may give way to it without a seam. Never, for a game without one.
  virtual bool IsOwnLoaderFullyShown() const { return false; }

  // Raised once, when the first level has appeared.
  engine::Signal<> onFirstLevelShown;
};

}  // namespace web
