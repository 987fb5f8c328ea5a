// The game as a player starts it, whatever shows it (the window, the web page, a test): the saved game
// read from the device, the tiny loader unit with the logo, the main content loaded behind it, and from
// there the level controller's own start — the saved set, its first unfinished level, the level cycle.
// The app feeds it frames; everything else is the game's.
#pragma once

#include <memory>

#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/flow/main_content.h"

namespace engine::storage {
class Storage;
}

namespace game::persistence {
class SavedGame;
}

namespace game::presentation {
class SoundWorkshop;
}

namespace game::flow {

class GameController;

class GameRun {
 public:
  // The unit the game starts in, and the one it loads behind it.
  static constexpr const char* LOADER_UNIT = "Loader";
  static constexpr const char* MAIN_UNIT = "Main";

  // Reads the saved game from `storage` at once, which must outlive the run; the loader shows from the
  // first frame.
  // `addScreens` builds the screens start-up hands over to (game/screens' AddScreens). The game
  // services reach the player's WebDAV folder through `httpClient` (which must outlive the run); without
  // one they are offline.
  explicit GameRun(engine::storage::Storage& storage,
                   engine::resources::Resources resources = engine::resources::Resources(),
                   MainContentOptions::ScreensBuilder addScreens = {},
                   engine::net::HttpClient* httpClient = nullptr);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  engine::scene::Scene& GetScene() { return _scene; }
  const engine::scene::Scene& GetScene() const { return _scene; }
  engine::time::FrameLoop& GetLoop() { return _loop; }
  persistence::SavedGame& GetSavedGame() const { return *_savedGame; }
  // Makes the game's sounds a slice each frame from the first frame on.
  presentation::SoundWorkshop& GetSoundWorkshop() const { return *_soundWorkshop; }
  // One frame of `seconds` real time.
  void Tick(float seconds);

  // The main content, once it has replaced the loader.
  bool IsMainContentLoaded() const { return _mainLoaded; }
  const MainContent& GetMainContent() const { return _main; }
  // The level controller; null while the loader shows.
  GameController* GetController() const { return _mainLoaded ? _main.gameController : nullptr; }

 private:
  bool BuildUnit(engine::scene::Unit& unit, std::string& error);

  engine::resources::Resources _resources;
  MainContentOptions::ScreensBuilder _addScreens;
  engine::storage::Storage& _storage;
  engine::net::HttpClient* _httpClient = nullptr;
  engine::scene::Scene _scene;
  engine::time::FrameLoop _loop{_scene};
  persistence::SavedGame* _savedGame = nullptr;
  presentation::SoundWorkshop* _soundWorkshop = nullptr;
  MainContent _main;
  bool _mainLoaded = false;
};

}  // namespace game::flow
