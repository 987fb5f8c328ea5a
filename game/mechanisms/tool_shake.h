// What the colour converter and the shredder share: a tool shaken by small random turns about x and z
// while a workshop works on it, and the centre of a tool above its resting position.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::random {
class Random;
}

namespace game::mechanisms {

// The centre of a tool relative to its position (the bottom of its cell).
inline constexpr glm::vec3 TOOL_CENTER_POSITION{0.0f, 0.5f, 0.0f};

// Euler angles x and z uniform in [-rangeDegrees, rangeDegrees] (x drawn first), none about y.
glm::quat DrawShakeRotation(engine::random::Random& random, float rangeDegrees);

}  // namespace game::mechanisms
