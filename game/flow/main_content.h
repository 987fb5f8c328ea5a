// The main content every run of the game starts with, whatever draws it (the window, the web page, the
// headless tools and tests): the unit "Main" with its long-lived managers — the level controller, the
// camera and its controller, the main light, the background plane, the colour moods and the audio
// controller, the languages, the saved game when there is a device to keep it on — wired to each other as
// start-up wires them, and Zimbor's object template.
#pragma once

#include <functional>

#include "engine/resources/resources.h"
#include "game/common/level_params_services.h"

namespace engine::storage {
class Storage;
}

namespace engine::net {
class HttpClient;
}

namespace engine::render {
class BackgroundGradient;
class Camera;
class DirectionalLight;
}  // namespace engine::render

namespace engine::scene {
class Object;
class Scene;
class Unit;
}  // namespace engine::scene

namespace game::presentation {
class AudioController;
class CameraController;
class ColorsManager;
class SoundWorkshop;
}  // namespace game::presentation

namespace game::persistence {
class SavedGame;
class SocialManager;
}  // namespace game::persistence

namespace game::texts {
class LocalizationManager;
class ZimborTextController;
}  // namespace game::texts

namespace game::flow {

class GameController;
struct MainContent;

struct MainContentOptions {
  // Adds the screens under the managers' root (game/screens builds them); the controller is handed to
  // them. Without screens a run's start-up loads the first level and leaves it paused.
  using ScreensBuilder = std::function<void(MainContent& main, engine::scene::Object& managers)>;

  // A real run: the level controller starts the game by itself (the saved level, the first launch) and
  // the board is played straight away. Off for the tools and tests that load levels themselves.
  bool startGame = false;
  // Where a saved game is kept when none exists yet; the storage must outlive the scene. With neither,
  // progress lives only as long as the run.
  engine::storage::Storage* storage = nullptr;
  // What the game services speak to the player's WebDAV folder through; the client must outlive the
  // scene. Without one (or without storage) the game services are offline: nobody is ever signed in.
  engine::net::HttpClient* httpClient = nullptr;
  ScreensBuilder addScreens;
  // Where music is made a slice each frame; without one a track is made at once when it first plays.
  presentation::SoundWorkshop* soundWorkshop = nullptr;
};

struct MainContent {
  // How the camera sees the board: down at CAMERA_PITCH degrees, turned CAMERA_YAW degrees about the
  // vertical so the board's directions lie along the screen's diagonals, from CAMERA_DISTANCE away.
  static constexpr float CAMERA_PITCH = 35.0f;
  static constexpr float CAMERA_YAW = -45.0f;
  static constexpr float CAMERA_DISTANCE = 30.0f;
  // Half the view's height on a 16:9 screen, in cells.
  static constexpr float CAMERA_SIZE = 5.5f;

  engine::scene::Unit* unit = nullptr;
  GameController* gameController = nullptr;
  presentation::CameraController* cameraController = nullptr;
  engine::render::Camera* camera = nullptr;
  engine::render::DirectionalLight* mainLight = nullptr;
  engine::render::BackgroundGradient* background = nullptr;
  presentation::ColorsManager* colors = nullptr;
  presentation::AudioController* audio = nullptr;
  // The one made by whoever started the game, or the main content's own; null without storage.
  persistence::SavedGame* savedGame = nullptr;
  // The game services, beside the saved game; null without storage.
  persistence::SocialManager* socialManager = nullptr;
  // The texts of the saved language, loaded from `resources` as the main content is built.
  texts::LocalizationManager* localization = nullptr;
  texts::ZimborTextController* zimborTexts = nullptr;
  // The screen machine the screens builder made, or null.
  common::IGameStates* gameStates = nullptr;
};

// Fills the unit (the loaded "Main") with the managers. The camera takes the application's screen size
// when there is an application, 16:9 otherwise; the level controller counts the levels in `resources`.
// The managers hang under one root that lives across unit loads; a second main content gives way.
MainContent BuildMainContent(engine::scene::Unit& unit, const engine::resources::Resources& resources,
                             const MainContentOptions& options = {});
// Creates "Main" in the scene at once and fills it.
MainContent CreateMainContent(engine::scene::Scene& scene,
                              const engine::resources::Resources& resources = engine::resources::Resources(),
                              const MainContentOptions& options = {});

}  // namespace game::flow
