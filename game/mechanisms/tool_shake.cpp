/*
 * Draws two angles in degrees and has glm build one quaternion from them.
 */
#include "game/mechanisms/tool_shake.h"

#include "engine/random/random.h"

namespace game::mechanisms {

glm::quat DrawShakeRotation(engine::random::Random& random, float rangeDegrees) {
  // Separate statements fix the draw order, which C++ leaves open between function arguments.
  const float x = random.Range(-rangeDegrees, rangeDegrees);
  const float z = random.Range(-rangeDegrees, rangeDegrees);
  return glm::quat(glm::radians(glm::vec3(x, 0.0f, z)));
}

}  // namespace game::mechanisms
