/*
 * Snaps a transform's position and Euler angles component by component, reading them, rounding
 * through RoundHalfToEven and writing them back.
 */
#include "game/animation/utils.h"

#include <cmath>

#include "engine/scene/transform.h"
#include "game/animation/grid_rounding.h"

namespace game::animation {
namespace {

using game::animation::RoundHalfToEven;

// 0.7 doubles to 1.4, rounds to 1 and gives 0.5; the tie 0.25 doubles to 0.5 and gives 0.
float SnapToHalf(float value) {
  return RoundHalfToEven(value * 2.0f) * 0.5f;
}

void SnapRotation(engine::scene::Transform& transform) {
  const glm::vec3 angles = transform.GetEulerAngles();
  transform.SetEulerAngles(
      {Utils::SnapAngle(angles.x), Utils::SnapAngle(angles.y), Utils::SnapAngle(angles.z)});
}

}  // namespace

float Utils::SnapAngle(float degrees) {
  float quarters = std::fmod(RoundHalfToEven(degrees / 90.0f), 4.0f);
  // fmod keeps the sign: -100 degrees rounds to -1 quarter, and adding 4 makes it 3, so 270. 360
  // degrees is 4 quarters, which fmod has already turned into 0.
  if (quarters < 0.0f) quarters += 4.0f;
  return quarters * 90.0f;
}

void Utils::SnapToGrid(engine::scene::Transform& transform) {
  const glm::vec3 position = transform.GetPosition();
  transform.SetPosition(
      {RoundHalfToEven(position.x), RoundHalfToEven(position.y), RoundHalfToEven(position.z)});
  SnapRotation(transform);
}

void Utils::SnapToHalfGrid(engine::scene::Transform& transform) {
  const glm::vec3 position = transform.GetPosition();
  transform.SetPosition({SnapToHalf(position.x), SnapToHalf(position.y), SnapToHalf(position.z)});
  SnapRotation(transform);
}

}  // namespace game::animation
