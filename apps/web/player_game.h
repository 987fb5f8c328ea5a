// The game as a player has it in the page: the saved game in the page's IndexedDB folder ("/save.dat"
// and its backup, as on every device), the game's own loader first, then the saved set's first
// unfinished level and the level cycle (GameRun). The progress file of the first web build is carried
// over into the saved game before it is read. Until the screens take it, the back key does what the
// gameplay screen does with it: asks the application to go to the background.
#pragma once

#include <memory>

#include "apps/web/web_game.h"
#include "engine/net/web/fetch_http_client.h"
#include "engine/storage/storage.h"
#include "game/flow/game_run.h"
#include "game/presentation/colors_preset.h"

namespace web {

class PlayerGame : public WebGame {
 public:
  // Reads the saved game from `storage`, which must outlive the game; the application (screen size) and
  // the input must exist already.
  explicit PlayerGame(engine::storage::Storage& storage);
  ~PlayerGame() override;
  PlayerGame(const PlayerGame&) = delete;
  PlayerGame& operator=(const PlayerGame&) = delete;

  engine::scene::Scene& GetScene() override { return _run->GetScene(); }
  void Tick(float seconds) override;
  State GetState() const override;
  bool IsOwnLoaderFullyShown() const override;
  // The mood the game's loader shows: the saved game's first colour preset.
  game::presentation::ColorsPreset GetLoaderColors() const;

  game::flow::GameRun& GetRun() { return *_run; }
  const game::flow::GameRun& GetRun() const { return *_run; }

 private:
  // The level controller arrives with the main content, after the loader.
  void WatchController();

  // The game services' way to the player's WebDAV folder, through the browser's fetch; it outlives the game.
  std::unique_ptr<engine::net::web::FetchHttpClient> _http;
  std::unique_ptr<game::flow::GameRun> _run;
  bool _watching = false;
  bool _shownOnce = false;
};

}  // namespace web
