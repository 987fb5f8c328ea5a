// Decorations: a swing or a turn of nothing leaves the authored pose alone, the level's swing and turn
// stop while it is paused but the real-time turn goes on, and the flip-book walks its frame grid.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/frame_loop.h"
#include "game/presentation/decorations/ad_tv_animator.h"
#include "game/presentation/decorations/decoration_animator.h"
#include "game/presentation/decorations/simple_rotator.h"

namespace game::presentation::decorations {
namespace {

using engine::scene::Object;

// Puts one bare object into a unit named Level and drives it by hand; each test adds the behaviour
// it needs and then reads the pose or material.
class DecorationsTest : public ::testing::Test {
 protected:
  void Run(float seconds) {
    // The small margin keeps rounding in the summed time from adding a tick: one second is 20
    // ticks, not 21.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) loop.Tick(0.05f);
  }

  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  Object& object = scene.CreateUnit("Level").CreateObject("Scenery");
};

TEST_F(DecorationsTest, NoSwingAndNoTurnKeepTheAuthoredPose) {
  const glm::vec3 position(1.0f, 2.0f, 3.0f);
  const glm::quat rotation = glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f));
  object.transform.SetLocalPosition(position);
  object.transform.SetLocalRotation(rotation);
  auto& animator = object.AddBehaviour<DecorationAnimator>();
  // An offset is given but no frequency, so there is a distance to swing and no swing.
  animator.maxOscillationOffset = glm::vec3(0.0f, 1.0f, 0.0f);
  Run(1.0f);
  // Exact equality: rewriting the pose with even a rounding error would fail.
  EXPECT_EQ(object.transform.GetLocalPosition(), position);
  EXPECT_EQ(object.transform.GetLocalRotation(), rotation);
}

TEST_F(DecorationsTest, TheSwingGoesOutAndBackOncePerCycleAndStopsWhileThePauseLasts) {
  auto& animator = object.AddBehaviour<DecorationAnimator>();
  // Half a cycle per second makes a cycle two seconds long, so the first Run ends at the far end
  // and the second back at the start.
  animator.oscillationFrequency = 0.5f;
  animator.maxOscillationOffset = glm::vec3(0.0f, 1.0f, 0.0f);
  animator.revolutionsPerSecond = 0.25f;
  animator.axis = DecorationAnimator::Axis::Y;
  Run(1.0f);
  EXPECT_NEAR(object.transform.GetLocalPosition().y, 1.0f, 0.05f) << "half a cycle: the far end";
  Run(1.0f);
  EXPECT_NEAR(object.transform.GetLocalPosition().y, 0.0f, 0.05f) << "a whole cycle: back";
  const glm::quat turned = object.transform.GetLocalRotation();
  // A quarter turn per second for two seconds is 180 degrees. One tick turns 4.5 degrees, so the
  // tolerance of 2 still notices a missed tick.
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 180.0f, 2.0f);

  scene.GetClock().SetTimeScale(0.0f);
  Run(0.5f);
  EXPECT_EQ(object.transform.GetLocalRotation(), turned) << "paused with the level";
}

TEST_F(DecorationsTest, TheSimpleRotatorTurnsOnRealTimeAndIgnoresAnUnknownAxis) {
  auto& rotator = object.AddBehaviour<SimpleRotator>();
  rotator.revolutionsPerSecond = 0.25f;
  // Game time stands still for the whole test, so the 90 degrees after one second can only come
  // from real time.
  scene.GetClock().SetTimeScale(0.0f);
  Run(1.0f);
  EXPECT_NEAR(glm::degrees(glm::angle(object.transform.GetLocalRotation())), 90.0f, 2.0f);

  Object& other = scene.FindUnit("Level")->CreateObject("Odd");
  // A number cast to the enum stands for a bad setting; the object must keep its identity
  // rotation.
  other.AddBehaviour<SimpleRotator>().axis = static_cast<SimpleRotator::Axis>(7);
  Run(1.0f);
  EXPECT_EQ(other.transform.GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(DecorationsTest, TheFlipBookShowsEachFrameOfItsGridInTurnEveryTwoSeconds) {
  auto& renderer = object.AddBehaviour<engine::render::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::render::Material>("Screen"));
  auto& screen = object.AddBehaviour<AdTvAnimator>();
  const int uvOffset = engine::render::Material::PropertyToID("_UVOffset");
  // A grid of two by two: the first coordinate advances before the second, and the fifth entry
  // checks that the book starts over. The looks fall at 1, 3, 5, 7 and 9 seconds, away from the
  // page changes.
  const glm::vec4 expected[] = {
      {0, 0, 0, 0}, {0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}, {0, 0, 0, 0}};
  // Looked at halfway through each frame's two seconds.
  Run(1.0f);
  for (const glm::vec4& offset : expected) {
    EXPECT_EQ(renderer.GetMaterial()->GetColor(uvOffset), offset) << "frame " << screen.GetCurrentFrame();
    Run(2.0f);
  }
}

}  // namespace
}  // namespace game::presentation::decorations
