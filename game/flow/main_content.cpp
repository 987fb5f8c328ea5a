#include "game/flow/main_content.h"

#include "engine/render/background.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"
#include "game/common/level_catalogue.h"
#include "game/flow/game_controller.h"
#include "game/flow/singleton_game_object.h"
#include "game/flow/undo_controller.h"
#include "game/flow/way_out_watch.h"
#include "game/persistence/offline_game_services_client.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/social_manager.h"
#include "game/persistence/webdav_game_services_client.h"
#include "game/player/zimbor_template.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/presentation/colors_presets.h"
#include "game/presentation/decorations/decoration_templates.h"
#include "game/presentation/looks/tool_templates.h"
#include "game/presentation/sounds/assign_sounds.h"
#include "game/texts/commentary_sink.h"
#include "game/texts/localization_manager.h"
#include "game/texts/zimbor_text_controller.h"

namespace game::flow {

namespace {

// The sun stands high behind the viewer's left shoulder, so the two sides of a column the camera sees
// are lit differently and the tops brightest.
constexpr glm::vec3 LIGHT_ANGLES{55.0f, -15.0f, 0.0f};
constexpr int PUZZLES_UNLOCK_LEVEL = 12;

}  // namespace

MainContent CreateMainContent(engine::scene::Scene& scene, const engine::resources::Resources& resources,
                              const MainContentOptions& options) {
  return BuildMainContent(scene.CreateUnit("Main"), resources, options);
}

MainContent BuildMainContent(engine::scene::Unit& unit, const engine::resources::Resources& resources,
                             const MainContentOptions& options) {
  MainContent main;
  engine::scene::Scene& scene = unit.GetScene();
  player::RegisterZimborTemplate(scene);
  presentation::decorations::RegisterDecorationTemplates(scene);
  presentation::looks::RegisterToolTemplates(scene);
  // What the board and Zimbor report for comments reaches the scene's commentary.
  texts::CommentarySink::ListenOn(scene);
  main.unit = &unit;
  // The managers' root; it is marked single last, so the whole tree moves out of the unit together.
  engine::scene::Object& managers = unit.CreateObject("Managers");
  const auto createManager = [&unit, &managers](const char* name) -> engine::scene::Object& {
    engine::scene::Object& object = unit.CreateObject(name);
    object.transform.SetParent(&managers.transform, false);
    return object;
  };

  main.savedGame = persistence::SavedGame::instance(scene);
  if (!main.savedGame && options.storage) {
    main.savedGame = &createManager("SavedGame").AddBehaviour<persistence::SavedGame>(*options.storage);
  }

  // The game services read the saved game's sign-in choice, so they come after it.
  main.socialManager = persistence::SocialManager::instance(scene);
  if (!main.socialManager && main.savedGame) {
    std::unique_ptr<persistence::IGameServicesClient> client;
    if (options.httpClient && options.storage) {
      client = std::make_unique<persistence::WebDavGameServicesClient>(*options.httpClient, *options.storage);
    } else {
      client = std::make_unique<persistence::OfflineGameServicesClient>();
    }
    main.socialManager =
        &createManager("SocialManager").AddBehaviour<persistence::SocialManager>(std::move(client));
  }

  // The texts come in the saved language from the start; the saved game has loaded by now.
  main.localization =
      &createManager("LocalizationManager").AddBehaviour<texts::LocalizationManager>(resources);
  // Zimbor's commentary sets its remark lists up with the texts, and again after each language change.
  main.zimborTexts = &createManager("ZimborTextController").AddBehaviour<texts::ZimborTextController>();
  if (texts::ZimborTextController::instance(scene) == main.zimborTexts) {
    texts::ZimborTextController* zimborTexts = main.zimborTexts;
    main.localization->setUpZimborTexts = [zimborTexts] { zimborTexts->Setup(); };
    main.localization->onZimborTextsLanguageChanged = [zimborTexts] { zimborTexts->OnLanguageChanged(); };
  }
  if (texts::LocalizationManager::instance(scene) == main.localization) main.localization->Setup();

  engine::scene::Object& lightObject = unit.CreateObject("Main Light");
  lightObject.transform.SetEulerAngles(LIGHT_ANGLES);
  main.mainLight = &lightObject.AddBehaviour<engine::render::DirectionalLight>();

  main.background = &unit.CreateObject("Background").AddBehaviour<engine::render::BackgroundGradient>();

  // The camera's rest pose frames the origin; it follows each level's pivot from there.
  engine::scene::Object& cameraObject = unit.CreateObject("Camera");
  cameraObject.transform.SetEulerAngles({MainContent::CAMERA_PITCH, MainContent::CAMERA_YAW, 0.0f});
  cameraObject.transform.SetPosition(-cameraObject.transform.Forward() * MainContent::CAMERA_DISTANCE);
  main.camera = &cameraObject.AddBehaviour<engine::render::Camera>();
  main.camera->orthographicSize = MainContent::CAMERA_SIZE;
  main.cameraController = &cameraObject.AddBehaviour<presentation::CameraController>();
  main.cameraController->followLevelPivot = true;
  main.cameraController->mainLight = main.mainLight;
  main.cameraController->backgroundPlane = main.background;
  // The background plane hangs behind the board in the camera's frame.
  main.background->GetObject().transform.SetParent(&cameraObject.transform, false);
  main.background->GetObject().transform.SetLocalPosition({0.0f, 0.0f, MainContent::CAMERA_DISTANCE * 2.0f});

  main.colors = &createManager("ColorsManager").AddBehaviour<presentation::ColorsManager>();
  presentation::ApplyAuthoredPresets(*main.colors);
  // The screens come up in the mood of the first unfinished level.
  if (main.savedGame) main.colors->initialColorPreset = main.savedGame->initialColorPreset;

  main.audio = &createManager("AudioController").AddBehaviour<presentation::AudioController>();
  presentation::sounds::AssignSounds(*main.audio);
  main.audio->soundWorkshop = options.soundWorkshop;
  main.colors->SetMusicMood(main.audio);

  main.gameController = &createManager("GameController").AddBehaviour<GameController>();
  main.gameController->startsGameOnStart = options.startGame;
  main.gameController->SetLevelColors(main.colors);
  if (main.savedGame) main.gameController->SetLevelProgress(main.savedGame);
  if (main.socialManager) main.gameController->SetAchievementReports(main.socialManager);
  // Pausing the level mutes the board's sounds; the level's drop-in and fall-away have their channel.
  main.gameController->SetLevelSounds(main.audio);
  if (texts::ZimborTextController::instance(scene) == main.zimborTexts)
    main.gameController->SetLevelTexts(main.zimborTexts);
  // The catalogue is as long as the content: one file per numbered level.
  main.gameController->SetLevelCounts(common::CountLevels(resources));
  // The puzzle set opens once the first chapter's tool and button lessons are behind the player.
  main.gameController->puzzlesUnlockLevel = PUZZLES_UNLOCK_LEVEL;
  // Each level's pivot is what the camera frames and turns around.
  presentation::CameraController* camera = main.cameraController;
  main.gameController->onLevelPivotChanged.Add(
      [camera](const glm::vec3& pivot) { camera->OnLevelPivotChanged(pivot); });
  main.gameController->onLevelSpanChanged.Add(
      [camera](const glm::vec2& span) { camera->SetLevelSpan(span); });
  if (!options.startGame) {
    // A narrower screen sees farther up and down, so the level drops in from higher to stay out of view.
    main.gameController->levelOffset *= main.cameraController->GetSizeCorrection();
  }
  // Moves can be taken back; it follows the level controller's levels.
  createManager("UndoController").AddBehaviour<UndoController>();
  // Whether the end can still be reached from where Zimbor stands, searched after every move.
  createManager("WayOutWatch").AddBehaviour<WayOutWatch>();
  // Taps on the interface reach its buttons.
  createManager("Pointer").AddBehaviour<engine::ui::Pointer>();
  if (options.addScreens) options.addScreens(main, managers);
  managers.AddBehaviour<SingletonGameObject>();
  return main;
}

}  // namespace game::flow
