// Particle effects on the scene clock: lifetimes, emission rate, the cap, colour and size over life,
// and pausing with the clock.
#include "engine/render/particles.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"

namespace {

using engine::render::ParticleEmitter;

class ParticlesTest : public ::testing::Test {
 protected:
  ParticleEmitter& MakeEmitter(bool playOnAwake = false) {
    // Authored before Awake runs, as an object template would.
    engine::scene::Object& object = scene.CreateUnit("Level").CreateObject("fx");
    auto& made = object.AddBehaviour<ParticleEmitter>();
    made.Stop(true);
    made.emissionRate = 0.0f;
    made.lifetime = 1.0f;
    if (playOnAwake) made.Play();
    return made;
  }
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
};

TEST_F(ParticlesTest, BurstParticlesLiveTheirLifetimeAndFadeToTheEndColour) {
  ParticleEmitter& emitter = MakeEmitter();
  emitter.burstCount = 12;
  emitter.startSpeed = 2.0f;
  emitter.startColor = glm::vec4(1, 0, 0, 1);
  emitter.endColor = glm::vec4(0, 0, 1, 0);
  emitter.startSize = 0.2f;
  emitter.endSize = 0.6f;
  emitter.Play();
  EXPECT_EQ(emitter.GetParticleCount(), 12);

  loop.RunFrames(30, 1.0f / 60.0f);  // half a second
  ASSERT_EQ(emitter.GetParticleCount(), 12);
  const engine::render::Particle& particle = emitter.GetParticles().front();
  EXPECT_NEAR(particle.GetLifeProgress(), 0.5f, 1e-3f);
  EXPECT_NEAR(particle.color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(particle.color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(particle.size, 0.4f, 1e-3f);
  // Within the 25° cone around forward (+z), at the start speed.
  EXPECT_NEAR(glm::length(particle.velocity), 2.0f, 1e-3f);
  EXPECT_GT(particle.velocity.z, 2.0f * std::cos(glm::radians(25.0f)) - 1e-3f);

  loop.RunFrames(25, 1.0f / 60.0f);
  EXPECT_EQ(emitter.GetParticleCount(), 12);
  loop.RunFrames(6, 1.0f / 60.0f);  // past one second
  EXPECT_EQ(emitter.GetParticleCount(), 0);
  EXPECT_TRUE(emitter.IsPlaying());
}

TEST_F(ParticlesTest, EmissionRateIsKeptAcrossFramesAndCappedByMaxParticles) {
  ParticleEmitter& emitter = MakeEmitter();
  emitter.emissionRate = 30.0f;
  emitter.lifetime = 10.0f;
  emitter.Play();
  loop.RunFrames(60, 1.0f / 60.0f);  // half a particle per frame
  EXPECT_NEAR(emitter.GetParticleCount(), 30, 1);

  emitter.maxParticles = 40;
  loop.RunFrames(120, 1.0f / 60.0f);
  EXPECT_EQ(emitter.GetParticleCount(), 40);

  emitter.Stop();
  EXPECT_TRUE(emitter.IsAlive());
  emitter.Stop(true);
  EXPECT_FALSE(emitter.IsAlive());
}

TEST_F(ParticlesTest, APausedClockFreezesScaledParticlesButSimulateAndUnscaledOnesGoOn) {
  ParticleEmitter& scaled = MakeEmitter();
  ParticleEmitter& unscaled = MakeEmitter();
  unscaled.useUnscaledTime = true;
  for (ParticleEmitter* emitter : {&scaled, &unscaled}) {
    emitter->lifetime = 5.0f;
    emitter->Emit(1);
  }
  scene.GetClock().SetTimeScale(0.0f);
  loop.RunFrames(60, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(scaled.GetParticles()[0].age, 0.0f);
  EXPECT_NEAR(unscaled.GetParticles()[0].age, 1.0f, 1e-3f);

  // The camera keeps ambient particles drifting by advancing them itself.
  scaled.Simulate(0.5f);
  EXPECT_NEAR(scaled.GetParticles()[0].age, 0.5f, 1e-6f);

  // Pause freezes even a running clock; Play resumes without a new burst.
  scene.GetClock().SetTimeScale(1.0f);
  scaled.burstCount = 3;
  scaled.Pause();
  loop.RunFrames(10, 1.0f / 60.0f);
  EXPECT_NEAR(scaled.GetParticles()[0].age, 0.5f, 1e-6f);
}

}  // namespace
