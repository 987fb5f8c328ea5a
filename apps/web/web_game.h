// The game as the web page runs it: the game's main content and its own level cycle (through the same
// LevelSession the desktop app and the headless tools use), started on the level the page's address
// names (?level=002, or a sample such as ?level=samples/buttons, which plays as the first story level)
// or else on the one the player was on last time. Until the game's saved game is wired into the main
// content, the level on screen and the levels finished are kept in a small progress file of the data
// folder.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/signal.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "game/flow/level_session.h"

namespace web {

class WebGame {
 public:
  static constexpr const char* PROGRESS_PATH = "/web-progress.json";
  // The address names sample levels so: "samples/buttons" is content/levels/samples/buttons.level.
  static constexpr const char* SAMPLES_PREFIX = "samples/";

  // What the page's test hook shows.
  struct State {
    // The level on screen as the address would name it (a unit, or the sample it was started on).
    std::string level;
    std::string unit;
    bool hasZimbor = false;
    // Zimbor's cell on the board (x, z).
    glm::ivec2 cell{0};
    bool canMove = false;
    // A level is loading, appearing or hiding.
    bool switching = false;
    int levelsFinished = 0;
  };

  // Creates the main content; the application (screen size) and the input must exist already, and the
  // storage must hold what earlier visits saved.
  explicit WebGame(engine::storage::Storage& storage);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  engine::scene::Scene& GetScene() { return _session->GetScene(); }

  // Asks for the named level, or else the one the player was on, or else the game's first; it comes in
  // over the next frames. False with the reason when a named sample cannot be read.
  bool Start(const std::optional<std::string>& requestedLevel, std::string& error);
  void Tick(float seconds) { _session->GetLoop().Tick(seconds); }

  State GetState() const;
  // Raised once, when the first level has appeared.
  engine::Signal<> onFirstLevelShown;

 private:
  void LoadProgress();
  void SaveProgress();
  void OnLevelShown();
  void OnLevelFinished();

  engine::storage::Storage& _storage;
  std::unique_ptr<game::flow::LevelSession> _session;
  std::shared_ptr<engine::scene::UnitOperation> _loading;
  // The sample played as the first story level, while it is on screen.
  std::string _sample;
  bool _shownOnce = false;
  // The progress as stored.
  std::string _savedLevel;
  std::set<std::string> _finishedLevels;
};

}  // namespace web
