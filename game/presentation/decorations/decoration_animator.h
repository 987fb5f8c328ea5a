// Scenery that bobs and spins on its own: a swing between two offsets once per cycle and a steady turn
// about one axis, both on the level's scaled time, so they stand still while the level is paused.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"

namespace game::presentation::decorations {

class DecorationAnimator : public engine::scene::Behaviour {
 public:
  enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

  // Authored.
  bool randomizeOscillationPhase = false;
  // Cycles per second; about 0 keeps the authored position.
  float oscillationFrequency = 0.0f;
  glm::vec3 minOscillationOffset{0.0f};
  glm::vec3 maxOscillationOffset{0.0f};
  bool randomizeRotationPhase = false;
  // About 0 keeps the authored rotation.
  float revolutionsPerSecond = 0.0f;
  Axis axis = Axis::Z;

  void Start() override;
  void Update() override;

 private:
  float _oscillationProgress = 0.0f;
  float _rotationProgress = 0.0f;
  glm::vec3 _originalLocalPosition{0.0f};
};

// A turn of `progress` (0 to 1) whole revolutions about the axis; false for a value outside the three.
bool RotationAbout(int32_t axis, float progress, glm::quat& rotation);
// progress + delta, wrapped into [0, 1).
float WrapProgress(float progress, float delta);

}  // namespace game::presentation::decorations
