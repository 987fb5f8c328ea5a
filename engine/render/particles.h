// Simple particle effects on the CPU: an emitter sends out particles at a rate and in bursts, from a box
// around its object, in a cone around its forward axis; each lives for a while, moves with its speed and
// gravity, and grows and fades from its start to its end size and colour. The emitter runs on the scene
// clock (scaled, or unscaled when asked); the renderer draws the particles as quads facing the camera.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/scene/behaviour.h"

namespace engine::render {

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;  // world units, across
  glm::vec4 color{1.0f};

  // 0 when born, 1 when it dies.
  float GetLifeProgress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleEmitter : public scene::Behaviour {
 public:
  // Authored.
  float emissionRate = 10.0f;       // particles per second while playing
  int burstCount = 0;               // particles sent out at once whenever Play starts the emitter
  float lifetime = 1.0f;            // seconds
  float lifetimeRandomness = 0.0f;  // 0 to 1: a lifetime may be this share shorter
  float startSpeed = 1.0f;          // world units per second
  float speedRandomness = 0.0f;     // 0 to 1
  float coneAngle = 25.0f;          // degrees around the forward axis; 180 sends them every way
  glm::vec3 emissionBox{0.0f};      // the size of the box (in the object's space) particles start in
  glm::vec3 gravity{0.0f};          // world units per second squared
  // Across, in world units, times the object's scale when drawn.
  float startSize = 0.1f;
  float endSize = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  int maxParticles = 500;
  int renderLayer = 0;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  // Multiplied into the particles' colours; its "_MainTex" is the sprite (a soft round spot when none).
  std::shared_ptr<Material> material;

  void Awake() override;
  void Update() override;

  // Starts emitting (and sends out a burst); resumes a paused emitter without a burst.
  void Play();
  // Stops emitting; living particles go on to the end of their lives unless cleared.
  void Stop(bool clear = false);
  // Freezes the particles where they are; Play resumes.
  void Pause() { _paused = true; }
  bool IsPlaying() const { return _playing; }
  bool IsPaused() const { return _paused; }
  bool IsAlive() const { return _playing || !_particles.empty(); }

  // Sends out `count` particles now, playing or not.
  void Emit(int count);
  // Advances the effect by `seconds` whatever the clock and the pause say (emission, motion, ageing).
  void Simulate(float seconds);
  void Clear() { _particles.clear(); }

  const std::vector<Particle>& GetParticles() const { return _particles; }
  int GetParticleCount() const { return static_cast<int>(_particles.size()); }

 private:
  void EmitOne();

  std::vector<Particle> _particles;
  float _emissionDebt = 0.0f;
  bool _playing = false;
  bool _paused = false;
};

}  // namespace engine::render
