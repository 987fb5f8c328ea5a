// The game as a player has it in the window: progress kept in the player's data folder, the loader
// first, then the saved set's first unfinished level, one level after another. The restart, next and
// previous keys go to the level controller as the screens' buttons do (next and previous stay
// within the unlocked levels); Escape is the back key of the screens.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "apps/desktop/window_game.h"
#include "engine/net/http_client.h"
#include "engine/storage/storage.h"
#include "game/flow/game_run.h"

namespace desktop {

class PlayerGame : public WindowGame {
 public:
  // Keeps the saved game in `dataFolder`; when the folder cannot be used the game is played without
  // keeping anything, and says so.
  explicit PlayerGame(const std::filesystem::path& dataFolder);
  ~PlayerGame() override;

  engine::scene::Scene& GetScene() override { return _run->GetScene(); }
  void Apply(Command command) override;
  void Tick(float seconds) override;
  std::string GetLevelLabel() const override;

  game::flow::GameRun& GetRun() { return *_run; }

 private:
  std::unique_ptr<engine::storage::Storage> _storage;
  // The game services' way to the player's WebDAV folder; it outlives the game.
  std::unique_ptr<engine::net::HttpClient> _http;
  std::unique_ptr<game::flow::GameRun> _run;
};

}  // namespace desktop
