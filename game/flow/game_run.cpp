#include "game/flow/game_run.h"

#include "engine/scene/object.h"
#include "game/board/tool.h"
#include "game/flow/level_content.h"
#include "game/flow/loader.h"
#include "game/persistence/saved_game.h"
#include "game/presentation/sound_workshop.h"
#include "game/presentation/sounds/sound_library.h"

namespace game::flow {

GameRun::GameRun(engine::storage::Storage& storage, engine::resources::Resources resources,
                 MainContentOptions::ScreensBuilder addScreens, engine::net::HttpClient* httpClient)
    : _resources(std::move(resources)),
      _addScreens(std::move(addScreens)),
      _storage(storage),
      _httpClient(httpClient) {
  // The saved game comes first: the loader records the screen's size in it and caps the resolution
  // it asks for, and the main content's managers read it as they come in.
  engine::scene::Object& saved = _scene.CreateObject("SavedGame", &_scene.GetPersistentUnit());
  _savedGame = &saved.AddBehaviour<persistence::SavedGame>(storage);
  // Sounds are made behind the loader, a little each frame, the first level's before the rest.
  engine::scene::Object& workshop = _scene.CreateObject("SoundWorkshop", &_scene.GetPersistentUnit());
  _soundWorkshop = &workshop.AddBehaviour<presentation::SoundWorkshop>();
  presentation::sounds::WantSounds(
      *_soundWorkshop, GetLaunchColors(_scene).musicTheme == presentation::ColorsPreset::MusicTheme::Night);
  _scene.SetUnitBuilder(MakeLevelUnitBuilder(
      _resources, [this](engine::scene::Unit& unit, std::string& error) { return BuildUnit(unit, error); }));
  BuildLoaderContent(_scene.CreateUnit(LOADER_UNIT), MAIN_UNIT);
}

GameRun::~GameRun() = default;

void GameRun::Tick(float seconds) {
  _loop.Tick(seconds);
}

bool GameRun::BuildUnit(engine::scene::Unit& unit, std::string& error) {
  if (unit.GetName() != MAIN_UNIT) {
    error = "no content unit named " + unit.GetName();
    return false;
  }
  MainContentOptions options;
  options.startGame = true;
  options.addScreens = _addScreens;
  options.soundWorkshop = _soundWorkshop;
  options.storage = &_storage;
  options.httpClient = _httpClient;
  _main = BuildMainContent(unit, _resources, options);
  _mainLoaded = true;
  return true;
}

}  // namespace game::flow
