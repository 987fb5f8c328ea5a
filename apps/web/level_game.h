// The developer's way into the page, as the desktop's --level: the level the address names (?level=002,
// or a sample such as ?level=samples/buttons, which plays as the first story level) on the game's main
// content and level cycle, through the same LevelSession the headless tools use. No loader, no saved
// game: nothing of it is kept, and the player's saved game is left alone.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "apps/web/web_game.h"
#include "game/flow/level_session.h"

namespace web {

class LevelGame : public WebGame {
 public:
  // Creates the main content; the application (screen size) and the input must exist already.
  LevelGame();
  ~LevelGame() override;
  LevelGame(const LevelGame&) = delete;
  LevelGame& operator=(const LevelGame&) = delete;

  // Asks for the named level (a unit, or a sample); it comes in over the next frames. False with the
  // reason when it names no level.
  bool Start(const std::string& level, std::string& error);

  engine::scene::Scene& GetScene() override { return _session->GetScene(); }
  void Tick(float seconds) override { _session->GetLoop().Tick(seconds); }
  State GetState() const override;

 private:
  void OnLevelShown();
  void OnLevelFinished();

  std::unique_ptr<game::flow::LevelSession> _session;
  std::shared_ptr<engine::scene::UnitOperation> _loading;
  // The sample played as the first story level, while it is on screen.
  std::string _sample;
  bool _shownOnce = false;
  // The levels finished during this visit.
  std::set<std::string> _finishedLevels;
};

}  // namespace web
