// The camera: its quarter turns around the level pivot and the swipe-to-board direction map they keep,
// the size correction for narrow screens, the background plane, the colours, the height and the
// ambient particles.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/application.h"
#include "engine/render/background.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particles.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/presentation/camera_controller.h"

namespace game::presentation {
namespace {

using board::TileDirection;
constexpr TileDirection L = TileDirection::Left, T = TileDirection::Top, R = TileDirection::Right,
                        B = TileDirection::Bottom;
constexpr float FRAME = 1.0f / 60.0f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class CameraControllerTest : public ::testing::Test {
 protected:
  // An isometric-looking camera high above and off the board.
  static constexpr glm::vec3 START{10.0f, 7.0f, -10.0f};

  CameraControllerTest() {
    engine::scene::Object& object = scene.CreateObject("Camera");
    object.transform.SetPosition(START);
    object.transform.SetRotation(startRotation);
    camera = &object.AddBehaviour<CameraController>();
  }

  std::vector<TileDirection> Map() const {
    std::vector<TileDirection> map;
    for (TileDirection direction : board::TileDirectionUtils::DIRECTIONS) {
      map.push_back(camera->GetRotatedMoveDirection(direction));
    }
    return map;
  }
  glm::vec3 Position() const { return camera->GetTransform().GetPosition(); }
  glm::vec3 Looks() const { return camera->GetTransform().GetRotation() * glm::vec3(0, 0, 1); }
  void Finish() {
    for (int i = 0; i < 100 && camera->IsRotating(); ++i) loop.Tick(FRAME);
  }

  const glm::quat startRotation = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, EachQuarterTurnTurnsTheMoveMapAtOnce) {
  const struct {
    std::string turns;
    std::vector<TileDirection> map;  // the board direction of a swipe Left, Top, Right, Bottom
  } cases[] = {
      {"", {L, T, R, B}},     {"l", {T, R, B, L}}, {"ll", {R, B, L, T}}, {"lll", {B, L, T, R}},
      {"llll", {L, T, R, B}}, {"r", {B, L, T, R}}, {"rr", {R, B, L, T}}, {"lr", {L, T, R, B}},
  };
  for (const auto& c : cases) {
    camera->ResetRotation();
    for (char turn : c.turns) {
      turn == 'l' ? camera->RotateLeft() : camera->RotateRight();
      Finish();
    }
    EXPECT_EQ(Map(), c.map) << c.turns;
  }
  // The map is ahead of the picture: a swipe during the turn already means the new direction.
  camera->ResetRotation();
  camera->RotateLeft();
  EXPECT_TRUE(camera->IsRotating());
  EXPECT_EQ(camera->GetRotatedMoveDirection(L), T);
}

TEST_F(CameraControllerTest, AQuarterTurnOrbitsTheLevelPivotAtTheCamerasHeight) {
  camera->OnLevelPivotChanged({2, -3, 3});
  camera->RotateLeft();
  loop.RunSeconds(0.2f, FRAME);
  // Half-way the camera is on the circle around the pivot's vertical axis, part of the way round.
  const glm::vec3 half = Position();
  EXPECT_NEAR(glm::length(glm::vec2(half.x - 2, half.z - 3)), std::sqrt(8.0f * 8 + 13 * 13), 1e-3f);
  EXPECT_FLOAT_EQ(half.y, START.y);
  EXPECT_TRUE(camera->IsRotating());
  Finish();
  // (8, -13) from the pivot turned by +90 degrees about y is (-13, -8).
  ExpectNear(Position(), {2 - 13, 7, 3 - 8});
  ExpectNear(Looks(),
             glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * (startRotation * glm::vec3(0, 0, 1)));
  // Four turns bring it back.
  for (int i = 0; i < 3; ++i) {
    camera->RotateLeft();
    Finish();
  }
  ExpectNear(Position(), START);
  ExpectNear(Looks(), startRotation * glm::vec3(0, 0, 1));
}

TEST_F(CameraControllerTest, ATurnTakesItsDurationOfRealTimeAndIgnoresRequestsMeanwhile) {
  scene.GetClock().SetTimeScale(0.0f);  // the level is paused: the view turns all the same
  camera->RotateRight();
  loop.RunSeconds(0.2f, FRAME);
  camera->RotateRight();
  camera->RotateLeft();
  loop.RunSeconds(0.15f, FRAME);
  EXPECT_TRUE(camera->IsRotating());
  loop.RunSeconds(0.1f, FRAME);
  EXPECT_FALSE(camera->IsRotating());
  EXPECT_EQ(Map(), (std::vector<TileDirection>{B, L, T, R}));  // one right turn only
  // (10, -10) turned by -90 degrees about y is (10, 10).
  ExpectNear(Position(), {10, 7, 10});
}

TEST_F(CameraControllerTest, CommitFinishesATurnAndStopLeavesItWhereItIs) {
  camera->RotateLeft();
  loop.RunFrames(3, FRAME);
  camera->CommitRotation();
  EXPECT_FALSE(camera->IsRotating());
  ExpectNear(Position(), {-10, 7, -10});

  camera->RotateLeft();
  loop.RunFrames(6, FRAME);
  camera->StopRotation();
  const glm::vec3 stopped = Position();
  loop.RunFrames(30, FRAME);
  EXPECT_EQ(Position(), stopped);
  EXPECT_FALSE(camera->IsRotating());
  EXPECT_EQ(Map(), (std::vector<TileDirection>{R, B, L, T}));  // both turns count for the map
}

TEST_F(CameraControllerTest, ANewLevelPivotUndoesEveryTurn) {
  // Before any turn there is nothing to undo: the camera is left where it is.
  camera->GetTransform().SetPosition({1, 2, 3});
  camera->OnLevelPivotChanged({5, 0, 5});
  EXPECT_EQ(Position(), glm::vec3(1, 2, 3));
  camera->GetTransform().SetPosition(START);

  camera->RotateLeft();
  loop.RunFrames(5, FRAME);  // even in the middle of a turn
  camera->OnLevelPivotChanged({-4, 0, 1});
  EXPECT_FALSE(camera->IsRotating());
  EXPECT_EQ(Map(), (std::vector<TileDirection>{L, T, R, B}));
  ExpectNear(Position(), START);
  ExpectNear(Looks(), startRotation * glm::vec3(0, 0, 1));
  EXPECT_EQ(camera->GetLevelPivot(), glm::vec3(-4, 0, 1));
}

TEST_F(CameraControllerTest, ALaterCameraControllerRemovesItself) {
  engine::scene::Object& second = scene.CreateObject("Level camera");
  second.AddBehaviour<CameraController>();
  EXPECT_EQ(CameraController::instance(scene), camera);
  loop.Tick(FRAME);
  EXPECT_TRUE(scene.FindAllOfType<CameraController>().size() == 1);
  EXPECT_EQ(CameraController::instance(scene), camera);
}

// ---- The view's size, colours, height and the ambient particles ----

namespace view {

// A camera on the controller's object with a screen of `pixels`, authored with size 5.
struct CameraRig {
  explicit CameraRig(glm::ivec2 pixels, bool followLevelPivot = false) {
    engine::scene::Object& object = scene.CreateObject("Camera");
    object.transform.SetPosition(START);
    camera = &object.AddBehaviour<engine::render::Camera>();
    camera->SetPixelSize(pixels);
    camera->orthographicSize = 5.0f;
    background = &scene.CreateObject("Background").AddBehaviour<engine::render::BackgroundGradient>();
    controller = &object.AddBehaviour<CameraController>();
    controller->backgroundPlane = background;
    controller->followLevelPivot = followLevelPivot;
    loop.Tick(FRAME);
  }
  static constexpr glm::vec3 START{10.0f, 7.0f, -10.0f};
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  engine::render::Camera* camera = nullptr;
  engine::render::BackgroundGradient* background = nullptr;
  CameraController* controller = nullptr;
};

TEST(CameraControllerViewTest, NarrowScreensSeeTheSameWidthOfBoardAsA16By9One) {
  const struct {
    glm::ivec2 pixels;
    float correction;
  } cases[] = {
      {{1280, 720}, 1.0f},        {{1920, 1080}, 1.0f},  // 16:9
      {{1024, 768}, 1.3333333f},                         // 4:3
      {{2340, 1080}, 1.0f},                              // 19.5:9 is wider: nothing to correct
      {{1080, 2340}, 3.8518519f},                        // a phone held upright
  };
  for (const auto& c : cases) {
    CameraRig rig(c.pixels);
    const float aspect = static_cast<float>(c.pixels.x) / static_cast<float>(c.pixels.y);
    EXPECT_NEAR(rig.controller->GetSizeCorrection(), c.correction, 1e-4f) << c.pixels.x << "x" << c.pixels.y;
    EXPECT_FLOAT_EQ(rig.controller->GetInitialSize(), 5.0f);
    // Half the width of the view is the same on every screen no wider than 16:9.
    EXPECT_NEAR(rig.camera->orthographicSize * std::min(aspect, CameraController::TARGET_ASPECT_RATIO),
                5.0f * 16 / 9, 1e-3f);
    rig.controller->SetSize(2.0f);
    const float size = 2.0f * c.correction;
    EXPECT_NEAR(rig.camera->orthographicSize, size, 1e-4f);
    // The background plane covers the view with half a unit to spare.
    const glm::vec3 scale = rig.background->GetTransform().GetLocalScale();
    EXPECT_NEAR(scale.x, 2 * size * aspect + 0.5f, 1e-3f);
    EXPECT_NEAR(scale.y, 2 * size + 0.5f, 1e-3f);
  }
}

TEST(CameraControllerViewTest, AResizedWindowKeepsTheSizeAskedForAndCorrectsAgain) {
  engine::platform::Application application;
  application.SetScreenSize({1280, 720});
  CameraRig rig({1280, 720});
  rig.controller->SetSize(4.0f);
  application.SetScreenSize({800, 600});
  EXPECT_NEAR(rig.controller->GetSizeCorrection(), 1.3333333f, 1e-4f);
  EXPECT_NEAR(rig.camera->orthographicSize, 4.0f * 1.3333333f, 1e-4f);
  EXPECT_EQ(rig.camera->GetPixelSize(), glm::ivec2(800, 600));
  application.SetScreenSize({1920, 1080});
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 4.0f);
}

TEST(CameraControllerViewTest, AFollowingCameraFramesEachLevelAndTurnsAroundItsPivot) {
  CameraRig rig({1280, 720}, true);
  rig.controller->OnLevelPivotChanged({4, 0, 6});
  // The rest pose moves along in x and z only.
  ExpectNear(rig.controller->GetPosition(), CameraRig::START + glm::vec3(4, 0, 6));
  rig.controller->RotateLeft();
  rig.controller->CommitRotation();
  // (10, -10) from the pivot turned by +90 degrees about y is (-10, -10).
  ExpectNear(rig.controller->GetPosition(), {4 - 10, 7, 6 - 10});
  rig.controller->OnLevelPivotChanged({-2, 3, 0});
  ExpectNear(rig.controller->GetPosition(), CameraRig::START + glm::vec3(-2, 0, 0));
  EXPECT_EQ(rig.controller->GetRotatedMoveDirection(L), L);
}

TEST(CameraControllerViewTest, HeightColoursAndCornersGoWhereTheyAreShown) {
  CameraRig rig({1280, 720});
  int moved = 0;
  rig.controller->onCameraPositionChanged.Add([&moved] { ++moved; });
  rig.controller->SetY(-3.0f);
  ExpectNear(rig.controller->GetPosition(), {10, -3, -10});
  EXPECT_EQ(moved, 1);
  // A turn keeps the new height, and each of its steps tells the listeners.
  rig.controller->RotateRight();
  rig.loop.RunSeconds(0.5f, FRAME);
  EXPECT_FLOAT_EQ(rig.controller->GetPosition().y, -3.0f);
  EXPECT_GT(moved, 10);
  rig.controller->ResetRotation();
  ExpectNear(rig.controller->GetPosition(), {10, -3, -10});

  auto& light = rig.scene.CreateObject("Light").AddBehaviour<engine::render::DirectionalLight>();
  rig.controller->mainLight = &light;
  rig.controller->SetMainLightColor({0.5f, 0.6f, 0.7f, 1.0f});
  EXPECT_EQ(light.color, glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));
  BackgroundColors colors;
  colors.leftTop = {1, 0, 0, 1};
  colors.rightBottom = {0, 0, 1, 1};
  rig.controller->SetBackgroundColors(colors);
  const engine::render::Material& material = *rig.background->material;
  EXPECT_EQ(material.GetColor(engine::render::BackgroundGradient::LEFT_TOP_COLOR), colors.leftTop);
  EXPECT_EQ(material.GetColor(engine::render::BackgroundGradient::RIGHT_TOP_COLOR), glm::vec4(1));
  EXPECT_EQ(material.GetColor(engine::render::BackgroundGradient::RIGHT_BOTTOM_COLOR), colors.rightBottom);

  engine::scene::Object& corner = rig.scene.CreateObject("Corner");
  rig.controller->roundedCorners = {&corner};
  rig.controller->UpdateRoundedCorners(false);
  EXPECT_FALSE(corner.IsActiveSelf());
  rig.controller->UpdateRoundedCorners(true);
  EXPECT_TRUE(corner.IsActiveSelf());
}

TEST(CameraControllerViewTest, TheAmbientParticlesDriftOnWhileTheLevelIsPausedAndGrowWithTheView) {
  CameraRig rig({1280, 720});
  engine::scene::Object& motes = rig.scene.CreateObject("Motes");
  motes.transform.SetParent(&rig.controller->GetTransform(), false);
  auto& emitter = motes.AddBehaviour<engine::render::ParticleEmitter>();
  emitter.emissionRate = 0.0f;
  emitter.lifetime = 100.0f;
  emitter.startSpeed = 1.0f;
  emitter.Emit(5);
  rig.controller->particles = &emitter;

  rig.scene.GetClock().SetTimeScale(0.0f);
  const glm::vec3 before = emitter.GetParticles().front().position;
  rig.loop.RunFrames(30, FRAME);
  EXPECT_GT(glm::length(emitter.GetParticles().front().position - before), 0.3f);
  EXPECT_TRUE(emitter.IsPaused());
  rig.scene.GetClock().SetTimeScale(1.0f);
  rig.loop.Tick(FRAME);
  EXPECT_FALSE(emitter.IsPaused());

  // Twice the view: the particles grow by half as much.
  rig.controller->SetSize(10.0f);
  EXPECT_NEAR(motes.transform.GetLocalScale().x, 1.5f, 1e-5f);
}

TEST(CameraControllerViewTest, ALaterControllerHandsItsMainLightToTheOneInstance) {
  CameraRig rig({1280, 720});
  engine::scene::Object& second = rig.scene.CreateObject("Level camera");
  auto& later = second.AddBehaviour<CameraController>();
  auto& light = rig.scene.CreateObject("Level light").AddBehaviour<engine::render::DirectionalLight>();
  later.mainLight = &light;
  rig.loop.Tick(FRAME);
  EXPECT_EQ(CameraController::instance(rig.scene), rig.controller);
  EXPECT_EQ(rig.controller->mainLight.Get(), &light);
}

}  // namespace view

}  // namespace
}  // namespace game::presentation
