#include "game/flow/main_content.h"

#include "engine/render/background.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_catalogue.h"
#include "game/player/zimbor_template.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/presentation/colors_presets.h"
#include "game/presentation/sounds/assign_sounds.h"

namespace game::flow {

namespace {

// The sun stands high behind the viewer's left shoulder, so the two sides of a column the camera sees
// are lit differently and the tops brightest.
constexpr glm::vec3 LIGHT_ANGLES{55.0f, -15.0f, 0.0f};
constexpr int PUZZLES_UNLOCK_LEVEL = 12;

}  // namespace

MainContent CreateMainContent(engine::scene::Scene& scene, const engine::resources::Resources& resources) {
  MainContent main;
  player::RegisterZimborTemplate(scene);
  engine::scene::Unit& unit = scene.CreateUnit("Main");
  main.unit = &unit;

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

  main.colors = &unit.CreateObject("ColorsManager").AddBehaviour<presentation::ColorsManager>();
  presentation::ApplyAuthoredPresets(*main.colors);

  main.audio = &unit.CreateObject("AudioController").AddBehaviour<presentation::AudioController>();
  presentation::sounds::AssignSounds(*main.audio);
  main.colors->SetMusicMood(main.audio);

  main.gameController = &unit.CreateObject("GameController").AddBehaviour<GameController>();
  main.gameController->SetLevelColors(main.colors);
  // Pausing the level mutes the board's sounds; the level's drop-in and fall-away have their channel.
  main.gameController->SetLevelSounds(main.audio);
  // The catalogue is as long as the content: one file per numbered level.
  main.gameController->SetLevelCounts(CountLevels(resources));
  // The puzzle set opens once the first chapter's tool and button lessons are behind the player.
  main.gameController->puzzlesUnlockLevel = PUZZLES_UNLOCK_LEVEL;
  // Each level's pivot is what the camera frames and turns around.
  presentation::CameraController* camera = main.cameraController;
  main.gameController->onLevelPivotChanged.Add(
      [camera](const glm::vec3& pivot) { camera->OnLevelPivotChanged(pivot); });
  // A narrower screen sees farther up and down, so the level drops in from higher to stay out of view.
  main.gameController->levelOffset *= main.cameraController->GetSizeCorrection();
  return main;
}

}  // namespace game::flow
