/*
 * Adds each frame's share of a turn to a stored progress and sets the local rotation from it,
 * replacing the one the object had.
 */
#include "game/presentation/decorations/simple_rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/presentation/decorations/decoration_animator.h"

namespace game::presentation::decorations {

void SimpleRotator::Update() {
  _progress = WrapProgress(_progress, GetScene().GetClock().UnscaledDeltaTime() * revolutionsPerSecond);
  glm::quat rotation;
  // When RotationAbout returns false, the previous rotation stays.
  if (RotationAbout(static_cast<int32_t>(axis), _progress, rotation))
    GetTransform().SetLocalRotation(rotation);
}

}  // namespace game::presentation::decorations
