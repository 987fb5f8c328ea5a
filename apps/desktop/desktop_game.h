// A level named on the command line, as a developer plays it: the game's main content and level cycle
// (through the same LevelSession the headless tools use) and the level playlist, with nothing saved.
// The app keeps its own catalogue of one level unit, 001, whose content is the playlist's current
// level: the level controller's own switch (hide, unload, load, show) carries every change, the
// restart, next and previous keys only choose what 001 holds next, and a finished level goes on to the
// playlist's next one. Screenshots are taken through it too. Escape, the back key, quits.
#pragma once

#include <memory>
#include <string>

#include "apps/desktop/level_playlist.h"
#include "apps/desktop/window_game.h"
#include "engine/scene/scene.h"
#include "game/flow/level_session.h"

namespace desktop {

class DesktopGame : public WindowGame {
 public:
  // The unit every level of the playlist is played as.
  static constexpr const char* LEVEL_UNIT = "001";

  // Creates the main content; the application (screen size) and the input must exist already.
  explicit DesktopGame(LevelPlaylist playlist);
  ~DesktopGame() override;
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  game::flow::LevelSession& GetSession() { return *_session; }
  engine::scene::Scene& GetScene() override { return _session->GetScene(); }
  const LevelPlaylist& GetPlaylist() const { return _playlist; }

  // Asks for the playlist's current level; it comes in over the next frames. False with the reason
  // when its file cannot be read.
  bool RequestCurrentLevel(std::string& error);
  // Loads the current level and runs fixed frames until it has appeared (pictures); a unit of
  // content/levels loads as itself, as zimbor-cli play loads it.
  bool LoadCurrentLevel(std::string& error);

  // A switch asked for while one is running waits until the level has appeared.
  void Apply(Command command) override;
  // One frame of real time: the back key, the frame itself, then a switch that waited.
  void Tick(float seconds) override;

  // A level switch runs (hiding, loading or appearing).
  bool IsSwitching() const;
  // The label of the level on screen, for the window title.
  std::string GetLevelLabel() const override { return _shownLabel; }

 private:
  // Puts the playlist's current level into the unit LEVEL_UNIT for the next load.
  bool PrepareCurrentLevel(std::string& error);
  void OnLevelShown();
  void RunPendingCommand();

  LevelPlaylist _playlist;
  std::unique_ptr<game::flow::LevelSession> _session;
  std::string _shownLabel;
  bool _hasPendingCommand = false;
  Command _pendingCommand = Command::Restart;
};

}  // namespace desktop
