// The camera's quarter turns around the level pivot and the swipe-to-board direction map they keep.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
  EXPECT_EQ(CameraController::instance, camera);
  loop.Tick(FRAME);
  EXPECT_TRUE(scene.FindAllOfType<CameraController>().size() == 1);
  EXPECT_EQ(CameraController::instance, camera);
}

}  // namespace
}  // namespace game::presentation
