/*
 * Moves an object's local position and rotation from two independent phases, each kept as a
 * fraction of a cycle. Update advances a phase by scaled time, wraps it and computes the pose
 * afresh from it, so errors do not build up over a long level. Start must run first, because it
 * records the position that the swing is added to.
 */
#include "game/presentation/decorations/decoration_animator.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/random/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/math_helpers.h"

namespace game::presentation::decorations {

namespace {
constexpr float ALMOST_ZERO = 1e-6f;
}  // namespace

bool RotationAbout(int32_t axis, float progress, glm::quat& rotation) {
  static const glm::vec3 AXES[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The axis may be a number cast to the enum, so it is checked before indexing; on false
  // `rotation` is left unset and the caller must not use it.
  if (axis < 0 || axis > 2) return false;
  rotation = glm::angleAxis(glm::radians(progress * 360.0f), AXES[axis]);
  return true;
}

float WrapProgress(float progress, float delta) {
  // floor rounds down for negative values too, so backward motion wraps as well: 0.1 - 0.3 = -0.2
  // becomes 0.8.
  const float next = progress + delta;
  return next - std::floor(next);
}

void DecorationAnimator::Start() {
  _originalLocalPosition = GetTransform().GetLocalPosition();
  engine::random::Random& random = GetScene().GetRandom();
  if (randomizeOscillationPhase) _oscillationProgress = random.Range(0.0f, 1.0f);
  if (randomizeRotationPhase) _rotationProgress = random.Range(0.0f, 1.0f);
}

void DecorationAnimator::Update() {
  const float delta = GetScene().GetClock().DeltaTime();
  engine::scene::Transform& transform = GetTransform();
  // The magnitude is tested so that a negative frequency still runs, backwards.
  if (std::abs(oscillationFrequency) > ALMOST_ZERO) {
    _oscillationProgress = WrapProgress(_oscillationProgress, delta * oscillationFrequency);
    const float swing = animation::MathHelpers::BellCurve(_oscillationProgress);
    transform.SetLocalPosition(_originalLocalPosition +
                               glm::mix(minOscillationOffset, maxOscillationOffset, swing));
  }
  if (std::abs(revolutionsPerSecond) > ALMOST_ZERO) {
    _rotationProgress = WrapProgress(_rotationProgress, delta * revolutionsPerSecond);
    glm::quat rotation;
    // The turn replaces the local rotation outright, so a tilt for a spinning object has to sit on
    // its parent.
    if (RotationAbout(static_cast<int32_t>(axis), _rotationProgress, rotation))
      transform.SetLocalRotation(rotation);
  }
}

}  // namespace game::presentation::decorations
