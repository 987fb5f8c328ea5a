/*
 * Emits particles from a box in a cone of directions and moves, ages and fades them until their
 * lifetime ends. Update feeds clock time to Simulate, which first advances the living particles
 * and then emits new ones at the set rate. Play and Stop switch only the emission, so particles
 * already out live on after a Stop unless it clears them.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine::render {

void ParticleEmitter::Awake() {
  if (playOnAwake) Play();
}

void ParticleEmitter::Update() {
  if (_paused) return;
  const time::Clock& clock = GetScene().GetClock();
  Simulate(useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void ParticleEmitter::Play() {
  if (_paused) {
    _paused = false;
    // Resuming a running emitter must not fire the burst again.
    if (_playing) return;
  }
  if (_playing) return;
  _playing = true;
  _emissionDebt = 0.0f;
  Emit(burstCount);
}

void ParticleEmitter::Stop(bool clear) {
  _playing = false;
  _paused = false;
  if (clear) Clear();
}

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::EmitOne() {
  // At the limit new particles are dropped, not put off until there is room.
  if (static_cast<int>(_particles.size()) >= maxParticles) return;
  random::Random& random = GetScene().GetRandom();
  const scene::Transform& transform = GetTransform();

  const glm::vec3 local(random.Range(-0.5f, 0.5f) * emissionBox.x, random.Range(-0.5f, 0.5f) * emissionBox.y,
                        random.Range(-0.5f, 0.5f) * emissionBox.z);
  // A direction in the cone: the polar angle's cosine is uniform, so the cone fills evenly.
  const float cosLimit = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  // The cone opens around local z: an angle of 90 gives a limit of 0 and a half sphere, 180 gives
  // -1 and a full sphere.
  const float cosTheta = random.Range(cosLimit, 1.0f);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random.Range(0.0f, glm::two_pi<float>());
  const glm::vec3 localDirection(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);

  Particle particle;
  particle.position = transform.TransformPoint(local);
  // Randomness only slows: 0.25 gives between 75% and 100% of the start speed.
  const float speed = startSpeed * (1.0f - random.Range(0.0f, std::clamp(speedRandomness, 0.0f, 1.0f)));
  particle.velocity = glm::normalize(transform.GetRotation() * localDirection) * speed;
  particle.lifetime = lifetime * (1.0f - random.Range(0.0f, std::clamp(lifetimeRandomness, 0.0f, 1.0f)));
  particle.size = startSize;
  particle.color = startColor;
  _particles.push_back(particle);
}

void ParticleEmitter::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Age and move the living ones first, so that the newly born start at age 0.
  for (Particle& particle : _particles) {
    particle.age += seconds;
    particle.velocity += gravity * seconds;
    particle.position += particle.velocity * seconds;
    const float t = std::clamp(particle.GetLifeProgress(), 0.0f, 1.0f);
    particle.size = startSize + (endSize - startSize) * t;
    particle.color = startColor + (endColor - startColor) * t;
  }
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  // Checked after the ageing above, so a stopped emitter's particles still finish.
  if (!_playing || emissionRate <= 0.0f) return;
  // Carries fractions over: 10 per second over 0.25 s gives 2.5, so 2 are emitted and 0.5 stays;
  // the next such step reaches 3.
  _emissionDebt += emissionRate * seconds;
  const int due = static_cast<int>(_emissionDebt);
  _emissionDebt -= static_cast<float>(due);
  Emit(due);
}

}  // namespace engine::render
